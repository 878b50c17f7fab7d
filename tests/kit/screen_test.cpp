// The virtual screen's read-outs and the code page 437 glyphs.
#include "kit/screen.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kit {
namespace {

// Control bytes such as 0x01, 0x07 and 0x1B map to graphic glyphs. This is how the output tests
// can see an escape or a bell drawn in a window.
TEST(Cp437Test, GlyphsOfControlAndGraphicBytes) {
  struct Case {
    unsigned char byte;
    char32_t glyph;
  };
  const Case cases[] = {
      {0x00, U' '}, {0x01, U'☺'}, {0x07, U'•'}, {0x0A, U'◙'}, {0x0D, U'♪'},
      {0x1B, U'←'}, {0x1F, U'▼'}, {0x20, U' '}, {'A', U'A'},  {0x7F, U'⌂'},
      {0x80, U'Ç'}, {0xB0, U'░'}, {0xB3, U'│'}, {0xC4, U'─'}, {0xC9, U'╔'},
      {0xCD, U'═'}, {0xDB, U'█'}, {0xE1, U'ß'}, {0xFE, U'■'}, {0xFF, U'\u00A0'},
  };
  for (const Case& c : cases) EXPECT_EQ(cp437ToUnicode(c.byte), c.glyph) << int(c.byte);
}

// The cases cover one-, two-, three- and four-byte UTF-8 sequences.
TEST(Cp437Test, Utf8Encoding) {
  struct Case {
    char32_t cp;
    std::string utf8;
  };
  const Case cases[] = {
      {U'A', "A"}, {U'Ç', "\xC3\x87"}, {U'═', "\xE2\x95\x90"}, {U'\U0001F600', "\xF0\x9F\x98\x80"}};
  for (const Case& c : cases) {
    std::string out;
    appendUtf8(out, c.cp);
    EXPECT_EQ(out, c.utf8);
  }
}

TEST(ScreenTest, NoByteReachesTextAsAControlCharacter) {
  Screen s;
  // Bytes 0 to 255 fill the first cells row by row, so rows 0 to 3 hold every byte value.
  for (int i = 0; i < 256; ++i)
    s.at(i / kScreenCols, i % kScreenCols).ch = static_cast<std::uint8_t>(i);
  for (int row = 0; row < 4; ++row)
    for (unsigned char c : s.rowText(row)) EXPECT_TRUE(c >= 0x20 && c != 0x7F) << "row " << row;
  // rowBytes keeps the raw byte, while rowText gives its glyph.
  EXPECT_EQ(s.rowBytes(0)[1], '\x01');
}

TEST(ScreenTest, TextDropsTrailingBlanksAndKeepsAllRows) {
  Screen s;
  s.at(0, 0).ch = 'a';
  s.at(0, 5).ch = 0;  // NUL shows as a blank and counts as one at the end
  s.at(1, 79).ch = 0xC4;
  EXPECT_EQ(s.rowText(0), "a");
  EXPECT_EQ(s.rowText(1), std::string(79, ' ') + "─");
  std::string text = s.text();
  // Empty rows still appear, so the rows are joined by exactly kScreenRows - 1 newlines.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kScreenRows - 1);
}

TEST(ScreenTest, RowAttrsAreHexPairs) {
  Screen s;
  s.at(2, 0).attr = Attr{0x1F};
  s.at(2, 1).attr = Attr{0xA0};
  std::string attrs = s.rowAttrs(2);
  // Two hex digits per cell over 80 columns; untouched cells read 07.
  ASSERT_EQ(attrs.size(), 160u);
  EXPECT_EQ(attrs.substr(0, 6), "1FA007");
}

}  // namespace
}  // namespace kit
