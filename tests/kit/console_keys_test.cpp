// The Windows console's key events as PC key codes: the function keys with their modifiers,
// the cursor keys, ALT with letters and digits, Ctrl with letters, AltGr characters.
#include "kit/winconsole/console_keys.h"

#include <gtest/gtest.h>

namespace kit::winconsole {
namespace {

TEST(ConsoleKeysTest, EventsGiveTheirPcCodes) {
  struct Case {
    ConsoleKey event;
    std::uint16_t expected;
  } cases[] = {
      {{0x70, 0, 0}, 0x3B00},                        // F1
      {{0x79, 0, 0}, 0x4400},                        // F10
      {{0x70, 0, kShift}, 0x5400},                   // Shift-F1
      {{0x73, 0, kLeftCtrl}, 0x6100},                // Ctrl-F4
      {{0x79, 0, kLeftAlt}, 0x7100},                 // ALT-F10
      {{0x7A, 0, 0}, 0x8500},                        // F11
      {{0x26, 0, 0}, 0x4800},                        // Up
      {{0x28, 0, kShift}, 0x5000},                   // Down, Shift held
      {{0x24, 0, 0}, 0x4700},                        // Home
      {{0x23, 0, 0}, 0x4F00},                        // End
      {{0x21, 0, 0}, 0x4900},                        // PgUp
      {{0x22, 0, 0}, 0x5100},                        // PgDn
      {{0x0D, u'\r', 0}, 0x1C0D},                    // Enter
      {{0x1B, 0x1B, 0}, 0x011B},                     // Esc
      {{0x09, u'\t', 0}, 0x0F09},                    // Tab
      {{0x09, u'\t', kShift}, 0x0F00},               // Shift-Tab
      {{0x08, 0x08, 0}, 0x0E08},                     // Backspace
      {{'X', u'x', kLeftAlt}, 0x2D00},               // ALT-X
      {{'L', u'l', kRightAlt}, 0x2600},              // ALT-L with the right ALT
      {{'1', u'1', kLeftAlt}, 0x7800},               // ALT-1
      {{'0', u'0', kLeftAlt}, 0x8100},               // ALT-0
      {{'L', 0x0C, kLeftCtrl}, 0x260C},              // Ctrl-L
      {{'Y', u'y', 0}, 0x1579},                      // y
      {{'A', u'A', kShift}, 0x1E41},                 // A
      {{'Q', u'@', kRightAlt | kLeftCtrl}, 0x0340},  // AltGr-Q types '@'
      {{0xBA, u'\u00e9', 0}, 0x0082},                // é: code page 437 byte 0x82
      {{0x10, 0, kShift}, 0x0000},                   // Shift alone
      {{0x12, 0, kLeftAlt}, 0x0000},                 // ALT alone
      {{0xBA, u'\u20ac', 0}, 0x0000},                // the euro sign: no code page 437 byte
  };
  for (const Case& c : cases) {
    EXPECT_EQ(value(keyOfConsole(c.event)), c.expected)
        << std::hex << c.event.virtualKey << " " << static_cast<unsigned>(c.event.character) << " "
        << c.event.modifiers;
  }
}

}  // namespace
}  // namespace kit::winconsole
