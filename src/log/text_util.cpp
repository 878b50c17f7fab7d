// Trimming and ASCII case conversion.
#include "log/text_util.h"

#include <cstring>

namespace koralog {

namespace {

// The cast to unsigned keeps bytes above 127, negative as a signed char, from counting as blanks.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

char* trimRight(char* text) {
  std::size_t n = std::strlen(text);
  while (n > 0 && isBlank(text[n - 1])) --n;
  // An all-blank text becomes empty; text must be NUL-terminated and writable.
  text[n] = '\0';
  return text;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

void toUpperAscii(char* text) {
  for (char* p = text; *p != '\0'; ++p) *p = toUpperAscii(*p);
}

// Works on its own copy and returns it, so the caller's string keeps its case.
std::string toUpperAscii(std::string text) {
  for (char& c : text) c = toUpperAscii(c);
  return text;
}

}  // namespace koralog
