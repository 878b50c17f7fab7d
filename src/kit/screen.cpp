// The virtual screen's read-outs: raw bytes, UTF-8 text and attributes of a row.
#include "kit/screen.h"

namespace kit {

std::string Screen::rowBytes(int row) const {
  std::string out;
  out.reserve(kScreenCols);
  for (int col = 0; col < kScreenCols; ++col) out += static_cast<char>(at(row, col).ch);
  return out;
}

std::string Screen::rowText(int row) const {
  // Trailing blanks (space and NUL) are dropped.
  int end = kScreenCols;
  while (end > 0) {
    unsigned char c = at(row, end - 1).ch;
    if (c != ' ' && c != 0) break;
    --end;
  }
  std::string out;
  out.reserve(end);
  for (int col = 0; col < end; ++col) appendUtf8(out, cp437ToUnicode(at(row, col).ch));
  return out;
}

std::string Screen::text() const {
  std::string out;
  for (int row = 0; row < kScreenRows; ++row) {
    if (row > 0) out += '\n';
    out += rowText(row);
  }
  return out;
}

std::string Screen::rowAttrs(int row) const {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(kScreenCols * 2);
  for (int col = 0; col < kScreenCols; ++col) {
    std::uint8_t a = value(at(row, col).attr);
    out += kHex[a >> 4];
    out += kHex[a & 0x0F];
  }
  return out;
}

}  // namespace kit
