// The one trim and the ASCII case conversion.
#include "log/text_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace koralog {
namespace {

// trimRight works in place and returns the pointer it was given, while trimmed returns a copy;
// bytes such as 0x01 and 0x1f count as blanks, so a string of only these trims to empty.
TEST(TextUtilTest, TrimRightAndBothSides) {
  struct Case {
    const char* in;
    const char* both;
    const char* right;
  };
  const Case cases[] = {
      {"  ab c \t\r\n", "ab c", "  ab c"},
      {"", "", ""},
      {" \x01\x1f ", "", ""},
      {"abc", "abc", "abc"},
      {"\xC4x\xC4", "\xC4x\xC4", "\xC4x\xC4"},  // bytes above 127 are not blanks
  };
  for (const Case& c : cases) {
    // Thirty-two bytes hold every case's input with its terminator.
    char right[32];
    std::strcpy(right, c.in);
    EXPECT_EQ(trimRight(right), right);
    EXPECT_STREQ(right, c.right);
    EXPECT_EQ(trimmed(c.in), c.both);
  }
}

TEST(TextUtilTest, UpperCaseIsPlainAscii) {
  // Only a to z change; bytes above 127 pass through untouched, in both the copying string form
  // and the in-place array form.
  EXPECT_EQ(toUpperAscii(std::string("abz AZ 09 \xE4\x84-")), "ABZ AZ 09 \xE4\x84-");
  char text[] = "John o'Brien";
  toUpperAscii(text);
  EXPECT_STREQ(text, "JOHN O'BRIEN");
  EXPECT_EQ(toLowerAscii('Q'), 'q');
  EXPECT_EQ(toLowerAscii('\xC4'), '\xC4');
}

}  // namespace
}  // namespace koralog
