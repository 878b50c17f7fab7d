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
  kit.openWindow(0, 0, 24, 79, kBorderNone, Attr{0x07}, Attr{0x17});
  for (int row = 0; row < 25; ++row) {
    kit.windowGoto(row, 0);
    kit.windowPuts(std::string(80, static_cast<char>('a' + row % 26)));
  }
}

TEST(WindowTest, ClosingInAnyOrderRestoresWhatLayBeneath) {
  // Each order closes the three windows after raising some of them.
  const std::vector<std::vector<int>> raises = {{}, {0}, {1}, {0, 2}, {1, 0}};
  for (const auto& order : raises) {
    ScriptedKit k;
    paintBackground(k.kit);
    Screen before = k.kit.screen();
    int handles[3] = {k.kit.openWindow(2, 2, 10, 30, 0, Attr{0x1F}, Attr{0x1E}),
                      k.kit.openWindow(5, 20, 15, 50, 1, Attr{0x2F}, Attr{0x2E}),
                      k.kit.openWindow(8, 10, 20, 60, 2, Attr{0x3F}, Attr{0x3E})};
    k.kit.windowShadow(1, Attr{0x08});
    for (int i : order) {
      ASSERT_EQ(k.kit.activateWindow(handles[i]), 0);
      EXPECT_EQ(k.kit.activeWindow(), handles[i]);
      k.kit.windowPuts("raised");
    }
    for (int i = 0; i < 3; ++i) ASSERT_EQ(k.kit.closeWindow(), 0);
    EXPECT_EQ(k.kit.screen(), before) << "raise order size " << order.size();
  }
}

TEST(WindowTest, RaisedWindowKeepsItsOwnContentAndOthersKeepTheirs) {
  ScriptedKit k;
  int low = k.kit.openWindow(0, 0, 4, 20, 0, Attr{0x1F}, Attr{0x1F});
  k.kit.windowPuts("low text");
  int high = k.kit.openWindow(2, 5, 6, 25, 0, Attr{0x2F}, Attr{0x2F});
  k.kit.windowPuts("high text");
  k.kit.activateWindow(low);
  EXPECT_EQ(k.rows(1, 4), "│low text           │\n"
                          "│                   │────┐\n"
                          "│                   │    │\n"
                          "└───────────────────┘    │");
  k.kit.windowPuts("!");
  k.kit.activateWindow(high);
  EXPECT_EQ(k.rows(1, 4), "│low text!          │\n"
                          "│    ┌───────────────────┐\n"
                          "│    │high text          │\n"
                          "└────│                   │");
  k.kit.closeWindow();
  EXPECT_EQ(k.kit.activeWindow(), low);
  k.kit.closeWindow();
  EXPECT_EQ(k.kit.activeWindow(), -1);
  EXPECT_EQ(k.rows(0, 6), "\n\n\n\n\n\n");
}

TEST(WindowTest, OpenMakesActiveWithCursorAtOriginAndTextInFill) {
  ScriptedKit k;
  int h = k.kit.openWindow(3, 10, 8, 40, 1, Attr{0x1F}, Attr{0x4E});
  EXPECT_GT(h, 0);
  EXPECT_EQ(k.kit.activeWindow(), h);
  EXPECT_EQ(value(k.kit.windowFillAttr()), 0x4E);
  EXPECT_EQ(k.kit.getCursor().row, 4);
  EXPECT_EQ(k.kit.getCursor().col, 11);
  k.kit.windowPuts("x");
  EXPECT_EQ(attrAt(k.kit.screen(), 4, 11), 0x4E);
  EXPECT_EQ(attrAt(k.kit.screen(), 3, 10), 0x1F);
}

