// Windows: what they save beneath, stacking, borders, titles, border texts, shadows and
// moving.
#include <gtest/gtest.h>

#include "kit_test_util.h"

namespace kit {
namespace {

using test::attrAt;
using test::ScriptedKit;

// A screen with a recognisable pattern, so that restoring it shows.
void paintBackground(Kit& kit) {
  kit.clearScreen(Attr{0x07});
  // This full-screen 25 by 80 window with fill 0x17 stays open under every later window, so
  // closing those later windows leaves it showing.
  EXPECT_TRUE(kit.openWindow(0, 0, 24, 79, Border::None, Attr{0x07}, Attr{0x17}));
  for (int row = 0; row < 25; ++row) {
    EXPECT_TRUE(kit.windowGoto(row, 0));
    // Row r is filled with letter 'a' + r % 26, so row 2 reads c's and any cell that is not
    // restored stands out.
    EXPECT_TRUE(kit.windowPuts(std::string(80, static_cast<char>('a' + row % 26))));
  }
}

TEST(WindowTest, ClosingInAnyOrderRestoresWhatLayBeneath) {
  // Each order closes the three windows after raising some of them.
  const std::vector<std::vector<int>> raises = {{}, {0}, {1}, {0, 2}, {1, 0}};
  for (const auto& order : raises) {
    ScriptedKit k;
    paintBackground(k.kit);
    Screen before = k.kit.screen();
    std::optional<int> handles[3] = {
        k.kit.openWindow(2, 2, 10, 30, Border::Single, Attr{0x1F}, Attr{0x1E}),
        k.kit.openWindow(5, 20, 15, 50, Border::Double, Attr{0x2F}, Attr{0x2E}),
        k.kit.openWindow(8, 10, 20, 60, Border::DoubleSides, Attr{0x3F}, Attr{0x3E})};
    // The shadow goes to the active window, the last one opened, so its recoloured strips must be
    // undone too.
    EXPECT_TRUE(k.kit.windowShadow(true, Attr{0x08}));
    for (int i : order) {
      ASSERT_TRUE(handles[i]);
      ASSERT_TRUE(k.kit.activateWindow(*handles[i]));
      EXPECT_EQ(k.kit.activeWindow(), handles[i]);
      EXPECT_TRUE(k.kit.windowPuts("raised"));
    }
    // Three closes remove the three windows; the background window stays open.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(k.kit.closeWindow());
    EXPECT_EQ(k.kit.screen(), before) << "raise order size " << order.size();
  }
}

TEST(WindowTest, RaisedWindowKeepsItsOwnContentAndOthersKeepTheirs) {
  ScriptedKit k;
  std::optional<int> low = k.kit.openWindow(0, 0, 4, 20, Border::Single, Attr{0x1F}, Attr{0x1F});
  EXPECT_TRUE(k.kit.windowPuts("low text"));
  std::optional<int> high = k.kit.openWindow(2, 5, 6, 25, Border::Single, Attr{0x2F}, Attr{0x2F});
  EXPECT_TRUE(k.kit.windowPuts("high text"));
  ASSERT_TRUE(low && high);
  EXPECT_TRUE(k.kit.activateWindow(*low));
  // The raised low window covers high where they overlap and still holds its text; high shows only
  // past low's right border.
  EXPECT_EQ(k.rows(1, 4),
            "│low text           │\n"
            "│                   │────┐\n"
            "│                   │    │\n"
            "└───────────────────┘    │");
  EXPECT_TRUE(k.kit.windowPuts("!"));
  EXPECT_TRUE(k.kit.activateWindow(*high));
  // With high raised again, low keeps the "!" written while it was on top, and high's own text
  // comes back.
  EXPECT_EQ(k.rows(1, 4),
            "│low text!          │\n"
            "│    ┌───────────────────┐\n"
            "│    │high text          │\n"
            "└────│                   │");
  k.kit.closeWindow();
  EXPECT_EQ(k.kit.activeWindow(), low);
  k.kit.closeWindow();
  EXPECT_EQ(k.kit.activeWindow(), std::nullopt);
  // Closing both leaves the blank screen the kit started with.
  EXPECT_EQ(k.rows(0, 6), "\n\n\n\n\n\n");
}

TEST(WindowTest, OpenMakesActiveWithCursorAtOriginAndTextInFill) {
  ScriptedKit k;
  std::optional<int> h = k.kit.openWindow(3, 10, 8, 40, Border::Double, Attr{0x1F}, Attr{0x4E});
  EXPECT_TRUE(h);
  EXPECT_EQ(k.kit.activeWindow(), h);
  EXPECT_EQ(value(k.kit.windowFillAttr()), 0x4E);
  // A double border at row 3, column 10 puts the interior origin at screen (4, 11).
  EXPECT_EQ(k.kit.getCursor().row, 4);
  EXPECT_EQ(k.kit.getCursor().col, 11);
  EXPECT_TRUE(k.kit.windowPuts("x"));
  EXPECT_EQ(attrAt(k.kit.screen(), 4, 11), 0x4E);
  // Text takes the fill 0x4E, while the border keeps 0x1F.
  EXPECT_EQ(attrAt(k.kit.screen(), 3, 10), 0x1F);
}

TEST(WindowTest, RefusedRectangles) {
  ScriptedKit k;
  // The screen has rows 0 to 24 and columns 0 to 79, so a top of -1, a bottom of 25 and a right of
  // 80 are refused, as is a bottom above the top.
  EXPECT_FALSE(k.kit.openWindow(-1, 0, 5, 5, Border::Single, Attr{7}, Attr{7}));
  EXPECT_FALSE(k.kit.openWindow(0, 0, 25, 5, Border::Single, Attr{7}, Attr{7}));
  EXPECT_FALSE(k.kit.openWindow(0, 0, 5, 80, Border::Single, Attr{7}, Attr{7}));
  EXPECT_FALSE(k.kit.openWindow(5, 5, 4, 10, Border::Single, Attr{7}, Attr{7}));
  // Rows 5 and 6 both go to the border.
  EXPECT_FALSE(k.kit.openWindow(5, 5, 6, 10, Border::Single, Attr{7}, Attr{7}));  // no interior
  EXPECT_FALSE(
      k.kit.openWindow(5, 5, 5, 5, static_cast<Border>(6), Attr{7}, Attr{7}));  // no such border
  // With no border, even a single cell is a usable window.
  EXPECT_TRUE(k.kit.openWindow(5, 5, 5, 5, Border::None, Attr{7}, Attr{7}));
  EXPECT_FALSE(k.kit.activateWindow(999));
}

TEST(WindowTest, BorderTypes) {
  const char* expected[] = {
      "┌──┐\n│  │\n└──┘", "╔══╗\n║  ║\n╚══╝", "╓──╖\n║  ║\n╙──╜",
      "╒══╕\n│  │\n╘══╛", "████\n█  █\n████", "",
  };
  // The loop runs the Border values from 0 to Border::None, which comes last; expected[] holds
  // each drawn 3 by 4 rectangle in that order.
  for (int type = 0; type <= static_cast<int>(Border::None); ++type) {
    const Border border = static_cast<Border>(type);
    ScriptedKit k;
    EXPECT_TRUE(k.kit.openWindow(0, 0, 2, 3, border, Attr{0x1F}, Attr{0x1E}));
    EXPECT_EQ(k.rows(0, 2), border == Border::None ? "\n\n" : expected[type]) << type;
    // With no border the interior covers the whole rectangle.
    EXPECT_TRUE(k.kit.windowPuts("abcdefghijkl"));
    if (border == Border::None) {
      // Twelve letters fill exactly four columns by three rows, so nothing scrolls.
      EXPECT_EQ(k.rows(0, 2), "abcd\nefgh\nijkl");
    }
  }
}

TEST(WindowTest, TitlesReplaceEachOtherAndAnEmptyTitleClears) {
  ScriptedKit k;
  // At 20 columns wide, the top border has 18 cells between its corners for a title.
  EXPECT_TRUE(k.kit.openWindow(0, 0, 2, 19, Border::Double, Attr{0x1F}, Attr{0x1E}));
  struct Case {
    int position;
    const char* text;
    const char* top;
  };
  const Case cases[] = {
      {kTitleCentre, "[ Help ]", "╔═════[ Help ]═════╗"},
      {kTitleLeft, "ab", "╔ab════════════════╗"},
      {kTitleRight, "xyz", "╔═══════════════xyz╗"},
      {kTitleCentre, "", "╔══════════════════╗"},
      {kTitleCentre, "123456789012345678", "╔123456789012345678╗"},
  };
  for (const Case& c : cases) {
    // Each title replaces the previous one and the border is redrawn where that one was. "[ Help
    // ]" centred gets (18 - 8) / 2 = 5 border cells on each side.
    ASSERT_TRUE(k.kit.windowTitle(c.position, Attr{0x5F}, c.text));
    EXPECT_EQ(k.kit.screen().rowText(0), c.top) << c.text;
  }
  // 19 characters exceed the 18 cells and are refused.
  EXPECT_FALSE(k.kit.windowTitle(kTitleCentre, Attr{0x5F}, "1234567890123456789"));
  // Column 1 still carries the attribute of the 18-character title, the last one accepted.
  EXPECT_EQ(attrAt(k.kit.screen(), 0, 1), 0x5F);
}

TEST(WindowTest, BorderTextFitsOrIsRefused) {
  ScriptedKit k;
  EXPECT_TRUE(k.kit.openWindow(0, 0, 2, 19, Border::Double, Attr{0x1F}, Attr{0x1E}));
  // The offset counts from the window's left column: 2 puts "Head" after the corner and one border
  // cell.
  EXPECT_TRUE(k.kit.borderText(kBorderTop, 2, Attr{0x1E}, "Head"));
  EXPECT_TRUE(k.kit.borderText(kBorderBottom, 10, Attr{0xF4}, "More"));
  EXPECT_EQ(k.rows(0, 2), "╔═Head═════════════╗\n║                  ║\n╚═════════More═════╝");
  EXPECT_EQ(attrAt(k.kit.screen(), 2, 10), 0xF4);
  // At offset 17, "More" would need columns 17 to 20, past the right border at 19.
  EXPECT_FALSE(k.kit.borderText(kBorderBottom, 17, Attr{0xF4}, "More"));
  EXPECT_FALSE(k.kit.borderText(kBorderTop, -1, Attr{0xF4}, "x"));
  EXPECT_FALSE(k.kit.borderText(2, 0, Attr{0xF4}, "x"));
  EXPECT_TRUE(k.kit.openWindow(5, 5, 6, 6, Border::None, Attr{7}, Attr{7}));
  // A window without a border has nowhere to write border text, and titles are refused the same
  // way.
  EXPECT_FALSE(k.kit.borderText(kBorderTop, 0, Attr{0xF4}, "x"));
  EXPECT_FALSE(k.kit.windowTitle(kTitleLeft, Attr{0xF4}, "x"));
}

TEST(WindowTest, ShadowRecoloursAndKeepsCharactersAndGoesWithTheWindow) {
  ScriptedKit k;
  paintBackground(k.kit);
  Screen before = k.kit.screen();
  EXPECT_TRUE(k.kit.openWindow(2, 2, 4, 6, Border::Single, Attr{0x1F}, Attr{0x1E}));
  ASSERT_TRUE(k.kit.windowShadow(true, Attr{0x08}));
  const Screen& s = k.kit.screen();
  // Characters under the shadow are kept; only their attributes change.
  EXPECT_EQ(s.rowText(2), "cc┌───┐" + std::string(73, 'c'));
  EXPECT_EQ(s.rowText(3), "dd│   │" + std::string(73, 'd'));
  EXPECT_EQ(s.rowText(4), "ee└───┘" + std::string(73, 'e'));
  EXPECT_EQ(s.rowText(5), std::string(80, 'f'));
  // The strip right of the window starts a row lower; the strip below starts two columns in.
  EXPECT_EQ(attrAt(s, 2, 7), 0x17);
  // The right strip is two columns, 7 and 8, on rows 3 to 5, and the bottom strip runs along row 5
  // from column 4.
  for (int row = 3; row <= 5; ++row) EXPECT_EQ(attrAt(s, row, 7), 0x08) << row;
  EXPECT_EQ(attrAt(s, 3, 8), 0x08);
  EXPECT_EQ(attrAt(s, 3, 9), 0x17);
  EXPECT_EQ(attrAt(s, 5, 3), 0x17);
  EXPECT_EQ(attrAt(s, 5, 4), 0x08);
  k.kit.closeWindow();
  // Closing also puts back the attributes of the shadowed cells.
  EXPECT_EQ(k.kit.screen(), before);
}

TEST(WindowTest, ShadowAtTheScreenEdgeIsClipped) {
  ScriptedKit k;
  EXPECT_TRUE(k.kit.openWindow(20, 70, 24, 79, Border::Double, Attr{0x1F}, Attr{0x1E}));
  EXPECT_TRUE(k.kit.windowShadow(true, Attr{0x08}));
  // The window reaches the bottom-right corner, so its shadow falls off the screen and the corner
  // keeps the border attribute 0x1F.
  EXPECT_EQ(attrAt(k.kit.screen(), 24, 79), 0x1F);
}

TEST(WindowTest, MoveSlideAndCentre) {
  ScriptedKit k;
  EXPECT_TRUE(k.kit.openWindow(0, 0, 2, 9, Border::Single, Attr{0x1F}, Attr{0x1E}));
  EXPECT_TRUE(k.kit.windowPuts("hi"));
  // slideWindow moves the top-left corner to (5, 20). term.shown() is what the terminal shows,
  // while the old place on the kit's screen is blank again.
  ASSERT_TRUE(k.kit.slideWindow(5, 20));
  EXPECT_EQ(test::rows(k.term.shown(), 5, 7), std::string(20, ' ') + "┌────────┐\n" +
                                                  std::string(20, ' ') + "│hi      │\n" +
                                                  std::string(20, ' ') + "└────────┘");
  EXPECT_EQ(k.rows(0, 2), "\n\n");
  EXPECT_LE(k.term.nowMillis(), 200);  // the slide's pauses add up to well under 0.2 s
  // The window is three rows tall, so a top of 23 would need row 25; it is ten columns wide, so a
  // left of 71 would need column 80.
  EXPECT_FALSE(k.kit.slideWindow(23, 20));
  EXPECT_FALSE(k.kit.moveWindow(0, 71));
  EXPECT_TRUE(k.kit.moveWindow(22, 70));
  EXPECT_EQ(k.kit.screen().rowText(23), std::string(70, ' ') + "│hi      │");
  ASSERT_TRUE(k.kit.centreWindow(3));
  // Centred, the 3 by 10 window starts at row (25 - 3) / 2 = 11 and column (80 - 10) / 2 = 35, so
  // its text row is 12.
  EXPECT_EQ(k.kit.screen().rowText(12), std::string(35, ' ') + "│hi      │");
  // The cursor keeps its place in the window after "hi": column 35 + 1 + 2 = 38.
  EXPECT_EQ(k.kit.getCursor().row, 12);
  EXPECT_EQ(k.kit.getCursor().col, 38);
}

TEST(WindowTest, SaveRestoreAndClearScreen) {
  ScriptedKit k;
  k.kit.clearScreen(Attr{0x1E});
  k.kit.setCursor(3, 4);
  // The saved screen holds both the cells and the cursor, and restoreScreen puts back both.
  SavedScreen saved = k.kit.saveScreen();
  k.kit.clearScreen(Attr{0x70});
  k.kit.setCursor(10, 10);
  EXPECT_EQ(attrAt(k.kit.screen(), 0, 0), 0x70);
  k.kit.restoreScreen(saved);
  EXPECT_EQ(attrAt(k.kit.screen(), 0, 0), 0x1E);
  EXPECT_EQ(k.kit.getCursor().row, 3);
  EXPECT_TRUE(k.kit.openWindow(0, 0, 24, 79, Border::None, Attr{0x07}, Attr{0x4F}));
  k.kit.closeAllWindows();
  k.kit.setCursor(5, 5);
  EXPECT_TRUE(k.kit.openWindow(5, 5, 5, 5, Border::None, Attr{0x07}, Attr{0x2A}));
  k.kit.clearScreenAsCursor();
  k.kit.closeWindow();
  // The clear reaches (20, 20), outside the one-cell window. Closing that window restores only
  // what lay beneath its own cell, so the attribute 0x2A stays there.
  EXPECT_EQ(attrAt(k.kit.screen(), 20, 20), 0x2A);
}

}  // namespace
}  // namespace kit
