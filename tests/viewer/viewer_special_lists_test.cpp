// The special lists and the sort menus on the screen: F3, F5, ALT-D and ALT-U, a key that
// finds nothing, Esc back to the day list, ERRORS and NEW at start-up, F6 and ALT-L over a
// special list, and ALT-O with both menus.
#include <gtest/gtest.h>

#include "viewer/viewer.h"
#include "viewer/viewer_harness.h"

namespace koralog::testing {
namespace {

using namespace kit::keys;

// 10-01-91: one plain call. 10-02-91: a failed log-on, a new user, a download, an upload
// and an "=" line between calls; three calls in an order that sorts differently by name.
std::string specialLog() {
  return plainCall("10-01-91", "09:00", "ALICE WONDERLAND (14400)", 12) +
         call("10-02-91", "07:45", "MARY ANN SMITH (9600)",
              {"Security:        20 ", "Access Denied - Password Failure",
               "(D) game.zip       112640 bytes Completed", "Minutes Used:    25",
               "Off at normal logoff"}) +
         "=== Node restarted ===\r\n" +
         call("10-02-91", "12:00", "NEW CALLER (2400) NEW USER",
              {"Registration Information Saved", "Security:        10 ",
               "(U) NEWFILE.ZIP    1000 bytes Completed", "Minutes Used:    18",
               "Off at normal logoff"}) +
         call("10-02-91", "13:30", "BOB JONES (1200)",
              {"Security:        20 ", "Free download: FREE.TXT", "Minutes Used:    3",
               "Off at normal logoff"});
}

const char* kCriticalRows[] = {
    "╔═   Critical Action/Errors ═══════════════════════════════════════════════════╗",
    "║MARY ANN SMITH     07:45  Access Denied - Password Failure                    ║",
    "║MARY ANN SMITH     07:45  Access Denied - Password Failure                    ║",
    "║=== Node restarted ===                                                        ║",
};

TEST(ViewerSpecialListsTest, EachKeyShowsItsListAndEscReturnsToTheDay) {
  struct Case {
    kit::Key key;
    const char* status;
    std::vector<std::string> rows;  // from the heading row 4 on
  };
  const Case cases[] = {
      {F3,
       "Critical calls displayed",
       {kCriticalRows[0], kCriticalRows[1], kCriticalRows[2], kCriticalRows[3]}},
      {F5,
       "New users displayed",
       {"╔═   Name              Baud  Time Second Line of log             Node Flags════╗",
        "║New Caller           2400 12:00 Registration Information Saved   1            ║"}},
      {AltD,
       "Downloads Displayed",
       {"╔═   Name            Time   File Downloaded ═══════════════════════════════════╗",
        "║Mary Ann Smith     07:45  GAME.ZIP                                            ║",
        "║Bob Jones          13:30  FREE.TXT                                            ║"}},
      {AltU,
       "Uploads Displayed",
       {"╔═   Name            Time   File Uploaded ═════════════════════════════════════╗",
        "║New Caller         12:00  NEWFILE.ZIP                                         ║"}},
  };
  for (const Case& c : cases) {
    BbsDir dir;
    dir.write("CALLER", specialLog());
    kit::ScriptTerminal t;
    t.mark("day").key(c.key).mark("list").key(Esc).mark("back").key(Esc);
    EXPECT_EQ(runIn(dir, {}, t).code, 0);
    const kit::Screen& s = t.at("list");
    EXPECT_NE(row(s, 2).find(c.status), std::string::npos) << row(s, 2);
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(row(s, 4 + static_cast<int>(i)), c.rows[i]) << c.status << " row " << i;
    }
    EXPECT_EQ(row(s, 5 + static_cast<int>(c.rows.size())), "║" + std::string(78, ' ') + "║");
    EXPECT_EQ(t.bells(), 0);
    for (int r = 4; r <= 20; ++r) EXPECT_EQ(row(t.at("back"), r), row(t.at("day"), r)) << r;
  }
}

// A key that finds nothing keeps the list, its heading and its keys, says so and beeps.
TEST(ViewerSpecialListsTest, AKeyThatFindsNothingLeavesTheListAsItWas) {
  struct Case {
    kit::Key key;
    const char* status;
  };
  const Case cases[] = {{F3, "No ERRORS or suspicious activity found"},
                        {F5, "No new users found"},
                        {AltD, "No downloads found"},
                        {AltU, "No uploads found"}};
  // 10-03-91 has a download and nothing else of the four.
  const std::string log =
      specialLog() + call("10-03-91", "08:00", "CAROL KING (2400)",
                          {"Security:        20 ", "(D) SONG.MOD       5000 bytes Completed",
                           "Off at normal logoff"});
  for (const Case& c : cases) {
    BbsDir dir;
    dir.write("CALLER", log);
    kit::ScriptTerminal t;
    // Over the downloads list of 10-03-91, then over the day list of 10-01-91.
    t.key(AltD)
        .mark("shown")
        .key(c.key)
        .mark("kept")
        .key(F7)
        .key(F7)
        .mark("day")
        .key(c.key)
        .mark("dayKept")
        .key(Esc);
    runIn(dir, {}, t);
    if (c.key != AltD) {
      for (int r = 3; r <= 20; ++r) EXPECT_EQ(row(t.at("kept"), r), row(t.at("shown"), r)) << r;
      EXPECT_NE(row(t.at("kept"), 2).find(c.status), std::string::npos) << row(t.at("kept"), 2);
    }
    for (int r = 3; r <= 20; ++r) EXPECT_EQ(row(t.at("dayKept"), r), row(t.at("day"), r)) << r;
    EXPECT_NE(row(t.at("dayKept"), 2).find(c.status), std::string::npos);
    EXPECT_EQ(t.bells(), c.key == AltD ? 1 : 2) << c.status;
  }
}

TEST(ViewerSpecialListsTest, ErrorsAndNewStartWithTheirLists) {
  BbsDir dir;
  dir.write("CALLER", specialLog());
  for (const char* word : {"ERRORS", "new"}) {
    kit::ScriptTerminal t;
    t.mark("start").key(Esc).mark("day").key(Esc);
    runIn(dir, {"10/02/91", word}, t);
    const std::string heading = row(t.at("start"), 4);
    EXPECT_NE(heading.find(word[0] == 'E' ? "Critical Action/Errors" : "Second Line of log"),
              std::string::npos)
        << heading;
    // The status says what the list is, as F3 and F5 do.
    EXPECT_NE(row(t.at("start"), 2)
                  .find(word[0] == 'E' ? "Critical calls displayed" : "New users displayed"),
              std::string::npos)
        << row(t.at("start"), 2);
    EXPECT_NE(row(t.at("day"), 4).find("Timeon"), std::string::npos) << "Esc: the day list";
  }
  // A day without any: the day list with the list's message.
  kit::ScriptTerminal t;
  t.mark("start").key(Esc);
  runIn(dir, {"10/01/91", "ERR"}, t);
  EXPECT_NE(row(t.at("start"), 4).find("Timeon"), std::string::npos);
  EXPECT_NE(row(t.at("start"), 2).find("No ERRORS or suspicious activity found"),
            std::string::npos);
  EXPECT_NE(row(t.at("start"), 5).find("Alice Wonderland"), std::string::npos);
}

// F6 and ALT-L over a special list rebuild that list, not the day list under its heading.
TEST(ViewerSpecialListsTest, GoToDateAndLocalCallsRebuildTheShownList) {
  BbsDir dir;
  dir.write("CALLER", specialLog() + plainCall("10-03-91", "08:00", "CAROL KING (2400)", 5));
  kit::ScriptTerminal t;
  t.key(F7)
      .key(F3)
      .key(F8)
      .key(AltL)
      .mark("local")
      .key(F6)
      .text("100291")
      .key(Enter)
      .mark("date")
      .key(Esc)
      .key(Esc);
  runIn(dir, {}, t);
  // F8 leaves the special list for the next day's day list; ALT-L keeps the day list.
  EXPECT_NE(row(t.at("local"), 4).find("Timeon"), std::string::npos);
  t = kit::ScriptTerminal();
  t.key(F7)
      .key(F3)
      .key(AltL)
      .mark("local")
      .key(F6)
      .text("100391")
      .key(Enter)
      .mark("date")
      .key(Esc)
      .key(Esc);
  runIn(dir, {}, t);
  EXPECT_EQ(row(t.at("local"), 4), kCriticalRows[0]);
  EXPECT_EQ(row(t.at("local"), 5), kCriticalRows[1]);
  EXPECT_NE(row(t.at("local"), 2).find("Local calls NOT shown"), std::string::npos);
  // 10-03-91 has no errors: its critical list is empty and says so.
  EXPECT_EQ(row(t.at("date"), 4), kCriticalRows[0]);
  EXPECT_EQ(row(t.at("date"), 5), "║" + std::string(78, ' ') + "║");
  EXPECT_NE(row(t.at("date"), 1).find("10-03-91"), std::string::npos);
  EXPECT_NE(row(t.at("date"), 2).find("No ERRORS or suspicious activity found"), std::string::npos);
}

const char* const kCallMenu[] = {
    "╔═══ Sort Order ═══╗", "║Chronological     ║", "║Reverse           ║", "║First Name        ║",
    "║Last Name         ║", "║Security Level    ║", "║Duration of Call  ║", "║Downloads         ║",
    "║Uploads           ║", "╚══════════════════╝"};

TEST(ViewerSpecialListsTest, SortMenuOfTheDayListAndItsChoices) {
  BbsDir dir;
  dir.write("CALLER", specialLog());
  kit::ScriptTerminal t;
  // Reverse, then Esc in the menu (no order: nothing moves), then the menu again.
  t.mark("day")
      .key(AltO)
      .mark("menu")
      .key(Down)
      .key(Enter)
      .mark("reverse")
      .key(AltO)
      .key(Esc)
      .mark("escaped")
      .key(AltO)
      .mark("again")
      .key(Esc)
      .key(Esc);
  runIn(dir, {"10/02/91"}, t);
  const kit::Screen& menu = t.at("menu");
  for (int i = 0; i < 10; ++i) {
    const std::string line = row(menu, 7 + i);
    EXPECT_NE(line.find(kCallMenu[i]), std::string::npos) << line;
  }
  EXPECT_EQ(menu.rowAttrs(8).substr(2 * 31, 2), "70") << "the bar on Chronological";
  EXPECT_EQ(menu.rowAttrs(9).substr(2 * 31, 2), "4F");
  const kit::Screen& reversed = t.at("reverse");
  EXPECT_NE(row(reversed, 5).find("Bob Jones"), std::string::npos);
  EXPECT_NE(row(reversed, 7).find("Mary Ann Smith"), std::string::npos);
  for (int r = 4; r <= 20; ++r) EXPECT_EQ(row(t.at("escaped"), r), row(reversed, r)) << r;
  EXPECT_EQ(t.at("again").rowAttrs(8).substr(2 * 31, 2), "70") << "opens on the first entry";
}

TEST(ViewerSpecialListsTest, TransferListsHaveTheirOwnMenu) {
  BbsDir dir;
  dir.write("CALLER", specialLog());
  kit::ScriptTerminal t;
  // File Name: FREE.TXT before GAME.ZIP is the order already; Last Name puts Jones first too.
  t.key(AltD).mark("list").key(AltO).mark("menu").key(End).key(Enter).mark("file").key(Esc).key(
      Esc);
  runIn(dir, {"10/02/91"}, t);
  const kit::Screen& menu = t.at("menu");
  const char* const rows[] = {"╔═══ Sort Order ═══╗", "║Chronological     ║",
                              "║First Name        ║", "║Last Name         ║",
                              "║File Name         ║", "╚══════════════════╝"};
  for (int i = 0; i < 6; ++i) EXPECT_NE(row(menu, 9 + i).find(rows[i]), std::string::npos) << i;
  EXPECT_NE(row(t.at("file"), 5).find("FREE.TXT"), std::string::npos);
  EXPECT_NE(row(t.at("file"), 6).find("GAME.ZIP"), std::string::npos);
  EXPECT_NE(row(t.at("list"), 5).find("GAME.ZIP"), std::string::npos) << "time order first";
}

}  // namespace
}  // namespace koralog::testing
