// How the ncurses terminal shows cells and reads keys, checked without a terminal: PC
// colours in curses order, monochrome attributes, glyphs that are never control
// characters, and curses key codes as PC key codes.
#include <curses.h>
#include <gtest/gtest.h>

#include "kit/curses/curses_keys.h"
#include "kit/curses/curses_look.h"

namespace {

using kit::Attr;
using kit::Key;
using namespace kit::curses;

TEST(CursesLookTest, PcColoursInCursesOrder) {
  const short expected[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                             COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  for (int pc = 0; pc < 8; ++pc) EXPECT_EQ(cursesColor(pc), expected[pc]) << pc;
}

// Every attribute's pair must carry its own foreground and background, bright foregrounds
// as the bright colour on a 16-colour terminal and as bold on an 8-colour one. Light grey
// on black takes curses' own pair 0 (white on black), so that the 8-colour palette fits the
// 64 pairs, 0 included, that xterm, linux and screen offer.
TEST(CursesLookTest, EveryAttributeGetsItsColours) {
  EXPECT_EQ(pairsNeeded(Palette{8, true, false, true}), 63);
  EXPECT_EQ(pairsNeeded(Palette{16, true, false, true}), 127);
  for (int colors : {16, 8}) {
    const Palette palette{colors, true, false, true};
    for (int a = 0; a < 256; ++a) {
      const Look look = lookOf(Attr{static_cast<std::uint8_t>(a)}, palette);
      ASSERT_GE(look.pair, 0);
      ASSERT_LE(look.pair, pairsNeeded(palette));
      const int colourBits = colors == 16 ? 0x7F : 0x77;
      EXPECT_EQ(look.pair == 0, (a & colourBits) == 0x07) << a;
      short fg = -1;
      short bg = -1;
      pairColors(palette, look.pair, fg, bg);
      const bool bright = (a & 0x08) != 0;
      const short wantFg =
          static_cast<short>(cursesColor(a & 7) + (bright && colors == 16 ? 8 : 0));
      EXPECT_EQ(fg, wantFg) << colors << " colours, attr " << a;
      EXPECT_EQ(bg, cursesColor((a >> 4) & 7)) << colors << " colours, attr " << a;
      EXPECT_EQ((look.attrs & A_BOLD) != 0, bright && colors == 8) << a;
      EXPECT_EQ((look.attrs & A_BLINK) != 0, (a & 0x80) != 0) << a;
    }
  }
}

TEST(CursesLookTest, BlinkOnlyWhereTheTerminalHasIt) {
  const Palette noBlink{16, false, false, true};
  EXPECT_EQ(lookOf(Attr{0x8F}, noBlink).attrs & A_BLINK, 0u);
  EXPECT_EQ(lookOf(Attr{0x8F}, noBlink).pair, lookOf(Attr{0x0F}, noBlink).pair);
}

TEST(CursesLookTest, MonochromeAttributes) {
  struct Case {
    int attr;
    unsigned want;
  };
  const Case cases[] = {
      {0x07, A_NORMAL},    {0x0F, A_BOLD},
      {0x70, A_REVERSE},   {0x7F, A_REVERSE | A_BOLD},
      {0x01, A_UNDERLINE}, {0x09, A_UNDERLINE | A_BOLD},
      {0x08, A_DIM},       {0x1F, A_BOLD},
      {0x4E, A_BOLD},      {0x30, A_REVERSE},
      {0x31, A_REVERSE},   {0x87, A_BLINK},
  };
  // Mono asked for, and a terminal without colours, look the same.
  for (const Palette& palette : {Palette{16, true, true, true}, Palette{0, true, false, true}}) {
    EXPECT_EQ(pairsNeeded(palette), 0);
    for (const Case& c : cases) {
      const Look look = lookOf(Attr{static_cast<std::uint8_t>(c.attr)}, palette);
      EXPECT_EQ(look, (Look{0, c.want})) << std::hex << c.attr;
    }
  }
}

// Whatever a log line holds, no cell byte may reach the terminal as a control character.
TEST(CursesLookTest, GlyphsAreNeverControlCharacters) {
  for (bool unicode : {true, false}) {
    for (int byte = 0; byte < 256; ++byte) {
      const char32_t glyph = glyphOf(static_cast<std::uint8_t>(byte), unicode);
      EXPECT_GE(glyph, 0x20u) << byte;
      EXPECT_FALSE(glyph >= 0x7F && glyph < 0xA0) << byte;
      if (!unicode) {
        EXPECT_LT(glyph, 0x7Fu) << byte;
      }
    }
  }
  struct Case {
    int byte;
    char32_t unicode;
    char32_t ascii;
  };
  const Case cases[] = {{0x00, U' ', ' '},      {0x1B, U'\u2190', '<'}, {0x07, U'\u2022', '?'},
                        {0xC9, U'\u2554', '+'}, {0xCD, U'\u2550', '-'}, {0xBA, U'\u2551', '|'},
                        {0xB1, U'\u2592', '#'}, {0x41, U'A', 'A'},      {0x7F, U'\u2302', '?'}};
  for (const Case& c : cases) {
    EXPECT_EQ(glyphOf(static_cast<std::uint8_t>(c.byte), true), c.unicode) << c.byte;
    EXPECT_EQ(glyphOf(static_cast<std::uint8_t>(c.byte), false), c.ascii) << c.byte;
  }
}

TEST(CursesKeysTest, KeypadCodes) {
  struct Case {
    int code;
    Key key;
  };
  const Case cases[] = {
      {KEY_F(1), kit::keys::F1},       {KEY_F(10), kit::keys::F10},
      {KEY_F(11), Key{0x8500}},        {KEY_F(13), Key{0x5400}},
      {KEY_F(25), Key{0x5E00}},        {KEY_NPAGE, kit::keys::PgDn},
      {KEY_PPAGE, kit::keys::PgUp},    {KEY_HOME, kit::keys::Home},
      {KEY_END, kit::keys::End},       {KEY_UP, kit::keys::Up},
      {KEY_IC, kit::keys::Insert},     {KEY_DC, kit::keys::Delete},
      {KEY_BTAB, kit::keys::ShiftTab}, {KEY_BACKSPACE, kit::keys::Backspace},
      {KEY_ENTER, kit::keys::Enter},   {KEY_F(40), kit::keys::None},
      {KEY_MOUSE, kit::keys::None},
  };
  for (const Case& c : cases) EXPECT_EQ(keyFromKeypad(c.code), c.key) << c.code;
}

TEST(CursesKeysTest, TypedCharacters) {
  struct Case {
    unsigned int ch;
    Key key;
  };
  const Case cases[] = {
      {'\r', kit::keys::Enter},     {'\n', kit::keys::Enter},     {'\t', kit::keys::Tab},
      {0x08, kit::keys::Backspace}, {0x7F, kit::keys::Backspace}, {0x1B, kit::keys::Esc},
      {'y', Key{0x1579}},           {'A', Key{0x1E41}},           {'1', Key{0x0231}},
      {' ', kit::keys::Space},      {0x01, Key{0x1E01}},          {0x18, Key{0x2D18}},
      {U'\u00FC', Key{0x0081}},     {U'\u2554', Key{0x00C9}},     {U'\u4E00', kit::keys::None},
      {0x1C, kit::keys::None},
  };
  for (const Case& c : cases) EXPECT_EQ(keyFromChar(c.ch), c.key) << c.ch;
}

TEST(CursesKeysTest, AltLettersAfterEsc) {
  EXPECT_EQ(altKeyAfterEsc('x'), kit::keys::AltX);
  EXPECT_EQ(altKeyAfterEsc('X'), kit::keys::AltX);
  EXPECT_EQ(altKeyAfterEsc('d'), kit::keys::AltD);
  EXPECT_EQ(altKeyAfterEsc('1'), kit::keys::None);
  EXPECT_EQ(altKeyAfterEsc('['), kit::keys::None);
}

}  // namespace
