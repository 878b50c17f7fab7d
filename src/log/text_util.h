// The one trim and the one ASCII case conversion, for the log core and the layers above it.
// A trim removes characters of code 32 and below (blanks, line ends, control characters);
// bytes above 127 are never blanks. Case conversion is plain ASCII: a-z and A-Z only.
#pragma once

#include <string>
#include <string_view>

namespace koralog {

// Removes trailing characters of code 32 and below in place; returns text.
char* trimRight(char* text);
// The text without its leading and trailing characters of code 32 and below.
std::string_view trimmed(std::string_view text);

// Inline: names are capitalised a letter at a time for every call of a log.
inline char toUpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
inline char toLowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
// a-z to A-Z in place, up to the NUL.
void toUpperAscii(char* text);
std::string toUpperAscii(std::string text);

}  // namespace koralog
