// The node logs on the screen: the pick-log menu of F2 and the change to another log, the
// all-nodes view of ALT-V and VIRTUAL with the commands that rebuild it, and the question
// that Esc asks there.
#include <gtest/gtest.h>

#include "log/day_load.h"
#include "log/day_locate.h"
#include "viewer/viewer.h"
#include "viewer/viewer_harness.h"

namespace koralog::testing {
namespace {

using namespace kit::keys;

// A three-node BBS. 10-02-91 has calls on every node; node 1 also has 10-01-91 and 10-03-91,
// node 2 has 10-04-91 and node 3 10-06-91 (its last date).
struct ThreeNodes {
  BbsDir dir;
  ThreeNodes() {
    dir.write("N1.LOG", plainCall("10-01-91", "08:00", "ANN ARBOR (2400)", 5) +
                            plainCall("10-02-91", "09:00", "AL BUNDY (9600)", 10) +
                            call("10-02-91", "11:00", "CAROL KING (2400)",
                                 {"Security:        20 ", "Access Denied - Password Failure",
                                  "Minutes Used:    2", "Off at normal logoff"}) +
                            plainCall("10-03-91", "10:00", "DAN DARE (1200)", 7));
    dir.write("N2.LOG",
              plainCall("10-02-91", "08:30", "BEN HUR (2400)", 4) +
                  call("10-02-91", "10:15", "EVE ADAMS (9600)",
                       {"Security:        20 ", "(D) GAME.ZIP       112640 bytes Completed",
                        "Minutes Used:    9", "Off at normal logoff"}) +
                  plainCall("10-04-91", "12:00", "GUS GRISSOM (2400)", 3));
    dir.write("N3.LOG", plainCall("10-02-91", "07:10", "FAY WRAY (14400)", 6) +
                            plainCall("10-06-91", "13:00", "HAL JORDAN (2400)", 8));
    dir.write("EMPTY.LOG", "=== Log started ===\r\n");
    dir.write("KORALOG.CFG", dir.file("N1.LOG") + "\r\n" + dir.file("N2.LOG") + "\r\n" +
                                 dir.file("N3.LOG") + "\r\n");
  }
};

const std::string kBlankRow = "║" + std::string(78, ' ') + "║";

// The menu for 1, 4 and 30 logs: rows 10-12, 8-13 and 2-20 (scrolling), its right edge at
// longestLogPath (at least 10) + 28.
TEST(ViewerNodeLogsTest, PickLogMenuRowsAndWidth) {
  struct Case {
    int logs;
    int top;
    int bottom;
  };
  for (const Case& c : {Case{1, 10, 12}, Case{4, 8, 13}, Case{30, 2, 20}}) {
    BbsDir dir;
    std::string cfg;
    for (int i = 1; i <= c.logs; ++i) {
      std::string name = (i < 10 ? "N0" : "N") + std::to_string(i) + ".LOG";
      dir.write(name, plainCall("10-02-91", "09:00", "AL BUNDY (9600)", 10));
      cfg += name + "\r\n";
    }
    dir.write("KORALOG.CFG", cfg);
    kit::ScriptTerminal t;
    t.key(F2).mark("menu").key(End).mark("end").key(Esc).key(Esc);
    runIn(dir, {}, t);
    const kit::Screen& s = t.at("menu");
    const std::size_t at = std::string("║").size() + 24;
    EXPECT_EQ(row(s, c.top).find("╔[ Pick log ]╗"), at) << c.logs;
    EXPECT_NE(row(s, c.top + 1).find("║N01.LOG     ║"), std::string::npos) << c.logs;
    EXPECT_NE(row(s, c.bottom).find("╚════════════╝"), std::string::npos) << c.logs;
    if (c.top > 4) {
      EXPECT_EQ(row(s, c.top - 1), kBlankRow) << c.logs;
    }
    if (c.bottom < 20) {
      EXPECT_EQ(row(s, c.bottom + 1), kBlankRow) << c.logs;
    }
    const std::string last = c.logs == 30 ? "N30.LOG" : "N0" + std::to_string(c.logs) + ".LOG";
    EXPECT_NE(row(t.at("end"), c.bottom - 1).find("║" + last + "     ║"), std::string::npos)
        << row(t.at("end"), c.bottom - 1);
  }
}

const char* kAllNodesRows[] = {
    "╔═   Name              Baud  Time  Sec  Timeon DL UL  Msg Paged Ques Node  ════╗",
    "║Fay Wray            14400 07:10   20     6   -  -     -  -     -     3        ║",
    "║Ben Hur              2400 08:30   20     4   -  -     -  -     -     2        ║",
    "║Al Bundy             9600 09:00   20    10   -  -     -  -     -     1        ║",
    "║Eve Adams            9600 10:15   20     9   1  -     -  -     -     2        ║",
    "║Carol King           2400 11:00   20     2   -  -     -  -     -     1        ║",
};

// ALT-V merges every node's day by time with node numbers; ALT-V again does nothing; Esc
// asks, N keeps the view, Y gives back node 2's day list of the same date.
TEST(ViewerNodeLogsTest, AllNodesViewAndTheQuestionOnEsc) {
  ThreeNodes bbs;
  kit::ScriptTerminal t;
  t.key(AltV).mark("all").key(AltV).mark("again").key(Esc).mark("ask").text("n").mark("kept");
  t.key(Esc).text("y").mark("back").key(Esc);
  RunResult r = runIn(bbs.dir, {"10/02/91", "NODE=2"}, t);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(row(t.at("all"), 4 + i), kAllNodesRows[i]) << i;
  EXPECT_EQ(row(t.at("all"), 10), kBlankRow);
  for (int r2 = 0; r2 < 25; ++r2) EXPECT_EQ(row(t.at("again"), r2), row(t.at("all"), r2));
  EXPECT_EQ(row(t.at("ask"), 10),
            "║                    ╔═════════════════════════════════════╗                   ║");
  EXPECT_EQ(row(t.at("ask"), 11),
            "║                    ║ Return to Single Node View (Y/N)?   ║                   ║");
  EXPECT_EQ(row(t.at("ask"), 12),
            "║                    ╚═════════════════════════════════════╝                   ║");
  for (int r2 = 4; r2 <= 20; ++r2) EXPECT_EQ(row(t.at("kept"), r2), row(t.at("all"), r2));
  const kit::Screen& back = t.at("back");
  EXPECT_NE(row(back, 1).find("Date displayed: Wed 10/02/91"), std::string::npos);
  EXPECT_NE(row(back, 5).find("Ben Hur"), std::string::npos);
  EXPECT_NE(row(back, 6).find("Eve Adams"), std::string::npos);
  EXPECT_EQ(row(back, 7), kBlankRow);
  EXPECT_EQ(r.code, 0);
}

// Y back to a node other than the one the program started on: that node's log is the log in
// use now, so the next command keeps its date instead of taking it for a log cut short.
TEST(ViewerNodeLogsTest, BackToAnotherNodeKeepsItsDate) {
  ThreeNodes bbs;
  kit::ScriptTerminal t;
  t.key(AltV).key(F8).key(Esc).text("y").mark("back").key(F7).mark("previous").key(Esc);
  runIn(bbs.dir, {"10/02/91", "NODE=2"}, t);
  EXPECT_NE(row(t.at("back"), 1).find("10-03-91"), std::string::npos) << row(t.at("back"), 1);
  EXPECT_NE(row(t.at("back"), 5).find("Dan Dare"), std::string::npos);
  const kit::Screen& previous = t.at("previous");
  EXPECT_NE(row(previous, 1).find("10-02-91"), std::string::npos) << row(previous, 1);
  EXPECT_EQ(row(previous, 2).find("truncated"), std::string::npos) << row(previous, 2);
  EXPECT_NE(row(previous, 5).find("Al Bundy"), std::string::npos);
}

// F7 and F8 step by node 1's dates and read every node; F3 and ALT-D build their lists from
// every node; Esc goes back to every node's day list; after F7, Y returns to node 1's log.
TEST(ViewerNodeLogsTest, CommandsRebuildFromEveryNode) {
  ThreeNodes bbs;
  kit::ScriptTerminal t;
  t.key(AltV).key(F8).mark("next").key(F7).mark("prev").key(F3).mark("critical");
  t.key(Esc).mark("day").key(AltD).mark("downloads").key(Esc).key(F8).key(Esc);
  t.text("y").mark("single").key(Esc);
  runIn(bbs.dir, {"10/02/91", "NODE=2"}, t);
  EXPECT_NE(row(t.at("next"), 1).find("Thu 10-03-91"), std::string::npos) << row(t.at("next"), 1);
  EXPECT_NE(row(t.at("next"), 5).find("Dan Dare"), std::string::npos);
  EXPECT_EQ(row(t.at("next"), 6), kBlankRow);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(row(t.at("prev"), 4 + i), kAllNodesRows[i]) << i;
  EXPECT_NE(row(t.at("critical"), 4).find("Critical Action/Errors"), std::string::npos);
  EXPECT_NE(row(t.at("critical"), 5).find("CAROL KING         11:00  Access Denied"),
            std::string::npos)
      << row(t.at("critical"), 5);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(row(t.at("day"), 4 + i), kAllNodesRows[i]) << i;
  EXPECT_NE(row(t.at("downloads"), 5).find("Eve Adams          10:15  GAME.ZIP"), std::string::npos)
      << row(t.at("downloads"), 5);
  // Node 1's own day list, not the merged one.
  const kit::Screen& single = t.at("single");
  EXPECT_NE(row(single, 5).find("Dan Dare"), std::string::npos) << row(single, 5);
  EXPECT_EQ(row(single, 6), kBlankRow);
}

// VIRTUAL starts in the all-nodes view; without KORALOG.CFG its list is empty and Y returns
// to CALLER, while F2 and ALT-V say that the file is missing.
TEST(ViewerNodeLogsTest, VirtualAtStartAndNoNodeLogs) {
  ThreeNodes bbs;
  kit::ScriptTerminal t;
  t.mark("start").key(Esc).text("y").mark("single").key(Esc);
  runIn(bbs.dir, {"10/02/91", "VIRTUAL"}, t);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(row(t.at("start"), 4 + i), kAllNodesRows[i]) << i;
  EXPECT_EQ(row(t.at("single"), 7), kBlankRow);

  BbsDir dir;
  dir.write("CALLER", fixtureLog());
  kit::ScriptTerminal u;
  u.mark("start").key(Esc).text("y").mark("caller").key(F2).mark("f2").key(Space);
  u.key(AltV).mark("altv").key(Space).mark("after").key(Esc);
  runIn(dir, {"VIRTUAL"}, u);
  EXPECT_EQ(row(u.at("start"), 5), kBlankRow);
  EXPECT_NE(row(u.at("caller"), 5).find("Alice Wonderland"), std::string::npos);
  for (const char* m : {"f2", "altv"}) {
    EXPECT_NE(u.at(m).text().find("KORALOG.CFG not found...see docs"), std::string::npos) << m;
  }
  for (int r2 = 4; r2 <= 20; ++r2) EXPECT_EQ(row(u.at("after"), r2), row(u.at("caller"), r2));
}

// F2 to another log: the same date when it has it, else its last date; choosing the log in
// use or Esc changes nothing; a log with no call shows its window and the menu again.
TEST(ViewerNodeLogsTest, ChangeLogPicksAnotherLog) {
  ThreeNodes bbs;
  bbs.dir.write("KORALOG.CFG", bbs.dir.file("N1.LOG") + "\r\n" + bbs.dir.file("N2.LOG") + "\r\n" +
                                   bbs.dir.file("EMPTY.LOG") + "\r\n");
  struct Case {
    const char* date;
    std::vector<kit::Key> keys;
    const char* dateShown;
    const char* firstName;
  };
  const Case cases[] = {
      {"10/02/91", {Down, Enter}, "Wed 10/02/91", "Ben Hur"},
      {"10/01/91", {Down, Enter}, "Fri 10-04-91", "Gus Grissom"},
      {"10/02/91", {Enter}, "Wed 10/02/91", "Al Bundy"},
      {"10/02/91", {Esc}, "Wed 10/02/91", "Al Bundy"},
  };
  for (const Case& c : cases) {
    kit::ScriptTerminal t;
    t.key(F2);
    for (kit::Key k : c.keys) t.key(k);
    t.mark("shown").key(Esc);
    runIn(bbs.dir, {c.date}, t);
    EXPECT_NE(row(t.at("shown"), 1).find(c.dateShown), std::string::npos)
        << c.date << row(t.at("shown"), 1);
    EXPECT_NE(row(t.at("shown"), 5).find(c.firstName), std::string::npos) << row(t.at("shown"), 5);
  }
  kit::ScriptTerminal t;
  t.mark("before").key(F2).key(End).key(Enter).mark("empty").key(Space).mark("menu").key(Esc);
  t.mark("after").key(Esc);
  runIn(bbs.dir, {"10/02/91"}, t);
  EXPECT_NE(t.at("empty").text().find("No Activity found in log"), std::string::npos);
  EXPECT_NE(t.at("empty").text().find("[ Press any key ]"), std::string::npos);
  EXPECT_NE(t.at("menu").text().find("[ Pick log ]"), std::string::npos);
  for (int r2 = 0; r2 <= 20; ++r2) EXPECT_EQ(row(t.at("after"), r2), row(t.at("before"), r2));
}

// A chosen log that cannot be opened: "Not found" with its path, the menu again on it, and
// the view shown before kept, even the all-nodes view, which has no log of its own to go
// back to. Built directly, since KORALOG.CFG never names a missing file once read.
TEST(ViewerNodeLogsTest, MissingLogKeepsTheViewShown) {
  ThreeNodes bbs;
  for (bool allNodes : {false, true}) {
    kit::ScriptTerminal t;
    t.key(End).key(Enter).mark("notFound").key(Space).mark("menu").key(Esc);
    kit::Kit k(t);
    ASSERT_TRUE(k.kitInit());
    Program p(k);
    ASSERT_TRUE(reserveSlots(p.core.table));
    NodeLogTable& nodes = p.core.nodes;
    nodes.nodeLogs = {bbs.dir.file("N1.LOG"), bbs.dir.file("N2.LOG"), bbs.dir.file("GONE.LOG")};
    nodes.nodeLogCount = 3;
    nodes.longestLogPath = nodes.nodeLogs[2].size();
    buildKeyTables(p);
    p.viewer.logPath = nodes.nodeLogs[0];
    p.core.log.logFile = openLogShared(p.viewer.logPath);
    ASSERT_EQ(locateStartDay(p.core, "10/02/91"), StartDay::Found);
    loadDay(p.core, 0);
    if (allNodes) readEveryNode(p, ListKind::Day);
    const std::size_t count = p.core.table.count;
    changeLog(p);
    EXPECT_NE(row(t.at("notFound"), 10).find("Not found"), std::string::npos);
    EXPECT_NE(row(t.at("notFound"), 11).find(nodes.nodeLogs[2]), std::string::npos);
    EXPECT_NE(row(t.at("menu"), 12).find("GONE.LOG"), std::string::npos);
    EXPECT_EQ(p.view.allNodes, allNodes);
    EXPECT_EQ(nodes.logIndex, allNodes ? kAllNodesIndex : 0);
    EXPECT_EQ(p.core.table.count, count);
    EXPECT_NE(p.core.log.logFile, nullptr);
    k.kitEnd();
  }
}

}  // namespace
}  // namespace koralog::testing
