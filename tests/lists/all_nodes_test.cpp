// The all-nodes view on small node logs: the merge by time of each list, the nodes skipped,
// the totals of every node, the slot limit, and the state the log core is left in.
#include "lists/all_nodes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "log/day_load.h"
#include "log/log_fixture.h"
#include "recording_notices.h"

namespace koralog {
namespace {

using namespace koralog::testing;

struct RecordingProgress : AllNodesProgress {
  std::vector<std::size_t> nodes;
  int sorted = 0;
  void readingNode(std::size_t nodeNumber) override { nodes.push_back(nodeNumber); }
  void sorting() override { ++sorted; }
};

// A call: its header, its body and the log-off line of its caller.
std::vector<std::string> call(const std::string& headerLine, std::vector<std::string> body = {}) {
  std::vector<std::string> lines{headerLine};
  lines.insert(lines.end(), body.begin(), body.end());
  std::string name = headerLine.substr(18);
  lines.push_back("      " + name.substr(0, name.find(' ')) + " Off at normal logoff");
  return lines;
}

// Node logs in a temporary directory, named in the node-log table in the order given; a log
// given as nullptr is named but never written (it cannot be opened).
struct NodeBbs {
  explicit NodeBbs(const std::vector<const std::vector<std::string>*>& logs,
                   std::size_t slotBudget = kMostSlots) {
    for (std::size_t i = 0; i < logs.size(); ++i) {
      std::string path = dir.file("NODE" + std::to_string(i + 1) + ".LOG");
      if (logs[i] != nullptr) writeFile(path, joinLines(*logs[i], true));
      core.nodes.nodeLogs.push_back(path);
    }
    core.nodes.nodeLogCount = logs.size();
    core.log.jumps = JumpSizes{256, 64, 64};
    EXPECT_EQ(reserveSlots(core.table, slotBudget), true);
    core.notices = &notices;
  }

  std::size_t read(const std::string& date, ListKind kind, std::size_t node = 0) {
    setTarget(core, date);
    core.log.currentNode = node;
    return readAllNodes(core, kind, &progress);
  }

  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < core.table.count; ++i) out.emplace_back(core.table.slots[i]->text);
    return out;
  }
  // The name and node of each record, as "Name:node number".
  std::vector<std::string> namesAndNodes() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < core.table.count; ++i) {
      std::string name(core.table.slots[i]->text, 18);
      out.push_back(name.substr(0, name.find_last_not_of(' ') + 1) + ":" +
                    std::to_string(core.table.slots[i]->node + 1));
    }
    return out;
  }

  TempDir dir;
  LogCore core;
  RecordingNotices notices;
  RecordingProgress progress;
};

void append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
  to.insert(to.end(), lines.begin(), lines.end());
}

// Node 1 has only local calls on 10-01-91, one of a new user who dropped carrier; node 2 has
// no call that day; node 3 three calls; node 4's log is missing.
struct DayFixture {
  std::vector<std::string> node1, node2, node3;
  DayFixture() {
    append(node1, call(header("09-30-91", "23:00", "OLD CALLER")));
    append(node1, call(header("10-01-91", "09:00", "SYSOP", "Local"),
                       {"      Registration Information Saved", "      Carrier Lost"}));
    append(node1, call(header("10-01-91", "12:00", "SYSOP", "Local")));
    append(node2, call(header("09-30-91", "10:00", "MARY SMITH")));
    append(node2, call(header("10-02-91", "10:00", "MARY SMITH")));
    append(node3, call(header("10-01-91", "08:00", "JOHN DOE")));
    append(node3, call(header("10-01-91", "12:00", "JOHN DOE"), {"      Carrier Lost"}));
    append(node3, call(header("10-01-91", "13:00", "JOHN DOE")));
    append(node3, call(header("10-02-91", "08:00", "JOHN DOE")));
  }
};

TEST(AllNodesTest, DayListOfEveryNodeInTimeOrder) {
  DayFixture f;
  NodeBbs bbs({&f.node1, &f.node2, &f.node3, nullptr});
  bbs.core.sortChoice = 4;
  ASSERT_EQ(bbs.read("10-01-91", ListKind::Day, 2), 5u);
  // Equal times keep node order: node 1's 12:00 call before node 3's.
  EXPECT_EQ(bbs.namesAndNodes(), (std::vector<std::string>{"John Doe:3", "Sysop:1", "Sysop:1",
                                                           "John Doe:3", "John Doe:3"}));
  EXPECT_EQ(bbs.texts()[1].substr(26, 5), "09:00");
  EXPECT_EQ(bbs.texts()[1].substr(67, 3), "  1") << "the node column";
  EXPECT_EQ(bbs.progress.nodes, (std::vector<std::size_t>{1, 2, 3, 4}));
  EXPECT_EQ(bbs.progress.sorted, 1);
  EXPECT_EQ(bbs.core.totals.calls, 5);
  EXPECT_EQ(bbs.core.totals.carrierDrops, 2);
  EXPECT_FALSE(bbs.core.table.cutShort);

  // The log in use before is open again, the last node's missing log notwithstanding, with
  // its own day's offsets.
  std::vector<HeaderAt> headers = headersOf(f.node3, true);
  EXPECT_EQ(bbs.core.log.currentNode, 2u);
  EXPECT_EQ(bbs.core.nodes.savedNode, 2u);
  EXPECT_EQ(bbs.core.nodes.logIndex, kAllNodesIndex);
  EXPECT_EQ(bbs.core.sortChoice, 1);
  ASSERT_NE(bbs.core.log.logFile, nullptr);
  EXPECT_EQ(bbs.core.log.logFile->size(), static_cast<FileOffset>(joinLines(f.node3, true).size()));
  EXPECT_EQ(bbs.core.log.dayStartOffset, headers[0].start);
  EXPECT_EQ(bbs.core.log.dayEndOffset, headers[3].start);
  EXPECT_EQ(bbs.core.log.node0DayEndOffset,
            static_cast<FileOffset>(joinLines(f.node1, true).size()))
      << "node 1's day ends at the end of its log";
}

