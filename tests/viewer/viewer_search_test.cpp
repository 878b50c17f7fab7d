// F9 and ALT-S on the screen: the dialogs, the scan window, the hits as a list over ranges
// that cross 12-31-99, Space, nothing found, the table-full window, F4 over the hits, Enter
// on a hit, and the searches over every node log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "log/day_load.h"
#include "search/search_range.h"
#include "viewer/search_scan_window.h"
#include "viewer/viewer.h"
#include "viewer/viewer_harness.h"

namespace koralog::testing {
namespace {

using namespace kit::keys;

// John Doe calls on every day, the last time on 12-31-99 and the first on 01-01-00 both
// close to midnight. The viewer starts on 01-02-00 with John Doe under the bar.
std::string searchLog() {
  return plainCall("12-30-99", "20:00", "JOHN DOE (2400)", 10) +
         plainCall("12-30-99", "21:00", "MARY ANN SMITH (9600)", 5) +
         call("12-31-99", "23:50", "JOHN DOE (14400)",
              {"Security:        20 ", "(D) PARTY.ZIP      1000 bytes Completed",
               "Minutes Used:    8", "Off at normal logoff"}) +
         plainCall("01-01-00", "00:05", "JOHN DOE (14400)", 3) +
         plainCall("01-01-00", "09:00", "ALICE WONDERLAND (14400)", 12) +
         plainCall("01-02-00", "10:00", "JOHN DOE (2400)", 7);
}

const std::string kEmptyListRow = "║" + std::string(78, ' ') + "║";

// The rows of a screen from `first` on, compared with the expected ones.
void expectRows(const kit::Screen& s, int first, const std::vector<std::string>& rows,
                const std::string& what) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(row(s, first + static_cast<int>(i)), rows[i]) << what << " row " << i;
  }
}

// Runs the dialog of key with the text typed into the first field (nothing typed keeps the
// name under the bar) and the two dates typed as mmddyy, then marks "after" and leaves.
kit::ScriptTerminal searchScript(kit::Key key, const std::string& what, const std::string& from,
                                 const std::string& to) {
  kit::ScriptTerminal t;
  t.mark("before").key(key).mark("dialog").text(what).key(Enter).text(from).key(Enter).text(to);
  t.key(Enter).mark("after").key(Esc).key(Esc).key(Esc);
  return t;
}

TEST(ViewerSearchTest, DialogsStartWithTheNameUnderTheBarAndTheLogsDates) {
  struct Case {
    kit::Key key;
    std::vector<std::string> rows;  // rows 7-15
  };
  const Case cases[] = {
      {F9,
       {"║    ╔════════════════════════[ User Search ]═════════════════════════╗        ║",
        "║    ║                                                                ║        ║",
        "║    ║         Name to find: JOHN DOE                                 ║        ║",
        "║    ║                                                                ║        ║",
        "║    ║ Enter beginning date: 12/30/99                                 ║        ║",
        "║    ║                                                                ║        ║",
        "║    ║    Enter ending date: 01/02/00                                 ║        ║",
        "║    ║                                                                ║        ║",
        "║    ╚════════════════════════════════════════════════════════════════╝        ║"}},
      {AltS,
       {"║    ╔══════════════════════════[ String Search ]══════════════════════════╗   ║",
        "║    ║                                                                     ║   ║",
        "║    ║       String to find:                                               ║   ║",
        "║    ║                                                                     ║   ║",
        "║    ║ Enter beginning date: 12/30/99                                      ║   ║",
        "║    ║                                                                     ║   ║",
        "║    ║    Enter ending date: 01/02/00                                      ║   ║",
        "║    ║                                                                     ║   ║",
        "║    ╚═════════════════════════════════════════════════════════════════════╝   ║"}},
  };
  for (const Case& c : cases) {
    BbsDir dir;
    dir.write("CALLER", searchLog());
    kit::ScriptTerminal t;
    // Esc leaves the dialog and the list as it was, keys included (F7 still steps back).
    t.mark("day").key(c.key).mark("dialog").key(Esc).mark("cancelled").key(F7).mark("f7");
    t.key(Esc);
    runIn(dir, {}, t);
    expectRows(t.at("dialog"), 7, c.rows, "dialog");
    EXPECT_EQ(t.at("dialog").rowAttrs(9).substr(2 * 28, 2), "70");
    EXPECT_TRUE(t.cursorAt("dialog").visible);
    EXPECT_EQ(t.cursorAt("dialog").row, 9);
    EXPECT_EQ(t.cursorAt("dialog").col, 29);
    for (int r = 1; r <= 24; ++r) EXPECT_EQ(row(t.at("cancelled"), r), row(t.at("day"), r)) << r;
    EXPECT_FALSE(t.cursorAt("cancelled").visible);
    EXPECT_NE(row(t.at("f7"), 1).find("01-01-00"), std::string::npos);
  }
  // The name is the caller's under the bar, wherever the bar stands.
  BbsDir dir;
  dir.write("CALLER", searchLog());
  kit::ScriptTerminal t;
  t.key(Down).key(F9).mark("dialog").key(Esc).key(Esc);
  runIn(dir, {"01/01/00"}, t);
  EXPECT_NE(row(t.at("dialog"), 9).find("Name to find: ALICE WONDERLAND "), std::string::npos);
}

