// Day loading: the list lines, the local-call filter, the totals, the slot limit, the day
// offsets (also beyond 4 GiB) and the start-up positioning on the day to show.
#include "log/day_load.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "log/day_locate.h"
#include "log_fixture.h"
#include "recording_notices.h"

namespace koralog {
namespace {

using namespace koralog::testing;

// Ten calls on 01-02-00 (three are local and drops its carrier as a new user), then
// one call on 01-03-00.
std::vector<std::string> tenCallDay() {
  std::vector<std::string> lines{header("01-01-00", "23:50", "OLD CALLER"),
                                 "   CALLER Off at 10:40"};
  for (int i = 0; i < 10; ++i) {
    bool local = i % 3 == 1;
    std::string time = "10:00";
    time[1] = static_cast<char>('0' + i);
    lines.push_back(
        header("01-02-00", time, "CALLER " + std::string(1, 'A' + i), local ? "Local" : "2400"));
    lines.push_back("     Message Left: to SYSOP");
    if (local) {
      lines.push_back("     Registration Information Saved");
      lines.push_back("     Carrier Lost");
    }
    lines.push_back("     CALLER Off at 10:40");
  }
  lines.push_back(header("01-03-00", "08:00", "NEXT DAY"));
  lines.push_back("     CALLER Off at 10:40");
  return lines;
}

struct DayLog {
  TempDir dir;
  std::vector<std::string> lines;
  std::vector<HeaderAt> headers;
  LogCore core;
  RecordingNotices notices;

