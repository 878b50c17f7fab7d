// PC key codes of the Windows console's key events.
#include "kit/winconsole/console_keys.h"

namespace kit::winconsole {

namespace {

// The scan code goes into the high byte with a zero character byte, e.g. 0x44 gives 0x4400,
// keys::F10.
Key scanOnly(int scan) { return Key{static_cast<std::uint16_t>(scan << 8)}; }

// Virtual-key codes (the console's numbering).
constexpr std::uint16_t kVkBack = 0x08;
constexpr std::uint16_t kVkTab = 0x09;
constexpr std::uint16_t kVkReturn = 0x0D;
constexpr std::uint16_t kVkEscape = 0x1B;
constexpr std::uint16_t kVkF1 = 0x70;
constexpr std::uint16_t kVkF12 = 0x7B;

struct Named {
  std::uint16_t virtualKey;
  Key key;
};

// Searched before the switch below, so these keys never reach typedCharacterKey whatever character
// the console reports with them.
constexpr Named kCursorKeys[] = {
    {0x21, keys::PgUp},   {0x22, keys::PgDn},   {0x23, keys::End},   {0x24, keys::Home},
    {0x25, keys::Left},   {0x26, keys::Up},     {0x27, keys::Right}, {0x28, keys::Down},
    {0x2D, keys::Insert}, {0x2E, keys::Delete}, {0x0C, Key{0x4C00}},  // keypad 5
};

// F1-F10 have PC codes alone and with Shift, Ctrl and ALT; F11 and F12 alone.
Key functionKey(int number, std::uint32_t modifiers) {
  // F11 and F12 give the same code whatever modifiers are held.
  if (number > 10) return number == 11 ? scanOnly(0x85) : scanOnly(0x86);
  // ALT is tested before Ctrl and Shift, so it wins when several are held; e.g. ALT-F3 gives 0x68
  // + 2 = 0x6A, key 0x6A00.
  if (modifiers & (kLeftAlt | kRightAlt)) return scanOnly(0x68 + number - 1);
  if (modifiers & (kLeftCtrl | kRightCtrl)) return scanOnly(0x5E + number - 1);
  if (modifiers & kShift) return scanOnly(0x54 + number - 1);
  return scanOnly(0x3B + number - 1);
}

}  // namespace

Key keyOfConsole(const ConsoleKey& key) {
  const std::uint16_t vk = key.virtualKey;
  // F1's virtual key 0x70 becomes function key number 1.
  if (vk >= kVkF1 && vk <= kVkF12) return functionKey(vk - kVkF1 + 1, key.modifiers);
  for (const Named& named : kCursorKeys) {
    if (named.virtualKey == vk) return named.key;
  }
  switch (vk) {
    case kVkTab:
      return key.modifiers & kShift ? keys::ShiftTab : keys::Tab;
    case kVkReturn:
      return keys::Enter;
    case kVkEscape:
      return keys::Esc;
    case kVkBack:
      return keys::Backspace;
    default:
      break;
  }
  const bool alt = (key.modifiers & (kLeftAlt | kRightAlt)) != 0;
  // Right ALT together with Ctrl is AltGr and is left to type its character.
  const bool altGr =
      (key.modifiers & kRightAlt) != 0 && (key.modifiers & (kLeftCtrl | kRightCtrl)) != 0;
  const bool letter = vk >= 'A' && vk <= 'Z';
  const bool digit = vk >= '0' && vk <= '9';
  // Letters are lowered before altKey, e.g. ALT with virtual key 'X' gives 'x', which maps to
  // 0x2D00; digits are passed unchanged.
  if (alt && !altGr && (letter || digit))
    return altKey(static_cast<char>(letter ? vk - 'A' + 'a' : vk));
  // Every remaining key, Ctrl and Shift with a letter included, goes by the character the console
  // reports.
  return typedCharacterKey(key.character);
}

}  // namespace kit::winconsole