TEST(ViewerSearchTest, UserSearchListsTheCallersCallsOfTheRange) {
  const std::string doeDec30 =
      "║John Doe             2400 20:00 Thu 12-30  10  0  0     0   1 20              ║";
  const std::string doeDec31 =
      "║John Doe            14400 23:50 Fri 12-31   8  1  0     0   1 20              ║";
  const std::string doeJan1 =
      "║John Doe            14400 00:05 Sat 01-01   3  0  0     0   1 20              ║";
  struct Case {
    const char* what;  // typed over the name under the bar; "" keeps it
    const char* from;
    const char* to;
    std::vector<std::string> rows;  // from row 5
  };
  const Case cases[] = {
      {"", "123099", "010100", {doeDec30, doeDec31, doeJan1, kEmptyListRow}},
      // The ending date's calls only: not the next day's first call after midnight.
      {"john doe", "123199", "123199", {doeDec31, kEmptyListRow}},
      {"",
       "010100",
       "123179",
       {doeJan1, doeJan1.substr(0, 0) + "║John Doe             2400 "
                                        "10:00 Sun 01-02   7  0  0     "
                                        "0   1 20              ║"}},
  };
  for (const Case& c : cases) {
    BbsDir dir;
    dir.write("CALLER", searchLog());
    kit::ScriptTerminal t = searchScript(F9, c.what, c.from, c.to);
    runIn(dir, {}, t);
    const kit::Screen& s = t.at("after");
    EXPECT_EQ(row(s, 4),
              "╔═   Name             Baud  Time    Date    Min DL UL  Msg Node Sec Flags ═════╗");
    expectRows(s, 5, c.rows, c.from);
  }
}

TEST(ViewerSearchTest, StringSearchListsEveryLineHoldingTheText) {
  BbsDir dir;
  dir.write("CALLER", searchLog());
  // Lower case finds any case, and the line is listed upper-cased; a body line points at its call,
  // whose detail Enter opens.
  kit::ScriptTerminal t;
  t.key(AltS).text("party.zip").key(Enter).text("123099").key(Enter).text("010200").key(Enter);
  t.mark("found").key(F4).mark("count").key(Esc).key(Enter).mark("detail").key(Esc);
  t.key(Esc).mark("back").key(Esc);
  runIn(dir, {}, t);
  expectRows(t.at("found"), 4,
             {"╔═ Date   Time  Name          Node String found ═══════════════════════════════╗",
              "║12-31-99 23:50 JOHN DOE        1 (D) PARTY.ZIP      1000 BYTES COMPLETED      ║",
              kEmptyListRow},
             "found");
  EXPECT_NE(row(t.at("count"), 8).find("║       Total found: 1        ║"), std::string::npos);
  EXPECT_EQ(row(t.at("detail"), 1).find("║12-31-99 (23:50)  JOHN DOE (14400)  "), 0u);
  EXPECT_NE(row(t.at("back"), 4).find("Timeon"), std::string::npos) << "Esc: the day list";
}

// F4 over the user-search results totals the calls found; Enter opens a hit's call.
TEST(ViewerSearchTest, TotalsOfTheCallsFoundAndEnterOnAHit) {
  BbsDir dir;
  dir.write("CALLER", searchLog());
  kit::ScriptTerminal t;
  t.key(F9).key(Enter).text("123099").key(Enter).text("010100").key(Enter);
  t.mark("found").key(F4).mark("totals").key(Esc).key(Down).key(Enter).mark("detail").key(Esc);
  t.mark("after").key(Esc).key(Esc);
  runIn(dir, {}, t);
  const kit::Screen& totals = t.at("totals");
  EXPECT_NE(row(totals, 8).find("Total number of calls: 3 "), std::string::npos) << row(totals, 8);
  EXPECT_NE(row(totals, 9).find("Total duration: 21 "), std::string::npos) << row(totals, 9);
  EXPECT_NE(row(totals, 10).find("Total Downloads: 1 "), std::string::npos) << row(totals, 10);
  EXPECT_EQ(row(t.at("detail"), 1).find("║12-31-99 (23:50)  JOHN DOE (14400)  "), 0u);
  EXPECT_EQ(t.at("after").rowAttrs(7).substr(2, 2), "70") << "the bar on the next hit";
}

