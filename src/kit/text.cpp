// In-place helpers on NUL-terminated strings.
#include "kit/text.h"

#include <cstring>

namespace kit {

namespace {

// Every byte up to 32 counts as blank, tabs and newlines included; the unsigned cast keeps bytes
// of 128 and above, negative as plain char, from counting.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

char* trimLeft(char* s) {
  char* start = s;
  while (*start != '\0' && isBlank(*start)) ++start;
  // The ranges overlap, so memmove; the +1 moves the terminator too, e.g. "  ab" shifts "ab\0" to
  // the front.
  if (start != s) std::memmove(s, start, std::strlen(start) + 1);
  return s;
}

char* trimRight(char* s) {
  std::size_t n = std::strlen(s);
  while (n > 0 && isBlank(s[n - 1])) --n;
  s[n] = '\0';
  return s;
}

int countChar(const char* s, char c) {
  int count = 0;
  for (; *s != '\0'; ++s)
    if (*s == c) ++count;
  return count;
}

char* replaceText(char* s, const char* oldText, const char* newText) {
  std::size_t oldLen = std::strlen(oldText);
  if (oldLen == 0) return nullptr;
  char* at = std::strstr(s, oldText);
  if (at == nullptr) return nullptr;
  std::size_t newLen = std::strlen(newText);
  // Shifts the tail with its terminator right or left by the length difference; e.g. "a-b", "-" to
  // "--": "b\0" moves one right, then "--" is copied in.
  std::memmove(at + newLen, at + oldLen, std::strlen(at + oldLen) + 1);
  std::memcpy(at, newText, newLen);
  return at + newLen;
}

}  // namespace kit