  explicit DayLog(std::vector<std::string> logLines, std::size_t slotBudget = kMostSlots)
      : lines(std::move(logLines)), headers(headersOf(lines, true)) {
    writeFile(dir.file("CALLER"), joinLines(lines, true));
    openCore(core, dir.file("CALLER"));
    // A small budget is refused as too few to run, yet gives its slots.
    EXPECT_EQ(reserveSlots(core.table, slotBudget), slotBudget >= 432);
    core.notices = &notices;
  }
  // Positions on the date as start-up does and loads it from startIndex.
  std::size_t load(const std::string& date, std::size_t startIndex = 0,
                   TotalsAtStart totals = TotalsAtStart::Zero) {
    setTarget(core, date);
    core.log.logFile->rewind();
    EXPECT_EQ(findDate(core.log, core.parse), DateSearch::Found);
    return loadDay(core, startIndex, totals);
  }
};

TEST(DayLoadTest, LocalCallsHiddenOrShown) {
  struct Case {
    bool showLocal;
    std::size_t count;
  } cases[] = {{false, 7}, {true, 10}};
  for (const Case& c : cases) {
    DayLog log(tenCallDay());
    log.core.log.showLocalCalls = c.showLocal;
    log.core.sortChoice = 4;
    ASSERT_EQ(log.load("01-02-00"), c.count);
    const DayTotals& t = log.core.totals;
    EXPECT_EQ(log.core.table.count, c.count);
    EXPECT_EQ(static_cast<std::size_t>(t.calls), c.count);
    EXPECT_EQ(static_cast<std::size_t>(t.messages), c.count);
    EXPECT_EQ(t.newUsers, 3);  // hidden local calls still count
    EXPECT_EQ(t.carrierDrops, 3);
    EXPECT_EQ(log.core.sortChoice, 1);
    EXPECT_EQ(log.core.log.dayStartOffset, log.headers[1].start);
    EXPECT_EQ(log.core.log.dayEndOffset, log.headers[11].start);
    EXPECT_EQ(log.core.log.node0DayEndOffset, log.headers[11].start);
    EXPECT_EQ(log.core.table.slots[1]->logOffset,
              log.headers[c.showLocal ? 2 : 3].start);  // the hidden call's slot is reused
  }
}

TEST(DayLoadTest, ListLineFormat) {
  DayLog log({header("01-02-00", "10:22", "JOHN DOE"), "     CALLER Off at 10:40",
              header("01-02-00", "11:00", "JANE ROE", "Local"), "10:25 (D) A.ZIP Completed",
              "10:26 (D) B.ZIP Completed", "10:27 (U) C.ZIP Completed", "     Message Left: 1",
              "     Message Left: 2", "     Comment Left: 3", "     Operator paged for CHAT",
              std::string("     Security:").append(9, ' ') + "100",
              "                    45 Minutes Used:"});
  for (int i = 0; i < 10; ++i) log.lines.push_back("     Questionnaire " + std::to_string(i));
  log.lines.push_back("     CALLER Off at 10:40");
  writeFile(log.dir.file("CALLER"), joinLines(log.lines, true));
  log.core.log.currentNode = 2;
  ASSERT_EQ(log.load("01-02-00"), 2u);
  EXPECT_STREQ(log.core.table.slots[0]->text,
               "John Doe             2400 10:22  Unk     -   -  -     -  -     -     3      ");
  EXPECT_STREQ(log.core.table.slots[1]->text,
               "Jane Roe            LOCAL 11:00  100    45   2  1     3  1    10     3      ");
  EXPECT_EQ(log.core.table.slots[1]->node, 2u);
}

TEST(DayLoadTest, OverlongLineStaysInItsSlot) {
  // Four-digit counts, five-digit minutes and five flag marks outgrow the 86-byte slot.
  std::vector<std::string> lines{header("01-02-00", "10:22", "JOHN DOE", "123456")};
  for (int i = 0; i < 1000; ++i) {
    lines.push_back("10:25 (D) Completed, Free download: Operator CHAT Question");
    lines.push_back("10:25 (U) Completed");
  }
  lines.push_back(std::string("     Minutes Used:").append(2, ' ') + "99999");
  lines.push_back("     JOHN Off at 11:00");
  DayLog log(lines);
  for (char letter : std::string("VWXYZ")) {
    FlagDef def;
    def.letter = letter;
    std::snprintf(def.phrase, sizeof def.phrase, "COMPLETED");
    log.core.flags.flagDefs.push_back(def);
  }
  log.core.log.currentNode = 98;
  ASSERT_EQ(log.load("01-02-00"), 1u);
  EXPECT_EQ(std::strlen(log.core.table.slots[0]->text), sizeof(CallRecord::text) - 1);
  EXPECT_EQ(log.core.totals.downloads, 2000);
  EXPECT_EQ(log.core.totals.minutes, INT16_MAX);
}

TEST(DayLoadTest, SlotLimitStopsTheLoad) {
  std::vector<std::string> lines;
  for (int i = 0; i < 15; ++i) {
    lines.push_back(header("01-02-00", "10:" + std::to_string(10 + i), "CALLER NUMBER"));
    lines.push_back("     CALLER Off at 10:40");
  }
  DayLog log(lines, 300);  // 20 slots kept, lastSlot 19
  ASSERT_EQ(log.core.table.lastSlot, 19u);
  EXPECT_EQ(log.load("01-02-00"), 10u);
  EXPECT_EQ(log.notices.slotsOut, 1);
  EXPECT_TRUE(log.core.table.cutShort);

  log.core.notices = nullptr;  // no one to tell: silent, but the table knows
  log.core.table.cutShort = false;
  EXPECT_EQ(log.load("01-02-00"), 10u);
  EXPECT_TRUE(log.core.table.cutShort);
  // A load behind records keeps the cut; a whole load from slot 0 clears it.
  EXPECT_EQ(log.load("01-02-00", 10), 11u);
  EXPECT_TRUE(log.core.table.cutShort);
  lines.resize(6);
  DayLog shortDay(lines, 300);
  shortDay.core.table.cutShort = true;
  EXPECT_EQ(shortDay.load("01-02-00"), 3u);
  EXPECT_FALSE(shortDay.core.table.cutShort);
}

TEST(DayLoadTest, AppendsBehindStartIndex) {
  DayLog log(tenCallDay());
  for (int i = 0; i < 5; ++i) {
    std::snprintf(log.core.table.slots[i]->text, sizeof(CallRecord::text), "kept %d", i);
    log.core.table.slots[i]->logOffset = 1000 + i;
  }
  log.core.totals.calls = 42;
  log.core.totals.carrierDrops = 1;
  ASSERT_EQ(log.load("01-02-00", 5), 15u);
  EXPECT_STREQ(log.core.table.slots[4]->text, "kept 4");
  EXPECT_EQ(log.core.totals.calls, 52);
  EXPECT_EQ(log.core.totals.carrierDrops, 4);
  EXPECT_EQ(log.core.log.dayStartOffset, 1000);
}

// A load from slot 0 that keeps the totals adds to them (the all-nodes view, when an earlier
// node listed no call but counted its hidden calls' new users and carrier drops).
TEST(DayLoadTest, LoadFromSlotZeroCanKeepTheTotals) {
  DayLog log(tenCallDay());
  log.core.totals.newUsers = 2;
  log.core.totals.carrierDrops = 5;
  log.core.totals.calls = 1;
  ASSERT_EQ(log.load("01-02-00", 0, TotalsAtStart::Keep), 10u);
  EXPECT_EQ(log.core.totals.calls, 11);
  EXPECT_EQ(log.core.totals.newUsers, 5);
  EXPECT_EQ(log.core.totals.carrierDrops, 8);
  ASSERT_EQ(log.load("01-02-00"), 10u);
  EXPECT_EQ(log.core.totals.calls, 10) << "the default zeroes them";
}

// A log that could not be opened is never read: every operation on it gives up at once.
TEST(DayLoadTest, NoLogOpen) {
  DayLog log(tenCallDay());
  log.load("01-02-00");
  log.core.log.logFile.reset();
  FileOffset dayEnd = log.core.log.dayEndOffset;
  EXPECT_EQ(findDate(log.core.log, log.core.parse), DateSearch::NoLog);
  EXPECT_FALSE(syncToNextHeader(log.core.log, log.core.parse));
  EXPECT_FALSE(stepBackToPreviousCall(log.core.log, log.core.parse));
  EXPECT_FALSE(findFirstDate(log.core.log, log.core.parse));
  findLastDate(log.core.log, log.core.parse);
  EXPECT_EQ(locateStartDay(log.core, ""), StartDay::NoCalls);
  EXPECT_EQ(loadDay(log.core, 4), 4u);
  EXPECT_EQ(log.core.table.count, 4u);
  EXPECT_EQ(log.core.totals.calls, 10) << "a load behind records leaves the totals";
  EXPECT_EQ(loadDay(log.core, 0), 0u);
  EXPECT_EQ(log.core.totals.calls, 0);
  EXPECT_EQ(log.core.log.dayEndOffset, dayEnd);
}

TEST(DayLoadTest, LoadEnds) {
  // The last call of the log is the day's only call.
  DayLog last(tenCallDay());
  EXPECT_EQ(last.load("01-03-00"), 1u);
  // A header of another day at entry: nothing is loaded and the totals are zeroed.
  DayLog other(tenCallDay());
  other.core.totals.calls = 9;
  setTarget(other.core, "01-02-00");
  other.core.log.logFile->rewind();
  syncToNextHeader(other.core.log, other.core.parse);  // the 01-01-00 header
  EXPECT_EQ(loadDay(other.core, 0), 0u);
  EXPECT_EQ(other.core.totals.calls, 0);
  EXPECT_EQ(other.core.log.dayEndOffset, other.headers[0].start);
}

TEST(ReserveSlotsTest, BudgetDecides) {
  struct Case {
    std::size_t budget;
    bool enough;
    std::size_t lastSlot;
  } cases[] = {{kMostSlots, true, 32486}, {40000, true, 32486}, {9000, true, 8719},
               {2800, true, 2519},        {432, true, 151},     {431, false, 150},
               {281, false, 0},           {100, false, 0}};
  for (const Case& c : cases) {
    CallTable table;
    EXPECT_EQ(reserveSlots(table, c.budget), c.enough) << c.budget;
    EXPECT_EQ(table.lastSlot, c.lastSlot) << c.budget;
    if (c.enough) {
      EXPECT_EQ(table.slots.size(), c.lastSlot + 1);
    }
  }
}

TEST(LocateStartDayTest, WantedDayOrLastDay) {
  struct Case {
    const char* word;
    StartDay result;
    const char* target;
    std::size_t header;
  } cases[] = {
      {"", StartDay::Found, "01-03-00", 11},
      {"01/02/00", StartDay::Found, "01/02/00", 1},
      {"01-01-00", StartDay::Found, "01-01-00", 0},
      {"01/05/00", StartDay::FellBackToLastDate, "01-03-00", 11},
      {"12/31/99", StartDay::FellBackToLastDate, "01-03-00", 11},
      {"01/02/000", StartDay::FellBackToLastDate, "01-03-00", 11},
  };
  for (const Case& c : cases) {
    for (std::int32_t maxBack : {8192, 64}) {
      DayLog log(tenCallDay());
      log.core.log.jumps.maxBack = maxBack;
      EXPECT_EQ(locateStartDay(log.core, c.word), c.result) << c.word;
      EXPECT_STREQ(log.core.log.targetDate, c.target) << c.word;
      EXPECT_STREQ(log.core.log.firstLogDate, "01-01-00");
      EXPECT_STREQ(log.core.log.lastLogDate, "01-03-00");
      EXPECT_EQ(log.core.log.dayStartOffset, log.headers[c.header].start) << c.word;
    }
  }
  DayLog empty({"no calls yet"});
  EXPECT_EQ(locateStartDay(empty.core, ""), StartDay::NoCalls);
}

// The list line agrees with the printf format it stands for, on values of every width
// (wider than their columns too), with the cut to the record and the "-" for each lone 0.
TEST(DayLoadTest, ListLineMatchesItsFormat) {
  std::mt19937 random(7);
  auto pick = [&](std::initializer_list<const char*> texts) {
    return *(texts.begin() + random() % texts.size());
  };
  auto count = [&] {
    static const std::int16_t values[] = {0, 0, 1, 9, 10, 99, 100, 999, 12345, INT16_MAX};
    return values[random() % std::size(values)];
  };
  for (int i = 0; i < 2000; ++i) {
    ParseState parse;
    std::snprintf(parse.callName, sizeof parse.callName, "%s",
                  pick({"", "A", "JOHN 0 DOE", "EIGHTEEN CHARS NAM", "TWENTY CHARACTERS NA"}));
    std::snprintf(parse.callSpeed, sizeof parse.callSpeed, "%s",
                  pick({"", "0", "2400", "LOCAL", "115200"}));
    std::snprintf(parse.callTime, sizeof parse.callTime, "%s", pick({"", "0", "10:22"}));
    std::snprintf(parse.callSecurity, sizeof parse.callSecurity, "%s",
                  pick({"", "0", "Unk", "10"}));
    std::snprintf(parse.callFlags, sizeof parse.callFlags, "%s", pick({"", "0", "AB", "ABCD*"}));
    parse.callMinutes = count();
    parse.callDownloads = count();
    parse.callUploads = count();
    parse.callMessages = count();
    parse.callPages = count();
    parse.callQuestionnaires = count();
    std::size_t node = random() % 4 == 0 ? 99998 : random() % 1000;  // some wider than 3

    CallRecord expected{};
    int written =
        std::snprintf(expected.text, sizeof expected.text,
                      "%-18s %6s %5s %4s  %4d  %2d %2d %5d %2d    %2d   %3zu   %-3s",
                      parse.callName, parse.callSpeed, parse.callTime, parse.callSecurity,
                      parse.callMinutes, parse.callDownloads, parse.callUploads, parse.callMessages,
                      parse.callPages, parse.callQuestionnaires, node + 1, parse.callFlags);
    ASSERT_GT(written, 0);
    for (char* zero = std::strstr(expected.text, " 0 "); zero != nullptr;
         zero = std::strstr(zero, " 0 "))
      zero[1] = '-';

    CallRecord record{};
    formatDayLine(record, parse, node);
    ASSERT_STREQ(record.text, expected.text);
  }
}

// Offsets are 64-bit on every system, 32-bit ones included: a day stored after a hole of
// 4.5 GiB (past what 32 bits hold, signed or not) loads with its true offsets.
TEST(DayLoadTest, OffsetsBeyondFourGiB) {
  TempDir dir;
  std::vector<std::string> lines{""};
  for (const char* date : {"05-01-00", "05-02-00"}) {
    for (int i = 0; i < 3; ++i) {
      lines.push_back(header(date, "1" + std::to_string(i) + ":00", "FAR CALLER"));
      lines.push_back("     CALLER Off at 10:40");
    }
  }
  const FileOffset hole = FileOffset{9} << 29;
  std::string bytes = joinLines(lines, true);
  int fd = ::open(dir.file("CALLER").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, hole), 0);
  ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), hole), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
  std::vector<HeaderAt> headers = headersOf(lines, true);

  LogCore core;
  openCore(core, dir.file("CALLER"));
  ASSERT_TRUE(reserveSlots(core.table));
  setTarget(core, "05-02-00");
  core.log.logFile->seek(-100, SEEK_END);
  ASSERT_EQ(findDate(core.log, core.parse), DateSearch::Found);
  EXPECT_EQ(core.parse.lineOffset, hole + headers[3].start);
  ASSERT_EQ(loadDay(core, 0), 3u);
  EXPECT_EQ(core.log.dayStartOffset, hole + headers[3].start);
  EXPECT_EQ(core.table.slots[2]->logOffset, hole + headers[5].start);
}

}  // namespace
}  // namespace koralog
