// Output into windows: wrapping, scrolling, newlines, the attribute escape, formatted and
// centred text, clearing and the error pop-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "kit_test_util.h"

namespace kit {
namespace {

using test::attrAt;
using test::ScriptedKit;

// A window of 3 rows by 5 columns at the screen's top-left corner, no border.
struct SmallWindow : ScriptedKit {
  // Corners are inclusive, so rows 0 to 2 and columns 0 to 4 give the 3 by 5 interior. The last
  // two arguments are the border and fill attributes. With no border the interior starts at the
  // screen's corner, so window and screen coordinates agree.
  SmallWindow() { EXPECT_TRUE(kit.openWindow(0, 0, 2, 4, Border::None, Attr{0x07}, Attr{0x1F})); }
};

TEST(WindowOutputTest, WrapsNewlinesAndScrolls) {
  struct Case {
    const char* text;
    const char* shown;
    int row, col;  // screen cursor afterwards
  };
  // "abcdefg" wraps after five columns, leaving fg on row 1 with the cursor at column 2. A fourth
  // line scrolls the top one away. Seventeen letters fill the three rows and scroll once, so
  // fghij, klmno and pq remain. "\r" returns to column 0, so X overwrites the a.
  const Case cases[] = {
      {"abcdefg", "abcde\nfg\n", 1, 2},
      {"abcde\nf", "abcde\nf\n", 1, 1},  // a full line and '\n' leave no empty line
      {"ab\ncd\nef", "ab\ncd\nef", 2, 2},
      {"ab\ncd\nef\ngh", "cd\nef\ngh", 2, 2},
      {"1\n2\n3\n4\n5\n", "4\n5\n", 2, 0},
      {"abcdefghijklmnopq", "fghij\nklmno\npq", 2, 2},
      {"abc\rX", "Xbc\n\n", 0, 1},
  };
  for (const Case& c : cases) {
    SmallWindow k;
    ASSERT_TRUE(k.kit.windowPuts(c.text));
    EXPECT_EQ(k.rows(0, 2), c.shown) << c.text;
    EXPECT_EQ(k.kit.getCursor().row, c.row) << c.text;
    EXPECT_EQ(k.kit.getCursor().col, c.col) << c.text;
  }
}

TEST(WindowOutputTest, ScrolledInLinesTakeTheFill) {
  SmallWindow k;
  k.kit.setTextAttr(Attr{0x4E});
  EXPECT_TRUE(k.kit.windowPuts("a\nb\nc\nd"));
  // Cell (2,0) holds the d, written in the text attribute 0x4E. Cell (2,1) is a blank of the
  // scrolled-in line and takes the window fill 0x1F, not the text attribute.
  EXPECT_EQ(attrAt(k.kit.screen(), 2, 0), 0x4E);
  EXPECT_EQ(attrAt(k.kit.screen(), 2, 1), 0x1F);
}

TEST(WindowOutputTest, EscapeSetsLowSevenBitsForTheRestOfTheOutput) {
  SmallWindow k;
  k.kit.setTextAttr(Attr{0x9F});  // blink on
  // The escape byte 0x1B and 'A' are followed by one attribute byte, and only that byte's low
  // seven bits replace the text attribute's. So 0x9F keeps its 0x80 bit and with 0x34 becomes
  // 0xB4, and the later 0xF0 gives 0x80 | 0x70 = 0xF0.
  EXPECT_TRUE(
      k.kit.windowPuts("a\x1b"
                       "A\x34"
                       "b"));
  EXPECT_TRUE(
      k.kit.windowPuts("c\x1b"
                       "A\xF0"
                       "d"));
  const Screen& s = k.kit.screen();
  EXPECT_EQ(s.rowText(0), "abcd");
  EXPECT_EQ(attrAt(s, 0, 0), 0x9F);
  EXPECT_EQ(attrAt(s, 0, 1), 0xB4);  // blink kept, low bits 0x34
  EXPECT_EQ(attrAt(s, 0, 2), 0xB4);  // still in force in the next output
  EXPECT_EQ(attrAt(s, 0, 3), 0xF0);
}

TEST(WindowOutputTest, PrintfWithEscapeAttributeZeroAndLengthLimit) {
  ScriptedKit k;
  EXPECT_TRUE(k.kit.openWindow(0, 0, 10, 79, Border::None, Attr{0x07}, Attr{0x30}));
  // The %c given 0 supplies the escape's attribute byte, so a zero attribute can come from a
  // formatted argument without ending the text; y is then drawn in 0x00.
  EXPECT_TRUE(
      k.kit.windowPrintf("%c\x1b"
                         "A%c%s",
                         'x', 0, "y"));
  EXPECT_EQ(k.kit.screen().rowText(0), "xy");
  EXPECT_EQ(attrAt(k.kit.screen(), 0, 1), 0x00);
  EXPECT_TRUE(k.kit.clearWindow(Attr{0x30}));
  // 300 characters go in, but only 80 + 80 + 80 + 15 = 255 reach the 80-column window, so
  // formatted output stops at 255 characters.
  EXPECT_TRUE(k.kit.windowPrintf("%s", std::string(300, 'z').c_str()));
  EXPECT_EQ(k.rows(0, 3), std::string(80, 'z') + "\n" + std::string(80, 'z') + "\n" +
                              std::string(80, 'z') + "\n" + std::string(15, 'z'));
}

TEST(WindowOutputTest, CentredTextAndItsRefusals) {
  ScriptedKit k;
  // The single border takes the outer rows and columns, leaving interior rows 0 and 1 and ten
  // columns (screen columns 1 to 10). Rows given to printCentred are interior rows.
  EXPECT_TRUE(k.kit.openWindow(0, 0, 3, 11, Border::Single, Attr{0x1F}, Attr{0x1E}));
  EXPECT_TRUE(k.kit.windowGoto(1, 3));
  // "abcd" gets (10 - 4) / 2 = 3 blanks before it, so 'a' lands on screen column 1 + 3 = 4, the
  // cell checked for 0x4F below.
  EXPECT_TRUE(k.kit.printCentred(0, Attr{0x4F}, "abcd"));
  EXPECT_TRUE(k.kit.printCentred(1, Attr{0x4F}, "0123456789"));
  // Row 2 is past the two interior rows, and the 11 characters further down exceed the ten
  // columns, so these are refused.
  EXPECT_FALSE(k.kit.printCentred(2, Attr{0x4F}, "x"));
  EXPECT_FALSE(k.kit.printCentred(-1, Attr{0x4F}, "x"));
  EXPECT_FALSE(k.kit.printCentred(0, Attr{0x4F}, "0123456789a"));
  EXPECT_EQ(k.rows(0, 3), "┌──────────┐\n│   abcd   │\n│0123456789│\n└──────────┘");
  EXPECT_EQ(attrAt(k.kit.screen(), 1, 4), 0x4F);
  EXPECT_EQ(k.kit.getCursor().col, 4);  // unchanged
  EXPECT_TRUE(k.kit.clearWindow(Attr{0x1E}));
  EXPECT_TRUE(k.kit.windowGoto(1, 0));
  // putsCentred writes on the cursor's row, interior row 1, which is screen row 2; "mid" gets (10
  // - 3) / 2 = 3 leading blanks.
  EXPECT_TRUE(k.kit.putsCentred("mid"));
  EXPECT_EQ(k.rows(1, 2), "│          │\n│   mid    │");
}

// Log text reaches windows through these outputs: a line end, a colour escape and other
// control bytes in it must show as their glyphs and change neither the cursor's line nor
// the text attribute.
TEST(WindowOutputTest, LiteralOutputsShowEveryByteAsItsGlyph) {
  // Eight bytes: the escape with its would-be attribute byte, a line feed, a carriage return and a
  // bell, each of which must be drawn as one glyph.
  const std::string logText =
      "a\x1b"
      "A\x4F"
      "b\n\r\x07";
  const std::string glyphs = "a←AOb◙♪•";
  struct Case {
    const char* what;
    std::function<bool(Kit&)> write;
    int row, col;  // where the text starts on the screen
  };
  // Start columns follow from the 18-column interior of the window opened below: centred, the 8
  // glyphs get (18 - 8) / 2 = 5 blanks, so they start at column 1 + 5 = 6. The title and border
  // text go on the border rows 0 and 4.
  const Case cases[] = {
      {"windowPutsLiteral", [&](Kit& k) { return k.windowPutsLiteral(logText); }, 1, 1},
      {"printCentred", [&](Kit& k) { return k.printCentred(1, Attr{0x1E}, logText); }, 2, 6},
      {"putsCentred", [&](Kit& k) { return k.putsCentred(logText); }, 1, 6},
      {"windowTitle", [&](Kit& k) { return k.windowTitle(kTitleLeft, Attr{0x1E}, logText); }, 0, 1},
      {"borderText", [&](Kit& k) { return k.borderText(kBorderBottom, 2, Attr{0x1E}, logText); }, 4,
       2},
  };
  for (const Case& c : cases) {
    ScriptedKit k;
    EXPECT_TRUE(k.kit.openWindow(0, 0, 4, 19, Border::Single, Attr{0x1F}, Attr{0x1E}));
    EXPECT_TRUE(c.write(k.kit)) << c.what;
    const Screen& s = k.kit.screen();
    std::string row = s.rowText(c.row);
    EXPECT_NE(row.find(glyphs), std::string::npos) << c.what << ": " << row;
    // Columns c.col and c.col + 4 hold 'a' and 'b', on either side of the escape, so equal
    // attributes mean the escape changed nothing.
    EXPECT_EQ(value(s.at(c.row, c.col).attr), value(s.at(c.row, c.col + 4).attr)) << c.what;
    EXPECT_EQ(s.at(c.row, c.col).ch, 'a') << c.what;
    // Row 1 is the interior origin, so the cursor has not moved to another line.
    EXPECT_EQ(k.kit.getCursor().row, 1) << c.what;
  }
  // The pick list's entries are log text too (callers' names).
  ScriptedKit k;
  const char* const items[] = {"x", logText.c_str(), nullptr};
  k.term.mark("open").key(keys::Esc);
  EXPECT_EQ(k.kit.pickList({.top = 0,
                            .left = 0,
                            .bottom = 4,
                            .right = 19,
                            .border = Border::Single,
                            .borderAttr = Attr{0x1F},
                            .fillAttr = Attr{0x1E},
                            .barAttr = Attr{0x70},
                            .items = items}),
            std::nullopt);
  // Entry 1 sits on screen row 2, below the bar on entry 0; its eight glyphs are padded with 10
  // blanks to fill the 18-column interior.
  EXPECT_EQ(k.term.at("open").rowText(2), "│" + glyphs + std::string(10, ' ') + "│");
  // Column 5 holds 'b', after the escape's bytes, and it is still in the fill 0x1E rather than
  // 0x4F or the bar's 0x70.
  EXPECT_EQ(attrAt(k.term.at("open"), 2, 5), 0x1E);
}

TEST(WindowOutputTest, ClearAndGoto) {
  SmallWindow k;
  EXPECT_TRUE(k.kit.windowPuts("abcdefgh"));
  // Clearing blanks every interior cell in the given attribute and returns the cursor to the
  // interior origin.
  EXPECT_TRUE(k.kit.clearWindow(Attr{0x70}));
  EXPECT_EQ(k.rows(0, 2), "\n\n");
  EXPECT_EQ(attrAt(k.kit.screen(), 2, 4), 0x70);
  EXPECT_EQ(k.kit.getCursor().row, 0);
  EXPECT_TRUE(k.kit.windowGoto(2, 4));
  // Interior rows run 0 to 2 and columns 0 to 4, so row 3 and column 5 are refused.
  EXPECT_FALSE(k.kit.windowGoto(3, 0));
  EXPECT_FALSE(k.kit.windowGoto(0, 5));
  EXPECT_TRUE(k.kit.windowPuts("Z"));
  EXPECT_EQ(k.kit.screen().rowText(2), "    Z");
}

TEST(WindowOutputTest, NoWindowMeansFailure) {
  ScriptedKit k;
  // With no window open, each of these window operations fails instead of drawing.
  EXPECT_FALSE(k.kit.windowPuts("x"));
  EXPECT_FALSE(k.kit.clearWindow(Attr{7}));
  EXPECT_FALSE(k.kit.closeWindow());
  EXPECT_FALSE(k.kit.windowShadow(true, Attr{8}));
  EXPECT_FALSE(k.kit.putsCentred("x"));
}

TEST(ErrorPopupTest, ShownBelowOrAboveTheCursorWithBellAndClosedByAKey) {
  struct Case {
    int cursorRow;
    int top;
  };
  // With the cursor on row 5, the three-row popup goes just below it at row 6. On row 22 there is
  // no room below, so it goes above, on rows 19 to 21.
  const Case cases[] = {{5, 6}, {22, 19}};
  for (const Case& c : cases) {
    ScriptedKit k;
    k.term.mark("popup").key(charKey('x'));
    k.kit.setCursor(c.cursorRow, 10);
    Screen before = k.kit.screen();
    k.kit.errorPopup(
        "CFG\x1b"
        "A\x01 not found");
    const Screen& shown = k.term.at("popup");
    // The box is the 16-glyph message plus a blank and a border on each side, 20 columns in all.
    EXPECT_EQ(shown.rowText(c.top), std::string(10, ' ') + "╔════[ Error ]═════╗");
    // The message is shown raw: the escape's bytes appear as glyphs.
    EXPECT_EQ(shown.rowText(c.top + 1), std::string(10, ' ') + "║ CFG←A☺ not found ║");
    EXPECT_EQ(attrAt(shown, c.top, 10), 0x4F);
    EXPECT_EQ(attrAt(shown, c.top + 1, 12), 0x4E);
    EXPECT_EQ(k.term.bells(), 1);
    // The scripted key was used up to close the popup, and the screen and cursor come back as they
    // were.
    EXPECT_EQ(k.term.remaining(), 0u);
    EXPECT_EQ(k.kit.screen(), before);
    EXPECT_EQ(k.kit.getCursor().row, c.cursorRow);
  }
}

// A message wider than the screen wraps at its blanks over more lines, a word wider than a
// line is broken, and nothing is cut; near the bottom the taller window goes above.
TEST(ErrorPopupTest, LongMessagesWrapOverLines) {
  // 10 + 70 + 10 = 90 columns, wider than any popup line.
  const std::string path = "/HOME/BBS/" + std::string(70, 'N') + "/NODE2.LOG";  // 90 wide
  const std::string tail = ": not a regular file...ignored in KORALOG.CFG";
  struct Case {
    std::string text;
    std::vector<std::string> lines;
    int cursorRow;
    int top;
  };
  const std::string words = std::string(70, 'a') + " " + std::string(10, 'b') + " c";
  // A line holds at most 76 characters: the 80 columns less a border and a blank on each side. The
  // path has no blank, so it is broken at 76, and its last 14 characters start the second line
  // along with the tail. The 84-character words case breaks at the blank after the a's.
  const Case cases[] = {
      {path + tail, {path.substr(0, 76), path.substr(76) + tail}, 2, 3},
      {path + tail, {path.substr(0, 76), path.substr(76) + tail}, 22, 18},
      {words, {std::string(70, 'a'), std::string(10, 'b') + " c"}, 5, 6},
  };
  for (const Case& c : cases) {
    ScriptedKit k;
    k.term.mark("popup").key(charKey('x'));
    k.kit.setCursor(c.cursorRow, 0);
    k.kit.errorPopup(c.text);
    const Screen& shown = k.term.at("popup");
    std::size_t width = 0;
    for (const std::string& line : c.lines) width = std::max(width, line.size());
    EXPECT_NE(shown.rowText(c.top).find("[ Error ]"), std::string::npos) << c.text;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const std::string& line = c.lines[i];
      // Each border glyph is three bytes in UTF-8, so the compared prefix is 3 + 1 + width + 1 + 3
      // bytes, covering both borders and their blanks.
      EXPECT_EQ(shown.rowText(c.top + 1 + static_cast<int>(i)).substr(0, 3 + 1 + width + 1 + 3),
                "║ " + line + std::string(width - line.size(), ' ') + " ║")
          << c.text;
    }
    // The bottom border comes directly after the last message line.
    EXPECT_EQ(shown.rowText(c.top + 1 + static_cast<int>(c.lines.size())).rfind("╚", 0), 0u);
    EXPECT_EQ(k.term.bells(), 1);
  }
}

}  // namespace
}  // namespace kit
