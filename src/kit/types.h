// Basic values of the text-window kit: PC text attributes, PC key codes and screen cells.
// Attributes and key codes are distinct types so that a colour is never passed where a
// row, a column or a key is expected.
#pragma once

#include <cstdint>

namespace kit {

// A PC text attribute: background in the high nibble, foreground in the low nibble,
// bit 7 blink. Written Attr{0x1F}.
enum class Attr : std::uint8_t {};

constexpr std::uint8_t value(Attr a) { return static_cast<std::uint8_t>(a); }

// A PC key code: scan code in the high byte, character in the low byte. Written Key{0x011B}.
enum class Key : std::uint16_t {};

constexpr std::uint16_t value(Key k) { return static_cast<std::uint16_t>(k); }
constexpr std::uint8_t keyChar(Key k) { return static_cast<std::uint8_t>(value(k) & 0xFF); }
constexpr std::uint8_t keyScan(Key k) { return static_cast<std::uint8_t>(value(k) >> 8); }

namespace keys {
inline constexpr Key None{0x0000};
inline constexpr Key Esc{0x011B};
inline constexpr Key Enter{0x1C0D};
inline constexpr Key Tab{0x0F09};
inline constexpr Key ShiftTab{0x0F00};
inline constexpr Key Backspace{0x0E08};
inline constexpr Key Space{0x3920};
inline constexpr Key F1{0x3B00};
inline constexpr Key F2{0x3C00};
inline constexpr Key F3{0x3D00};
inline constexpr Key F4{0x3E00};
inline constexpr Key F5{0x3F00};
inline constexpr Key F6{0x4000};
inline constexpr Key F7{0x4100};
inline constexpr Key F8{0x4200};
inline constexpr Key F9{0x4300};
inline constexpr Key F10{0x4400};
inline constexpr Key Home{0x4700};
inline constexpr Key Up{0x4800};
inline constexpr Key PgUp{0x4900};
inline constexpr Key Left{0x4B00};
inline constexpr Key Right{0x4D00};
inline constexpr Key End{0x4F00};
inline constexpr Key Down{0x5000};
inline constexpr Key PgDn{0x5100};
inline constexpr Key Insert{0x5200};
inline constexpr Key Delete{0x5300};
inline constexpr Key AltD{0x2000};
inline constexpr Key AltH{0x2300};
inline constexpr Key AltF{0x2100};
inline constexpr Key AltL{0x2600};
inline constexpr Key AltO{0x1800};
inline constexpr Key AltR{0x1300};
inline constexpr Key AltS{0x1F00};
inline constexpr Key AltU{0x1600};
inline constexpr Key AltV{0x2F00};
inline constexpr Key AltX{0x2D00};
inline constexpr Key CtrlL{0x260C};
inline constexpr Key Alt1{0x7800};
inline constexpr Key Alt2{0x7900};
inline constexpr Key Alt3{0x7A00};
inline constexpr Key Alt4{0x7B00};
inline constexpr Key Alt5{0x7C00};
inline constexpr Key Alt6{0x7D00};
inline constexpr Key Alt7{0x7E00};
inline constexpr Key Alt8{0x7F00};
inline constexpr Key Alt9{0x8000};
inline constexpr Key Alt0{0x8100};
}  // namespace keys

// The PC key code of a printable ASCII character as the PC keyboard sends it (scan code of
// its key in the high byte), e.g. 'y' -> 0x1579, 'A' -> 0x1E41, '1' -> 0x0231.
Key charKey(char c);
// The PC key code of ALT + a letter (scan code alone), e.g. 'x' -> 0x2D00.
Key altKey(char letter);
// The PC key code of a character a terminal delivers as typed: printable ASCII as charKey,
// a control character 1-26 as CTRL + its letter (the letter's scan code with the control
// byte), a character code page 437 shows as that byte; keys::None for anything else.
Key typedCharacterKey(char32_t ch);
// ALT-1 to ALT-0 stand for F1 to F10, for terminals that keep those keys for themselves
// and keyboards without them: the function key of one of them, any other key unchanged.
Key functionKeyOfAltDigit(Key key);

// One cell of the PC text screen: a code page 437 character byte and its attribute.
struct Cell {
  std::uint8_t ch = ' ';
  Attr attr = Attr{0x07};
  bool operator==(const Cell&) const = default;
};

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;

}  // namespace kit
