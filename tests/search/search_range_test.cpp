// The search drivers on small logs written for each case: where a search starts in each
// log, what the table and the observer get, the table's limit, the stop by time, and the
// order of the hits from several node logs.
#include "search/search_range.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "log/log_fixture.h"
#include "search/search_texts.h"
#include "search_fixture.h"

namespace koralog {
namespace {

using namespace koralog::testing;

constexpr SearchPacing kAskEveryRead{std::chrono::milliseconds(0)};

std::string call(const std::string& date, const std::string& time, const std::string& name,
                 const std::string& body = "      Message Left: to SYSOP") {
  return header(date, time, name) + "\n" + body + "\n      " + name + " Off at normal logoff\n";
}

// Writes the logs and a core whose node-log table names them; node 0's log is open.
struct NodeLogs {
  explicit NodeLogs(const std::vector<std::string>& logs, std::size_t slots = kMostSlots) {
    for (std::size_t i = 0; i < logs.size(); ++i) {
      std::string path = dir.file("NODE" + std::to_string(i + 1) + ".LOG");
      writeFile(path, logs[i]);
      core.nodes.nodeLogs.push_back(path);
    }
    core.nodes.nodeLogCount = logs.size();
    openSearchCore(core, core.nodes.nodeLogs[0], slots);
  }
  TempDir dir;
  LogCore core;
};

// Node 2 has no call on the beginning date but later ones: it is searched from its first
// call after that date. Node 3's calls all lie before it, and its last line holds the text:
// it is passed over. Node 4 cannot be opened.
TEST(SearchRangeTest, AllNodesStartWhereEachLogHasCallsInTheRange) {
  NodeLogs n({call("01-05-00", "10:00", "ANN LEE", "      a KEY line"),
              call("01-02-00", "09:00", "BOB KEY") + call("01-07-00", "08:00", "BOB KEY"),
              call("01-01-00", "11:00", "CY KEY", "      KEY")});
  n.core.nodes.nodeLogs.push_back(n.dir.file("MISSING.LOG"));
  n.core.nodes.nodeLogCount = 4;
  n.core.log.currentNode = 2;
  setTarget(n.core, "07-04-99");
  RecordingObserver seen;
  ScanResult r = searchAllLogs(n.core, {SearchKind::String, "key", "01/04/00", "01/31/00"}, seen);
  EXPECT_EQ(r.end, ScanEnd::Done);
  EXPECT_EQ(seen.logs, (std::vector<std::string>{"0 " + n.core.nodes.nodeLogs[0],
                                                 "1 " + n.core.nodes.nodeLogs[1]}));
  EXPECT_EQ(tableTexts(n.core),
            (std::vector<std::string>{
                "01-05-00 10:00 ANN LEE         1 A KEY LINE                                   ",
                "01-07-00 08:00 BOB KEY         2 01-07-00 (08:00)  BOB KEY (2400)             ",
                "01-07-00 08:00 BOB KEY         2 BOB KEY OFF AT NORMAL LOGOFF                 "}));
  EXPECT_EQ(n.core.sortChoice, 3);
  EXPECT_EQ(n.core.log.currentNode, 2u) << "the node in use before";
  EXPECT_EQ(n.core.nodes.savedNode, 2u);
  EXPECT_STREQ(n.core.log.targetDate, "07-04-99");
}

// Hits of several logs over several years come in the order of their full dates, then
// their times: 1993's before 1994's, whatever their months, and a minute's hits in node order.
TEST(SearchRangeTest, AllNodesHitsInDateOrderAcrossYears) {
  NodeLogs n({call("03-01-93", "10:00", "JOHN KEY") + call("02-01-94", "09:00", "JOHN KEY"),
              call("12-31-93", "23:00", "JOHN KEY") + call("02-01-94", "08:00", "JOHN KEY")});
  struct Case {
    SearchKind kind;
    std::vector<std::string> starts;  // each hit's first columns, in order
    std::size_t column;               // where they stand
  } cases[] = {
      {SearchKind::User,
       {"10:00 Mon 03-01", "23:00 Fri 12-31", "08:00 Tue 02-01", "09:00 Tue 02-01"},
       26},
      {SearchKind::String,
       {"03-01-93 10:00", "03-01-93 10:00", "12-31-93 23:00", "12-31-93 23:00", "02-01-94 08:00",
        "02-01-94 08:00", "02-01-94 09:00", "02-01-94 09:00"},
       0},
  };
  for (const Case& c : cases) {
    RecordingObserver seen;
    searchAllLogs(n.core,
                  {c.kind, c.kind == SearchKind::User ? "john key" : "key", "01/01/93", "12/31/94"},
                  seen);
    std::vector<std::string> starts;
    for (const std::string& text : tableTexts(n.core))
      starts.push_back(text.substr(c.column, c.starts[0].size()));
    EXPECT_EQ(starts, c.starts);
  }
}

// One log: a beginning date after the log's last call finds nothing, not even the text in
// the file's last line. A beginning date before the first call examines that call once,
// with its true offset, for both searches.
TEST(SearchRangeTest, OneLogFromBeforeAndAfterItsCalls) {
  std::string preamble = "=== Log started by KEY KING ===\n";
  NodeLogs n({preamble + call("12-31-99", "23:00", "KEY KING") + "   KEY after the call\n"});
  RecordingObserver after;
  ScanResult none =
      searchOneLog(n.core, {SearchKind::String, "KEY", "01/01/00", "12/31/00"}, after);
  EXPECT_EQ(none.count, 0u);
  EXPECT_EQ(n.core.table.count, 0u);
  EXPECT_TRUE(after.result.dates.empty());
  for (SearchKind kind : {SearchKind::String, SearchKind::User}) {
    RecordingObserver seen;
    ScanResult r = searchOneLog(n.core, {kind, "key king", "01/01/80", "12/31/79"}, seen);
    std::size_t want = kind == SearchKind::String ? 2 : 1;  // the header and the end line
    ASSERT_EQ(r.count, want);
    for (std::size_t i = 0; i < want; ++i)
      EXPECT_EQ(n.core.table.slots[i]->logOffset, static_cast<FileOffset>(preamble.size()));
    EXPECT_EQ(seen.result.dates, std::vector<std::string>{"12-31-99"});
  }
  EXPECT_EQ(
      n.core.table.slots[0]->text,
      std::string("Key King             2400 23:00 Fri 12-31   0  0  0     1   1 Unk            "));
  EXPECT_EQ(n.core.totals.calls, 1);
  EXPECT_EQ(n.core.totals.messages, 1);
}

// Each line holding the text is a record of its own, all tied to the call's header; the
// window shows 67 characters of the line, the record 44.
TEST(SearchRangeTest, StringHitsOfOneCall) {
  std::string body = "      chat with sysop " + std::string(70, 'x') + " Chat end";
  NodeLogs n({"pre\n" + call("03-01-94", "10:00", "AL CHATTY", body)});
  RecordingObserver seen;
  ScanResult r = searchOneLog(n.core, {SearchKind::String, "chat  ", "03/01/94", "03/01/94"}, seen);
  ASSERT_EQ(r.count, 3u);
  for (const RefHit& hit : seen.result.hits) EXPECT_EQ(hit.offset, 4);
  EXPECT_EQ(seen.result.hits[1].shown, "CHAT WITH SYSOP " + std::string(51, 'X') + " ");
  EXPECT_EQ(seen.result.hits[1].text,
            "03-01-94 10:00 AL CHATTY       1 CHAT WITH SYSOP " + std::string(28, 'X') + " ");
  RecordingObserver blank;
  EXPECT_EQ(
      searchOneLog(n.core, {SearchKind::String, "  chat", "03/01/94", "03/01/94"}, blank).count, 1u)
      << "leading blanks are part of the text";
  EXPECT_EQ(searchFieldText("  a b \t "), "  A B");
}

// A hit far behind its call's header (a call longer than a read of the scan, after a call
// of the same date) is still tied to that header; a user hit whose call ends far on goes on
// after that call.
TEST(SearchRangeTest, CallsLongerThanAScanRead) {
  std::string filler;
  for (int i = 0; i < 12000; ++i) filler += "      Message Left: to SYSOP about nothing\n";
  std::string before = call("05-05-95", "09:00", "SHORT CALLER");
  std::string first = header("05-05-95", "10:00", "LONG CALLER") + "\n" + filler +
                      "      found NEEDLE here\n      LONG Off at normal logoff\n";
  NodeLogs n({before + first + call("05-05-95", "11:00", "LONG CALLER", "      NEEDLE")});
  RecordingObserver text;
  searchOneLog(n.core, {SearchKind::String, "needle", "05/05/95", "05/05/95"}, text);
  ASSERT_EQ(text.result.hits.size(), 2u);
  EXPECT_EQ(text.result.hits[0].offset, static_cast<FileOffset>(before.size()));
  EXPECT_EQ(text.result.hits[1].offset, static_cast<FileOffset>(before.size() + first.size()));
  RecordingObserver user;
  searchOneLog(n.core, {SearchKind::User, "LONG CALLER", "05/05/95", "05/05/95"}, user);
  ASSERT_EQ(user.result.hits.size(), 2u);
  EXPECT_EQ(n.core.totals.calls, 2);
  EXPECT_EQ(n.core.totals.messages, 12000);
}

// The table's limit: the count stops at lastSlot - 9 and the observer is told once; over
// all node logs the logs after it are not searched.
TEST(SearchRangeTest, TableFull) {
  std::string log;
  for (int i = 0; i < 400; ++i) log += call("06-01-96", "12:00", "SAM SAME");
  NodeLogs n({log, log}, 432);
  ASSERT_EQ(n.core.table.lastSlot, 151u);
  for (SearchKind kind : {SearchKind::User, SearchKind::String}) {
    RecordingObserver seen;
    ScanResult r = searchAllLogs(n.core, {kind, "sam same", "01/01/96", "12/31/96"}, seen);
    EXPECT_EQ(r.end, ScanEnd::TableFull);
    EXPECT_EQ(r.count, 142u);
    EXPECT_EQ(n.core.table.count, 142u);
    EXPECT_EQ(seen.full, 1);
    EXPECT_EQ(seen.logs.size(), 1u);
  }
}

// A first log that leaves the table with exactly the room of the limit (141 hits, 10 slots
// short of lastSlot) does not end the search: the next log is searched, and a hit there
// stops it as the table full, while a log without one leaves the search complete.
TEST(SearchRangeTest, NextLogSearchedUntilTheTableIsFull) {
  std::string first;
  for (int i = 0; i < 141; ++i) first += call("06-01-96", "12:00", "SAM SAME");
  struct Case {
    std::string second;
    ScanEnd end;
    std::size_t count;
    int full;
  };
  const Case cases[] = {
      {call("06-02-96", "12:00", "SAM SAME"), ScanEnd::TableFull, 142, 1},
      {call("06-02-96", "12:00", "PAT OTHER"), ScanEnd::Done, 141, 0},
  };
  for (const Case& c : cases) {
    NodeLogs n({first, c.second}, 432);
    ASSERT_EQ(n.core.table.lastSlot, 151u);
    RecordingObserver seen;
    ScanResult r =
        searchAllLogs(n.core, {SearchKind::User, "sam same", "01/01/96", "12/31/96"}, seen);
    EXPECT_EQ(r.end, c.end) << c.count;
    EXPECT_EQ(n.core.table.count, c.count);
    EXPECT_EQ(seen.full, c.full) << c.count;
    EXPECT_EQ(seen.logs.size(), 2u) << "the second log was searched";
  }
}

// The scan asks stopWanted by time, not per line: once at its start with a long pause,
// after every read with none. A stop leaves the table's count alone.
TEST(SearchRangeTest, StopWantedByTime) {
  std::string log;
  for (int i = 0; i < 12000; ++i) log += call(dayDate(7, 1 + i / 1000, 1997), "12:00", "PAT");
  NodeLogs n({log});
  ASSERT_GT(log.size(), 3u * 256 * 1024);
  RecordingObserver slow;
  searchOneLog(n.core, {SearchKind::String, "nowhere", "01/01/97", "12/31/97"}, slow,
               SearchPacing{std::chrono::hours(1)});
  EXPECT_EQ(slow.asked, 1);
  RecordingObserver eager;
  searchOneLog(n.core, {SearchKind::User, "NOBODY", "01/01/97", "12/31/97"}, eager, kAskEveryRead);
  EXPECT_GE(eager.asked, 3);
  n.core.table.count = 7;
  RecordingObserver stopper;
  stopper.stopOnAsk = 2;
  ScanResult r = searchOneLog(n.core, {SearchKind::String, "nowhere", "01/01/97", "12/31/97"},
                              stopper, kAskEveryRead);
  EXPECT_EQ(r.end, ScanEnd::Stopped);
  EXPECT_EQ(n.core.table.count, 7u);
  EXPECT_EQ(stopper.asked, 2);
}

TEST(SearchRangeTest, ScanTitles) {
  EXPECT_EQ(search_text::scanTitle("01-02-00"), "[Scanning 01-02-00]");
  EXPECT_EQ(search_text::allNodesScanTitle("C:\\BBS\\NODE1.LOG", "01-02-00"),
            "[ Reading: C:\\BBS\\NODE1.LOG Date: 01-02-00 ]");
  EXPECT_EQ(search_text::allNodesScanTitle(std::string(60, 'P'), "01-02-00").size(), 60u);
}

}  // namespace
}  // namespace koralog
