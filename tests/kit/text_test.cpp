// The in-place string helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kit/text.h"

namespace kit {
namespace {

TEST(TextTest, TrimLeftAndRight) {
  struct Case {
    const char* in;
    const char* left;
    const char* right;
  };
  // Bytes up to 0x1F count as blanks along with the space, so the third input trims to empty. Both
  // trims work in place and return the buffer they were given.
  const Case cases[] = {
      {"  ab c \t\r\n", "ab c \t\r\n", "  ab c"},
      {"", "", ""},
      {" \x01\x1f ", "", ""},
      {"abc", "abc", "abc"},
      {"\xC4x\xC4", "\xC4x\xC4", "\xC4x\xC4"},  // bytes above 127 are not blanks
  };
  for (const Case& c : cases) {
    char a[32];
    char b[32];
    std::strcpy(a, c.in);
    std::strcpy(b, c.in);
    EXPECT_EQ(trimLeft(a), a);
    EXPECT_STREQ(a, c.left);
    EXPECT_EQ(trimRight(b), b);
    EXPECT_STREQ(b, c.right);
  }
}

TEST(TextTest, CountChar) {
  // Every ',' counts, including the two adjacent ones.
  EXPECT_EQ(countChar("a,b,,c", ','), 3);
  EXPECT_EQ(countChar("", ','), 0);
  EXPECT_EQ(countChar("abc", 'x'), 0);
}

TEST(TextTest, ReplaceTextFirstOccurrence) {
  struct Case {
    const char* in;
    const char* oldText;
    const char* newText;
    const char* out;
    int after;  // offset of the returned pointer, -1 for null
  };
  // The returned pointer is just past the inserted text: "one " is 4 bytes and "three" is 5,
  // giving 9. A missing or empty old text returns null and leaves the buffer unchanged.
  const Case cases[] = {
      {"one two two", "two", "three", "one three two", 9},
      {"one two", "two", "", "one ", 4},
      {"abc", "abc", "x", "x", 1},
      {"abc", "zz", "x", "abc", -1},
      {"abc", "", "x", "abc", -1},
  };
  for (const Case& c : cases) {
    // The buffer needs room for the string to grow when the new text is longer.
    char buf[64];
    std::strcpy(buf, c.in);
    char* r = replaceText(buf, c.oldText, c.newText);
    EXPECT_STREQ(buf, c.out);
    EXPECT_EQ(r == nullptr ? -1 : static_cast<int>(r - buf), c.after) << c.in;
  }
}

}  // namespace
}  // namespace kit