// Nothing found: the notice in the emptied window, then the day list of the date shown
// before, with its keys, even when search results were shown before.
TEST(ViewerSearchTest, NothingFoundShowsTheNoticeAndTheDayAgain) {
  const std::vector<std::string> notice = {
      "║    ╔════════════════════════════════════════════════════════════════╗        ║",
      "║    ║                                                                ║        ║",
      "║    ║                                                                ║        ║",
      "║    ║                        String not found                        ║        ║",
      "║    ║                                                                ║        ║",
      "║    ║                       - Press any key -                        ║        ║",
      "║    ║                                                                ║        ║",
      "║    ║                                                                ║        ║",
      "║    ╚════════════════════════════════════════════════════════════════╝        ║"};
  struct Case {
    const char* what;
    const char* from;
    const char* to;
  };
  const Case cases[] = {{"NOBODY", "123099", "010200"},
                        {"JOHN DOE DOE DOE DOE", "123099", "010200"},  // longer than a name
                        {"", "010200", "123099"}};                     // dates reversed
  for (const Case& c : cases) {
    BbsDir dir;
    dir.write("CALLER", searchLog());
    kit::ScriptTerminal t;
    t.mark("day").key(F9).key(Enter).text("123099").key(Enter).text("010200").key(Enter);
    t.mark("results").key(F9).text(c.what).key(Enter).text(c.from).key(Enter).text(c.to);
    t.key(Enter).mark("notice").key(Esc).mark("back").key(F7).mark("f7").key(Esc);
    runIn(dir, {}, t);
    EXPECT_NE(row(t.at("results"), 4).find("Min DL UL"), std::string::npos);
    expectRows(t.at("notice"), 7, notice, c.what);
    EXPECT_EQ(t.at("notice").rowAttrs(10).substr(2 * 30, 2), "74");
    EXPECT_EQ(t.at("notice").rowAttrs(12).substr(2 * 30, 2), "F4");
    for (int r = 1; r <= 24; ++r) EXPECT_EQ(row(t.at("back"), r), row(t.at("day"), r)) << r;
    EXPECT_NE(row(t.at("f7"), 1).find("01-01-00"), std::string::npos) << "the day list's keys";
  }
}

// Space during the scan stops it and shows the day again; any other key is dropped.
TEST(ViewerSearchTest, SpaceStopsTheScanOtherKeysDoNot) {
  for (kit::Key k : {Space, kit::Key{0x1E61}, Down}) {
    BbsDir dir;
    dir.write("CALLER", searchLog());
    kit::ScriptTerminal t;
    t.mark("day").key(F9).key(Enter).key(Enter).key(Enter).key(k).mark("after").key(Esc);
    t.key(Esc);
    runIn(dir, {}, t);
    if (k == Space) {
      for (int r = 1; r <= 24; ++r) EXPECT_EQ(row(t.at("after"), r), row(t.at("day"), r)) << r;
    } else {
      EXPECT_NE(row(t.at("after"), 4).find("Min DL UL"), std::string::npos) << kit::value(k);
      EXPECT_NE(row(t.at("after"), 8).find("Sun 01-02"), std::string::npos) << kit::value(k);
    }
  }
}

}  // namespace
}  // namespace koralog::testing