TEST(WindowTest, RefusedRectangles) {
  ScriptedKit k;
  EXPECT_EQ(k.kit.openWindow(-1, 0, 5, 5, 0, Attr{7}, Attr{7}), -1);
  EXPECT_EQ(k.kit.openWindow(0, 0, 25, 5, 0, Attr{7}, Attr{7}), -1);
  EXPECT_EQ(k.kit.openWindow(0, 0, 5, 80, 0, Attr{7}, Attr{7}), -1);
  EXPECT_EQ(k.kit.openWindow(5, 5, 4, 10, 0, Attr{7}, Attr{7}), -1);
  EXPECT_EQ(k.kit.openWindow(5, 5, 6, 10, 0, Attr{7}, Attr{7}), -1);  // no interior
  EXPECT_EQ(k.kit.openWindow(5, 5, 5, 5, 6, Attr{7}, Attr{7}), -1);   // no such border
  EXPECT_GT(k.kit.openWindow(5, 5, 5, 5, kBorderNone, Attr{7}, Attr{7}), 0);
  EXPECT_EQ(k.kit.activateWindow(999), -1);
}

TEST(WindowTest, BorderTypes) {
  const char* expected[] = {
      "┌──┐\n│  │\n└──┘", "╔══╗\n║  ║\n╚══╝", "╓──╖\n║  ║\n╙──╜",
      "╒══╕\n│  │\n╘══╛", "████\n█  █\n████", "",
  };
  for (int border = 0; border <= kBorderNone; ++border) {
    ScriptedKit k;
    k.kit.openWindow(0, 0, 2, 3, border, Attr{0x1F}, Attr{0x1E});
    EXPECT_EQ(k.rows(0, 2), border == kBorderNone ? "\n\n" : expected[border]) << border;
    // With no border the interior covers the whole rectangle.
    k.kit.windowPuts("abcdefghijkl");
    if (border == kBorderNone) {
      EXPECT_EQ(k.rows(0, 2), "abcd\nefgh\nijkl");
    }
  }
}

TEST(WindowTest, TitlesReplaceEachOtherAndAnEmptyTitleClears) {
  ScriptedKit k;
  k.kit.openWindow(0, 0, 2, 19, 1, Attr{0x1F}, Attr{0x1E});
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
    ASSERT_EQ(k.kit.windowTitle(c.position, Attr{0x5F}, c.text), 0);
    EXPECT_EQ(k.kit.screen().rowText(0), c.top) << c.text;
  }
  EXPECT_EQ(k.kit.windowTitle(kTitleCentre, Attr{0x5F}, "1234567890123456789"), -1);
  EXPECT_EQ(attrAt(k.kit.screen(), 0, 1), 0x5F);
}

TEST(WindowTest, BorderTextFitsOrIsRefused) {
  ScriptedKit k;
  k.kit.openWindow(0, 0, 2, 19, 1, Attr{0x1F}, Attr{0x1E});
  EXPECT_EQ(k.kit.borderText(kBorderTop, 2, Attr{0x1E}, "Head"), 0);
  EXPECT_EQ(k.kit.borderText(kBorderBottom, 10, Attr{0xF4}, "More"), 0);
  EXPECT_EQ(k.rows(0, 2), "╔═Head═════════════╗\n║                  ║\n╚═════════More═════╝");
  EXPECT_EQ(attrAt(k.kit.screen(), 2, 10), 0xF4);
  EXPECT_EQ(k.kit.borderText(kBorderBottom, 17, Attr{0xF4}, "More"), -1);
  EXPECT_EQ(k.kit.borderText(kBorderTop, -1, Attr{0xF4}, "x"), -1);
  EXPECT_EQ(k.kit.borderText(2, 0, Attr{0xF4}, "x"), -1);
  k.kit.openWindow(5, 5, 6, 6, kBorderNone, Attr{7}, Attr{7});
  EXPECT_EQ(k.kit.borderText(kBorderTop, 0, Attr{0xF4}, "x"), -1);
  EXPECT_EQ(k.kit.windowTitle(kTitleLeft, Attr{0xF4}, "x"), -1);
}

