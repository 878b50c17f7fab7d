// PC key codes of what curses reads: function, cursor and editing keys through terminfo,
// characters with the scan codes a PC keyboard would send.
#include "kit/curses/curses_keys.h"

#include <curses.h>

#include <cstdint>

namespace kit::curses {

namespace {

// Puts the scan code in the high byte and leaves the character byte at zero, so scan 0x3B gives
// 0x3B00.
Key scanOnly(int scan) { return Key{static_cast<std::uint16_t>(scan << 8)}; }

struct KeypadEntry {
  int code;
  Key key;
};

// Holds the keypad codes that have no function-key number; the first match wins. The keypad
// corners map to Home, PgUp, End and PgDn, and the centre key to 0x4C00.
constexpr KeypadEntry kKeypad[] = {
    {KEY_UP, keys::Up},       {KEY_DOWN, keys::Down},     {KEY_LEFT, keys::Left},
    {KEY_RIGHT, keys::Right}, {KEY_PPAGE, keys::PgUp},    {KEY_NPAGE, keys::PgDn},
    {KEY_HOME, keys::Home},   {KEY_END, keys::End},       {KEY_IC, keys::Insert},
    {KEY_DC, keys::Delete},   {KEY_BTAB, keys::ShiftTab}, {KEY_BACKSPACE, keys::Backspace},
    {KEY_ENTER, keys::Enter}, {KEY_A1, keys::Home},       {KEY_A3, keys::PgUp},
    {KEY_C1, keys::End},      {KEY_C3, keys::PgDn},       {KEY_B2, Key{0x4C00}},
    {KEY_FIND, keys::Home},   {KEY_SELECT, keys::End},
};

}  // namespace

// F1-F10 take scans 0x3B-0x44, F11 and F12 take 0x85 and 0x86, 13-22 take 0x54-0x5D and 25-34 take
// 0x5E-0x67. Numbers 23, 24 and any others give None; 14, for example, gives 0x5500.
Key functionKey(int number) {
  if (number >= 1 && number <= 10) return scanOnly(0x3B + number - 1);
  if (number == 11) return scanOnly(0x85);
  if (number == 12) return scanOnly(0x86);
  if (number >= 13 && number <= 22) return scanOnly(0x54 + number - 13);
  if (number >= 25 && number <= 34) return scanOnly(0x5E + number - 25);
  return keys::None;
}

Key keyFromKeypad(int code) {
  // Subtracting KEY_F0 turns KEY_F(n) back into n.
  if (code >= KEY_F(1) && code <= KEY_F(63)) return functionKey(code - KEY_F0);
  for (const KeypadEntry& entry : kKeypad) {
    if (entry.code == code) return entry.key;
  }
  return keys::None;
}

// DEL counts as Backspace, and both CR and LF count as Enter. Every other character goes to
// typedCharacterKey.
Key keyFromChar(unsigned int ch) {
  switch (ch) {
    case '\t':
      return keys::Tab;
    case '\b':
    case 0x7F:
      return keys::Backspace;
    case '\r':
    case '\n':
      return keys::Enter;
    case 0x1B:
      return keys::Esc;
    default:
      break;
  }
  return typedCharacterKey(ch);
}

// Upper case folds to lower, so ESC A and ESC a give the same ALT key. Anything that is not a
// letter gives None.
Key altKeyAfterEsc(unsigned int ch) {
  if (ch >= 'a' && ch <= 'z') return altKey(static_cast<char>(ch));
  if (ch >= 'A' && ch <= 'Z') return altKey(static_cast<char>(ch - 'A' + 'a'));
  return keys::None;
}

}  // namespace kit::curses