namespace koralog::testing {
namespace {

// More lines holding the text than the table has slots: the scan window, with the last
// date in its title and the last hits scrolled in, under the out-of-memory window; after a
// key the hits so far are the list.
TEST(ViewerSearchTest, ATableFullOfHitsStopsTheScanWithItsWindow) {
  std::vector<std::string> body(kMostSlots, "ZZ TOP");
  BbsDir dir;
  dir.write("CALLER", searchLog() + call("01-03-00", "08:00", "BIG TALKER (2400)", body));
  kit::ScriptTerminal t;
  t.key(AltS).text("zz").key(Enter).key(Enter).key(Enter).mark("full").key(Space);
  t.mark("list").key(F4).mark("count").key(Esc).key(Esc).key(Esc);
  runIn(dir, {}, t);
  expectRows(t.at("full"), 7,
             {"║    ╔═════════════════════════[Scanning 01-03-00]═════════════════════════╗   ║",
              "║    ║ZZ TOP     ╔═══════════════════════════════════════════╗             ║   ║",
              "║    ║ZZ TOP     ║ Out of memory before end date was found.  ║             ║   ║",
              "║    ║ZZ TOP     ║          Search has been halted.          ║             ║   ║",
              "║    ║ZZ TOP     ║                                           ║             ║   ║",
              "║    ║ZZ TOP     ║ Make search more specific or adjust dates ║             ║   ║",
              "║    ║ZZ TOP     ║  to include a smaller subset of the log   ║             ║   ║",
              "║    ║           ╚══════════════[ Press any key ]════════════╝             ║   ║",
              "║    ╚═════════════════════════════════════════════════════════════════════╝   ║"},
             "full");
  const kit::Screen& full = t.at("full");
  EXPECT_EQ(full.rowAttrs(7).substr(2 * 40, 2), "74") << "the date in the title";
  EXPECT_EQ(full.rowAttrs(9).substr(2 * 20, 2), "4F");
  EXPECT_EQ(full.rowAttrs(8).substr(2 * 20, 2), "40");
  EXPECT_EQ(full.rowAttrs(15).substr(2 * 20, 2), "08") << "its shadow";
  EXPECT_EQ(row(t.at("list"), 5),
            "║01-03-00 08:00 BIG TALKER      1 ZZ TOP                                       ║");
  EXPECT_NE(row(t.at("count"), 8).find("Total found: 32477 "), std::string::npos)
      << "the count passed the last slot - 10";
}

// In the all-nodes view both searches read every node log, and the hits are ordered by
// their full date and time, so 01-01-00 comes after 12-31-99.
TEST(ViewerSearchTest, AllNodesSearchesReadEveryNodeLog) {
  struct Case {
    kit::Key key;
    const char* what;
    ListKind list;
    std::vector<std::string> starts;  // the hits' first columns, in order
  };
  const Case cases[] = {
      {F9,
       "john doe",
       ListKind::UserSearch,
       {"John Doe             2400 20:00 Thu 12-30", "John Doe            14400 23:50 Fri 12-31",
        "John Doe            14400 00:05 Sat 01-01"}},
      {AltS,
       "doe (",
       ListKind::StringSearch,
       {"12-30-99 20:00 JOHN DOE        2", "12-31-99 23:50 JOHN DOE        1",
        "01-01-00 00:05 JOHN DOE        2"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("NODE1", plainCall("12-31-99", "23:50", "JOHN DOE (14400)", 8));
    dir.write("NODE2", plainCall("12-30-99", "20:00", "JOHN DOE (2400)", 10) +
                           plainCall("01-01-00", "00:05", "JOHN DOE (14400)", 3));
    kit::ScriptTerminal t;
    t.text(c.what).key(Enter).text("123099").key(Enter).text("010100").key(Enter);
    kit::Kit k(t);
    ASSERT_TRUE(k.kitInit());
    Program p(k);
    ASSERT_TRUE(reserveSlots(p.core.table));
    p.core.nodes.nodeLogs = {dir.file("NODE1"), dir.file("NODE2")};
    p.core.nodes.nodeLogCount = 2;
    p.core.log.logFile = openLogShared(p.core.nodes.nodeLogs[0]);
    setTargetDate(p.core.log, "12-31-99");
    p.view.allNodes = true;
    buildKeyTables(p);
    if (c.key == F9)
      userSearch(p);
    else
      stringSearch(p);
    EXPECT_EQ(p.view.list, c.list);
    ASSERT_EQ(p.core.table.count, c.starts.size());
    for (std::size_t i = 0; i < c.starts.size(); ++i) {
      EXPECT_EQ(std::string(p.core.table.slots[i]->text).find(c.starts[i]), 0u)
          << i << ": " << p.core.table.slots[i]->text;
    }
    EXPECT_STREQ(p.core.log.targetDate, "12-31-99");
    EXPECT_EQ(p.core.log.currentNode, 0u);
  }
}

// A log cut short while a search reads it is seen as soon as the search ends: the last day
// of what is left is shown with its notice, not a stale list until the next command.
TEST(ViewerSearchTest, LogTruncatedDuringASearchIsSeenWhenItEnds) {
  for (kit::Key key : {F9, AltS}) {
    BbsDir dir;
    dir.write("CALLER", searchLog());
    const std::string cut = plainCall("12-30-99", "20:00", "JOHN DOE (2400)", 10) +
                            plainCall("12-30-99", "21:00", "MARY ANN SMITH (9600)", 5);
    kit::ScriptTerminal t;
    t.key(key).text(key == F9 ? "" : "john").key(Enter).text("123099").key(Enter).text("010200");
    t.action([&] { std::filesystem::resize_file(dir.file("CALLER"), cut.size()); });
    t.key(Enter).mark("after").key(Esc).key(Esc).key(Esc);
    runIn(dir, {}, t);
    const kit::Screen& s = t.at("after");
    EXPECT_NE(row(s, 2).find("The log was truncated; showing its last day"), std::string::npos)
        << row(s, 2);
    EXPECT_NE(row(s, 1).find("Date displayed: Thu 12-30-99"), std::string::npos) << row(s, 1);
    EXPECT_NE(row(s, 4).find("Timeon"), std::string::npos) << "the day list";
  }
}

}  // namespace
}  // namespace koralog::testing
