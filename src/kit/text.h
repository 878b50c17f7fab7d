// String helpers of the kit that the program uses on NUL-terminated buffers in place.
#pragma once

namespace kit {

// Removes leading characters of code 32 and below; returns s.
char* trimLeft(char* s);
// Removes trailing characters of code 32 and below; returns s.
char* trimRight(char* s);
// Number of occurrences of c in s.
int countChar(const char* s, char c);
// Replaces the first occurrence of oldText in s by newText (s must have room); returns a
// pointer into s just after the inserted text, or nullptr when oldText does not occur.
char* replaceText(char* s, const char* oldText, const char* newText);

}  // namespace kit