TEST(WindowTest, ShadowRecoloursAndKeepsCharactersAndGoesWithTheWindow) {
  ScriptedKit k;
  paintBackground(k.kit);
  Screen before = k.kit.screen();
  k.kit.openWindow(2, 2, 4, 6, 0, Attr{0x1F}, Attr{0x1E});
  ASSERT_EQ(k.kit.windowShadow(1, Attr{0x08}), 0);
  const Screen& s = k.kit.screen();
  EXPECT_EQ(s.rowText(2), "cc┌───┐" + std::string(73, 'c'));
  EXPECT_EQ(s.rowText(3), "dd│   │" + std::string(73, 'd'));
  EXPECT_EQ(s.rowText(4), "ee└───┘" + std::string(73, 'e'));
  EXPECT_EQ(s.rowText(5), std::string(80, 'f'));
  // The strip right of the window starts a row lower; the strip below starts two columns in.
  EXPECT_EQ(attrAt(s, 2, 7), 0x17);
  for (int row = 3; row <= 5; ++row) EXPECT_EQ(attrAt(s, row, 7), 0x08) << row;
  EXPECT_EQ(attrAt(s, 3, 8), 0x08);
  EXPECT_EQ(attrAt(s, 3, 9), 0x17);
  EXPECT_EQ(attrAt(s, 5, 3), 0x17);
  EXPECT_EQ(attrAt(s, 5, 4), 0x08);
  k.kit.closeWindow();
  EXPECT_EQ(k.kit.screen(), before);
}

TEST(WindowTest, ShadowAtTheScreenEdgeIsClipped) {
  ScriptedKit k;
  k.kit.openWindow(20, 70, 24, 79, 1, Attr{0x1F}, Attr{0x1E});
  EXPECT_EQ(k.kit.windowShadow(1, Attr{0x08}), 0);
  EXPECT_EQ(attrAt(k.kit.screen(), 24, 79), 0x1F);
}

TEST(WindowTest, MoveSlideAndCentre) {
  ScriptedKit k;
  k.kit.openWindow(0, 0, 2, 9, 0, Attr{0x1F}, Attr{0x1E});
  k.kit.windowPuts("hi");
  ASSERT_EQ(k.kit.slideWindow(5, 20), 0);
  EXPECT_EQ(test::rows(k.term.shown(), 5, 7), std::string(20, ' ') + "┌────────┐\n" +
                                                  std::string(20, ' ') + "│hi      │\n" +
                                                  std::string(20, ' ') + "└────────┘");
  EXPECT_EQ(k.rows(0, 2), "\n\n");
  EXPECT_LE(k.term.nowMillis(), 200);  // the slide's pauses add up to well under 0.2 s
  EXPECT_EQ(k.kit.slideWindow(23, 20), 2);
  EXPECT_EQ(k.kit.moveWindow(0, 71), -1);
  EXPECT_EQ(k.kit.moveWindow(22, 70), 0);
  EXPECT_EQ(k.kit.screen().rowText(23), std::string(70, ' ') + "│hi      │");
  ASSERT_EQ(k.kit.centreWindow(3), 0);
  EXPECT_EQ(k.kit.screen().rowText(12), std::string(35, ' ') + "│hi      │");
  EXPECT_EQ(k.kit.getCursor().row, 12);
  EXPECT_EQ(k.kit.getCursor().col, 38);
}

TEST(WindowTest, SaveRestoreAndClearScreen) {
  ScriptedKit k;
  k.kit.clearScreen(Attr{0x1E});
  k.kit.setCursor(3, 4);
  SavedScreen saved = k.kit.saveScreen();
  k.kit.clearScreen(Attr{0x70});
  k.kit.setCursor(10, 10);
  EXPECT_EQ(attrAt(k.kit.screen(), 0, 0), 0x70);
  k.kit.restoreScreen(saved);
  EXPECT_EQ(attrAt(k.kit.screen(), 0, 0), 0x1E);
  EXPECT_EQ(k.kit.getCursor().row, 3);
  k.kit.openWindow(0, 0, 24, 79, kBorderNone, Attr{0x07}, Attr{0x4F});
  k.kit.closeAllWindows();
  k.kit.setCursor(5, 5);
  k.kit.openWindow(5, 5, 5, 5, kBorderNone, Attr{0x07}, Attr{0x2A});
  k.kit.clearScreenAsCursor();
  k.kit.closeWindow();
  EXPECT_EQ(attrAt(k.kit.screen(), 20, 20), 0x2A);
}

}  // namespace
}  // namespace kit
