// PC key codes of typed characters: the scan code of the key that gives the character on a
// US keyboard in the high byte, the character in the low byte.
#include <array>
#include <cctype>
#include <string_view>

#include "kit/screen.h"
#include "kit/types.h"

namespace kit {

namespace {

// Characters of each key row and the scan code of the row's first key; shifted characters
// share the scan code of their key.
struct KeyRow {
  std::string_view plain;
  std::string_view shifted;
  std::uint8_t firstScan;
};

constexpr std::array<KeyRow, 4> kRows = {{
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
}};

// The scan code of a printable character's key, or 0 when no key gives it.
std::uint8_t scanOf(char c) {
  if (c == ' ') return 0x39;
  for (const KeyRow& row : kRows) {
    auto at = row.plain.find(c);
    if (at == std::string_view::npos) at = row.shifted.find(c);
    if (at != std::string_view::npos) return static_cast<std::uint8_t>(row.firstScan + at);
  }
  return 0;
}

Key makeKey(std::uint8_t scan, std::uint8_t ch) {
  return Key{static_cast<std::uint16_t>(scan << 8 | ch)};
}

}  // namespace

Key charKey(char c) {
  switch (c) {
    case '\r':
    case '\n':
      return keys::Enter;
    case '\t':
      return keys::Tab;
    case '\b':
      return keys::Backspace;
    case '\x1b':
      return keys::Esc;
    default:
      return makeKey(c == 0 ? 0 : scanOf(c), static_cast<std::uint8_t>(c));
  }
}

Key altKey(char letter) {
  if (std::isdigit(static_cast<unsigned char>(letter))) {
    // ALT with the digits 1 to 0 gives the scan codes 0x78 to 0x81.
    int index = letter == '0' ? 9 : letter - '1';
    return makeKey(static_cast<std::uint8_t>(0x78 + index), 0);
  }
  if (!std::isalpha(static_cast<unsigned char>(letter))) return keys::None;
  return makeKey(scanOf(static_cast<char>(std::tolower(static_cast<unsigned char>(letter)))), 0);
}

Key typedCharacterKey(char32_t ch) {
  if (ch >= 0x20 && ch < 0x7F) return charKey(static_cast<char>(ch));
  if (ch >= 1 && ch <= 26) {
    const std::uint8_t scan = keyScan(charKey(static_cast<char>('a' + ch - 1)));
    return makeKey(scan, static_cast<std::uint8_t>(ch));
  }
  if (ch >= 0x80) {
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
      if (cp437ToUnicode(static_cast<unsigned char>(byte)) == ch)
        return Key{static_cast<std::uint8_t>(byte)};
    }
  }
  return keys::None;
}

Key functionKeyOfAltDigit(Key key) {
  const std::uint8_t scan = keyScan(key);
  if (keyChar(key) != 0 || scan < keyScan(keys::Alt1) || scan > keyScan(keys::Alt0)) return key;
  return makeKey(static_cast<std::uint8_t>(scan - keyScan(keys::Alt1) + keyScan(keys::F1)), 0);
}

}  // namespace kit