// Node 1 lists nothing when local calls are hidden, so node 3's part starts at slot 0: the
// new user and the carrier drop of node 1's hidden call still count.
TEST(AllNodesTest, TotalsOfEveryNodeWhenTheFirstListsNothing) {
  DayFixture f;
  NodeBbs bbs({&f.node1, &f.node2, &f.node3, nullptr});
  bbs.core.log.showLocalCalls = false;
  bbs.core.totals.calls = 99;
  ASSERT_EQ(bbs.read("10-01-91", ListKind::Day), 3u);
  EXPECT_EQ(bbs.core.totals.calls, 3);
  EXPECT_EQ(bbs.core.totals.newUsers, 1);
  EXPECT_EQ(bbs.core.totals.carrierDrops, 2);
  EXPECT_EQ(bbs.core.log.currentNode, 0u);
}

// Errors, downloads, uploads and new users of two nodes, each merged by its own time column;
// an "=" line takes the time of the call before it in its own log.
TEST(AllNodesTest, SpecialListsMergedByTheirTime) {
  std::vector<std::string> node1, node2;
  append(node1, call(header("10-01-91", "09:00", "JOHN DOE"),
                     {"      Password Failure", "      (D) ZED.ZIP 1 bytes Completed"}));
  node1.push_back("== after nine ==");
  append(node1, call(header("10-01-91", "10:00", "QUIET ONE")));
  node1.push_back("== after ten ==");
  append(node1, call(header("10-01-91", "14:00", "JOHN DOE"),
                     {"      Access Denied", "      (U) UP.ZIP 1 bytes Completed"}));
  append(node2, call(header("10-01-91", "08:00", "MARY SMITH"),
                     {"      Attempted to logon as SYSOP", "      (D) ABC.ZIP 1 bytes Completed"}));
  node2.push_back("== after eight ==");
  append(node2, call(header("10-01-91", "09:30", "NEW CALLER") + " NEW USER",
                     {"      From: SPRINGFIELD", "      (U) NEW.ZIP 1 bytes Completed"}));
  append(node2,
         call(header("10-01-91", "09:45", "NEW TWO"), {"      Registration Information Saved"}));
  NodeBbs bbs({&node1, &node2});
  struct Case {
    ListKind kind;
    std::vector<std::string> expected;  // name columns and node
    std::vector<std::string> times;     // the time column of each
  } cases[] = {
      {ListKind::Critical,
       {"MARY SMITH:2", "== after eight ==:2", "JOHN DOE:1", "== after nine ==:1",
        "== after ten ==:1", "JOHN DOE:1"},
       {}},
      {ListKind::Downloads, {"Mary Smith:2", "John Doe:1"}, {"08:00", "09:00"}},
      {ListKind::Uploads, {"New Caller:2", "John Doe:1"}, {"09:30", "14:00"}},
      {ListKind::NewUsers, {"New Caller:2", "New Two:2"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(headingFor(c.kind));
    bbs.core.totals.newUsers = 7;
    ASSERT_EQ(bbs.read("10-01-91", c.kind), c.expected.size());
    EXPECT_EQ(bbs.namesAndNodes(), c.expected);
    for (std::size_t i = 0; i < c.times.size(); ++i)
      EXPECT_EQ(bbs.texts()[i].substr(19, 5), c.times[i]);
    EXPECT_EQ(bbs.core.totals.newUsers, c.kind == ListKind::NewUsers ? 2 : 7);
  }
}

// The slots run out in node 2: it is told once, the list is cut short, node 3 is not read.
TEST(AllNodesTest, SlotLimitEndsTheReading) {
  std::vector<std::string> busy;
  for (int i = 0; i < 100; ++i) {
    char time[8];
    std::snprintf(time, sizeof time, "%02d:%02d", i / 60, i % 60);
    append(busy, call(header("10-01-91", time, "BUSY CALLER")));
  }
  NodeBbs bbs({&busy, &busy, &busy}, 432);  // lastSlot 151: at most 142 records
  ASSERT_EQ(bbs.read("10-01-91", ListKind::Day), 142u);
  EXPECT_EQ(bbs.notices.slotsOut, 1);
  EXPECT_TRUE(bbs.core.table.cutShort);
  EXPECT_EQ(bbs.progress.nodes, (std::vector<std::size_t>{1, 2}));
  ASSERT_EQ(bbs.read("10-01-91", ListKind::Critical), 0u);
  EXPECT_FALSE(bbs.core.table.cutShort) << "a list that fits is whole again";
}

// Without node logs the list is empty and the single log stays the one open.
TEST(AllNodesTest, NoNodeLogs) {
  DayFixture f;
  NodeBbs bbs(std::vector<const std::vector<std::string>*>{});
  std::string caller = bbs.dir.file("CALLER");
  writeFile(caller, joinLines(f.node3, true));
  bbs.core.nodes.nodeLogs.assign(1, caller);
  bbs.core.table.count = 3;
  EXPECT_EQ(bbs.read("10-01-91", ListKind::Day), 0u);
  EXPECT_EQ(bbs.core.table.count, 0u);
  EXPECT_TRUE(bbs.progress.nodes.empty());
  EXPECT_NE(bbs.core.log.logFile, nullptr);
  EXPECT_EQ(readAllNodes(bbs.core, ListKind::Uploads, nullptr), 0u) << "no progress to tell";
}

}  // namespace
}  // namespace koralog
