// The codes after ESC, decoded without a terminal: the sequences of the common terminals as
// PC keys, unknown sequences dropped whole, partial sequences waiting for their tail, and a
// lone ESC as Esc.
#include "kit/curses/escape_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace kit::curses {

// Results as "Key 0x4800 after 2" in failure messages.
[[maybe_unused]] static void PrintTo(const EscapeResult& r, std::ostream* out) {
  static constexpr const char* kNames[] = {"NeedMore", "Key", "Drop", "LoneEsc"};
  *out << kNames[static_cast<int>(r.outcome)] << " 0x" << std::hex << value(r.key) << std::dec
       << " after " << r.used;
}

namespace {

using O = EscapeOutcome;

std::u32string codes(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

std::string shown(std::string_view ascii) {
  std::string out;
  for (char c : ascii) out += c == '\x1b' ? std::string("ESC") : std::string(1, c);
  return out;
}

constexpr Key kShiftF1{0x5400};
constexpr Key kShiftF3{0x5600};
constexpr Key kShiftF10{0x5D00};
constexpr Key kCtrlF1{0x5E00};
constexpr Key kCtrlF10{0x6700};
constexpr Key kF11{0x8500};
constexpr Key kF12{0x8600};
constexpr Key kCentre{0x4C00};

struct KeyCase {
  std::string_view after;  // what follows the ESC
  Key key;
};

// Whole sequences as xterm, VT220, rxvt, the Linux console, PuTTY and Windows Terminal
// send them. Modified keys take their PC code where the kit has one (Shift and Ctrl with
// F1-F10), else the plain key.
const KeyCase kKeySequences[] = {
    // Function keys: SS3, VT220 numbers, the Linux console, xterm and rxvt modifiers.
    {"OP", keys::F1},
    {"OQ", keys::F2},
    {"OR", keys::F3},
    {"OS", keys::F4},
    {"[11~", keys::F1},
    {"[12~", keys::F2},
    {"[15~", keys::F5},
    {"[17~", keys::F6},
    {"[21~", keys::F10},
    {"[23~", kF11},
    {"[24~", kF12},
    {"[[A", keys::F1},
    {"[[E", keys::F5},
    {"[1;2P", kShiftF1},
    {"[1;5P", kCtrlF1},
    {"[1;3P", keys::F1},
    {"[1;6S", keys::F4},
    {"[21;2~", kShiftF10},
    {"[21;5~", kCtrlF10},
    {"[11;2~", kShiftF1},
    {"[24;5~", kF12},
    {"O2P", kShiftF1},
    {"[11^", kCtrlF1},
    {"[25~", kShiftF3},
    {"[34~", kShiftF10},
    {"[23$", kF11},
    {"[P", keys::F1},
    // Cursor keys, in cursor-key mode, normal mode, with modifiers, rxvt's lower case.
    {"OA", keys::Up},
    {"OB", keys::Down},
    {"OC", keys::Right},
    {"OD", keys::Left},
    {"[A", keys::Up},
    {"[B", keys::Down},
    {"[C", keys::Right},
    {"[D", keys::Left},
    {"[1;5A", keys::Up},
    {"[1;2B", keys::Down},
    {"[1;3C", keys::Right},
    {"O5D", keys::Left},
    {"[a", keys::Up},
    {"Ob", keys::Down},
    // Home and End in their many forms, PgUp, PgDn, Insert and Delete.
    {"[1~", keys::Home},
    {"[4~", keys::End},
    {"[7~", keys::Home},
    {"[8~", keys::End},
    {"[H", keys::Home},
    {"[F", keys::End},
    {"OH", keys::Home},
    {"OF", keys::End},
    {"[1;5H", keys::Home},
    {"[7$", keys::Home},
    {"[8^", keys::End},
    {"[4;2~", keys::End},
    {"[5~", keys::PgUp},
    {"[6~", keys::PgDn},
    {"[5;5~", keys::PgUp},
    {"[6^", keys::PgDn},
    {"[2~", keys::Insert},
    {"[3~", keys::Delete},
    {"[3;2~", keys::Delete},
    {"[2$", keys::Insert},
    // Shift+Tab, the keypad in application mode, the keypad's centre.
    {"[Z", keys::ShiftTab},
    {"\t", keys::ShiftTab},
    {"OM", keys::Enter},
    {"Ow", keys::Home},
    {"Ox", keys::Up},
    {"Os", keys::PgDn},
    {"Ok", charKey('+')},
    {"Ou", kCentre},
    {"[E", kCentre},
    {"[G", kCentre},
    // ALT + a key, rxvt's ALT + a cursor or function key.
    {"x", keys::AltX},
    {"X", keys::AltX},
    {"d", keys::AltD},
    {"1", Key{0x7800}},
    {"-", charKey('-')},
    {"\r", keys::Enter},
    {"\x1b[A", keys::Up},
    {"\x1bOP", keys::F1},
    {"\x1b[11~", keys::F1},
};

TEST(EscapeDecoderTest, SequencesGiveTheirKeys) {
  for (const KeyCase& c : kKeySequences) {
    const std::u32string after = codes(c.after);
    EXPECT_EQ(decodeEscape(after, false), (EscapeResult{O::Key, c.key, after.size()}))
        << shown(c.after);
  }
}

// The codes of a sequence may come apart (a slow line, a busy terminal): every beginning of
// one waits for more, and only the whole sequence makes the key.
TEST(EscapeDecoderTest, PartialSequencesWaitForTheirTail) {
  for (const KeyCase& c : kKeySequences) {
    if (c.after.size() < 2) continue;
    const std::u32string after = codes(c.after);
    for (std::size_t length = 0; length < after.size(); ++length) {
      const std::u32string_view part(after.data(), length);
      EXPECT_EQ(decodeEscape(part, false).outcome, O::NeedMore)
          << shown(c.after) << " cut to " << length;
    }
  }
}

// Sequences with no key are dropped whole: nothing of them may arrive as typed keys (and
// above all not their ESC as Esc). Codes after a sequence are left for the next read.
TEST(EscapeDecoderTest, OtherSequencesAreDroppedWhole) {
  struct Case {
    std::string_view after;
    std::size_t used;
  };
  const Case cases[] = {
      {"[200~", 5},   {"[201~", 5},     {"[99~", 4},  {"[I", 2},        {"[O", 2},
      {"[?1;2c", 6},  {"[<0;10;5M", 9}, {"[M !!", 5}, {"[2 q", 4},      {"Oz", 2},
      {"[[Z", 3},     {"[27;5;9~", 8},  {"[1;5u", 5}, {"[>0;95;0c", 9}, {"O~", 2},
      {"[99~abc", 4}, {"[I[A", 2},      {"[1;5x", 5}, {"[12;24R", 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeEscape(codes(c.after), false), (EscapeResult{O::Drop, keys::None, c.used}))
        << shown(c.after);
  }
  // A key's sequence leaves what follows it unread too.
  EXPECT_EQ(decodeEscape(codes("[1~x"), false), (EscapeResult{O::Key, keys::Home, 3}));
  EXPECT_EQ(decodeEscape(codes("OPOQ"), false), (EscapeResult{O::Key, keys::F1, 2}));
}

// When nothing more comes within the ESC delay: a lone ESC is Esc, ESC O is ALT+O, and a
// sequence cut short is dropped as far as it came.
TEST(EscapeDecoderTest, WhatTheDelayEnds) {
  struct Case {
    std::string_view after;
    EscapeResult want;
  };
  const Case cases[] = {
      {"", {O::LoneEsc, keys::None, 0}}, {"\x1b", {O::LoneEsc, keys::None, 0}},
      {"O", {O::Key, keys::AltO, 1}},    {"[", {O::Key, charKey('['), 1}},
      {"[11", {O::Drop, keys::None, 3}}, {"[1;5", {O::Drop, keys::None, 4}},
      {"O5", {O::Drop, keys::None, 2}},  {"[[", {O::Drop, keys::None, 2}},
      {"[M!", {O::Drop, keys::None, 3}}, {"\x1b[1", {O::Drop, keys::None, 3}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(decodeEscape(codes(c.after), true), c.want) << shown(c.after);
}

// A code that cannot be part of a sequence ends it unread: a new ESC, a control character,
// or a second ESC that does not start a sequence (two presses of Esc).
TEST(EscapeDecoderTest, BrokenSequencesLeaveTheBreakingCode) {
  struct Case {
    std::string_view after;
    EscapeResult want;
  };
  const Case cases[] = {
      {"[1\x1b[A", {O::Drop, keys::None, 2}},    {"[1\r", {O::Drop, keys::None, 2}},
      {"[[\x01", {O::Drop, keys::None, 2}},      {"O5\x1b", {O::Drop, keys::None, 2}},
      {"O\x1b", {O::Key, keys::AltO, 1}},        {"\x1bx", {O::LoneEsc, keys::None, 0}},
      {"\x1b\x1b", {O::LoneEsc, keys::None, 0}}, {"\x1c", {O::Drop, keys::None, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeEscape(codes(c.after), false), c.want) << shown(c.after);
  }
}

// A sequence that never ends is dropped once it is longer than any key's, so a stream of
// parameter codes cannot keep the reader waiting.
TEST(EscapeDecoderTest, EndlessSequencesAreCut) {
  const std::u32string csi = U"[" + std::u32string(kMaxEscapeLength, U'1');
  EXPECT_EQ(decodeEscape(csi, false).outcome, O::Drop);
  EXPECT_EQ(decodeEscape(csi, false).used, csi.size());
  const std::u32string ss3 = U"O" + std::u32string(kMaxEscapeLength, U'5');
  EXPECT_EQ(decodeEscape(ss3, false).outcome, O::Drop);
  EXPECT_EQ(decodeEscape(csi.substr(0, kMaxEscapeLength - 1), false).outcome, O::NeedMore);
}

}  // namespace
}  // namespace kit::curses
