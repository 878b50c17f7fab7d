/*
 * Copies printable ASCII bytes as they are and turns every other byte into its code page 437
 * glyph, encoded as UTF-8.
 */
#include "cli/terminal_safe.h"

#include "kit/screen.h"

namespace koralog {

std::string terminalSafe(const std::string& text) {
  std::string safe;
  safe.reserve(text.size());
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte <= 126)
      safe += c;
    else
      kit::appendUtf8(safe, kit::cp437ToUnicode(byte));
  }
  return safe;
}

}  // namespace koralog
