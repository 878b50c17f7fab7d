// The virtual PC text screen: 80 by 25 cells of a code page 437 byte and an attribute.
// Everything the kit draws lands here first; a terminal shows it and tests read it.
#pragma once

#include <array>
#include <string>

#include "kit/types.h"

namespace kit {

class Screen {
 public:
  Cell& at(int row, int col) { return cells_[row * kScreenCols + col]; }
  const Cell& at(int row, int col) const { return cells_[row * kScreenCols + col]; }
  static bool inside(int row, int col) {
    return row >= 0 && row < kScreenRows && col >= 0 && col < kScreenCols;
  }

  // The row's 80 character bytes as they are (code page 437).
  std::string rowBytes(int row) const;
  // The row as UTF-8 text: every byte as its code page 437 glyph (box drawing, shading, the
  // glyphs of control bytes); trailing blanks removed.
  std::string rowText(int row) const;
  // The whole screen as rowText lines joined by '\n' (trailing blank lines kept, so there
  // are always 25 lines).
  std::string text() const;
  // The row's attributes as 80 pairs of upper-case hex digits, e.g. "1F1F70...".
  std::string rowAttrs(int row) const;

  bool operator==(const Screen&) const = default;

 private:
  std::array<Cell, kScreenRows * kScreenCols> cells_{};
};

// The Unicode code point of a code page 437 byte as the PC screen shows it (0x01 is the
// smiling face, 0xC4 a horizontal line, 0x00 and 0x20 a blank).
char32_t cp437ToUnicode(unsigned char byte);
// Appends the UTF-8 encoding of a code point to out.
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace kit
