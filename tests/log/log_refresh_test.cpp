// The live log: calls appended after the log's end was read show up as a grown log or a new
// last date, which the day load then reaches; a log cut short is seen as truncated, another
// file under its name as replaced.
#include "log/log_refresh.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "log/day_load.h"
#include "log/day_locate.h"
#include "log/day_navigation.h"
#include "log_fixture.h"

namespace koralog {
namespace {

using namespace koralog::testing;

std::string callOf(const std::string& date, const std::string& time, const std::string& name) {
  return joinLines({header(date, time, name), "     Minutes Used:    10",
                    "     " + name + " Off at normal logoff"},
                   true);
}

void append(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

// Two days at start-up; the last one shown, as start-up leaves it.
struct LiveLog {
  TempDir dir;
  std::string path = dir.file("CALLER");
  LogCore core;

  explicit LiveLog(JumpSizes jumps = {}) {
    writeFile(path, callOf("10-01-91", "08:00", "ANN") + callOf("10-02-91", "09:00", "BOB"));
    openCore(core, path, jumps);
    EXPECT_TRUE(reserveSlots(core.table));
    EXPECT_EQ(locateStartDay(core, ""), StartDay::Found);
    loadDay(core, 0);
  }
  // Loads the last date as the day shown, from the start of the log.
  std::int16_t loadLastDate() {
    setTargetDate(core.log, core.log.lastLogDate);
    core.log.logFile->rewind();
    EXPECT_EQ(findDate(core.log, core.parse), DateSearch::Found);
    return loadDay(core, 0);
  }
};

TEST(LogRefreshTest, AppendedCallsAreSeen) {
  // A maxBack shorter than one call: the appended day is still found.
  for (JumpSizes jumps : {JumpSizes{}, JumpSizes{200, 100, 40}}) {
    LiveLog live(jumps);
    LogCore& core = live.core;
    EXPECT_EQ(refreshLastDate(core), LogRefresh::Unchanged);
    EXPECT_FALSE(logWasTruncated(core));

    append(live.path, callOf("10-02-91", "10:00", "CAROL"));
    FileOffset position = core.log.logFile->tell();
    std::string line = core.parse.lineBuffer;
    EXPECT_EQ(refreshLastDate(core), LogRefresh::Grew);
    EXPECT_STREQ(core.log.lastLogDate, "10-02-91");
    EXPECT_EQ(core.log.logFile->tell(), position) << "the stream is put back";
    EXPECT_EQ(core.parse.lineBuffer, line) << "the parse state is put back";
    EXPECT_EQ(live.loadLastDate(), 2);

    append(live.path, callOf("10-03-91", "07:00", "DAVE") + callOf("10-03-91", "08:00", "EVE"));
    EXPECT_EQ(refreshLastDate(core), LogRefresh::NewLastDate);
    EXPECT_STREQ(core.log.lastLogDate, "10-03-91");
    EXPECT_EQ(refreshLastDate(core), LogRefresh::Unchanged);
    EXPECT_EQ(live.loadLastDate(), 2);
    EXPECT_EQ(std::string(core.table.slots[1]->text).rfind("Eve ", 0), 0u);
    EXPECT_FALSE(logWasTruncated(core));
  }
}

// Cut below what was read, the log is truncated, and stays so while it is shorter; the last
// date is not touched. Reopened and positioned afresh, the new log's end is what counts.
TEST(LogRefreshTest, CutLogIsTruncated) {
  LiveLog live;
  LogCore& core = live.core;
  FileOffset size = core.log.logFile->size();
  std::filesystem::resize_file(live.path, static_cast<std::uintmax_t>(size - 1));
  EXPECT_TRUE(logWasTruncated(core));
  EXPECT_EQ(refreshLastDate(core), LogRefresh::Truncated);
  EXPECT_STREQ(core.log.lastLogDate, "10-02-91");

  writeFile(live.path, callOf("11-01-91", "08:00", "NEW"));
  EXPECT_TRUE(logWasTruncated(core)) << "a file written anew, shorter, through the open log";
  openCore(core, live.path);  // reopened and positioned afresh, as the caller does
  EXPECT_EQ(locateStartDay(core, ""), StartDay::Found);
  EXPECT_FALSE(logWasTruncated(core));
  EXPECT_STREQ(core.log.lastLogDate, "11-01-91");
}

// A log written anew under its name is another file: replaced whatever its size, once the
// caller has reopened it by path. logEndMoved sees every change of size or file.
TEST(LogRefreshTest, LogWrittenAnewUnderItsNameIsReplaced) {
  LiveLog live;
  LogCore& core = live.core;
  EXPECT_FALSE(logEndMoved(core));
  append(live.path, callOf("10-02-91", "10:00", "CAROL"));
  EXPECT_TRUE(logEndMoved(core));
  EXPECT_FALSE(logWasTruncated(core));
  EXPECT_EQ(refreshLastDate(core), LogRefresh::Grew);
  EXPECT_FALSE(logEndMoved(core));

  const std::string rotated = live.dir.file("CALLER.NEW");
  std::string bigger;
  for (int i = 0; i < 10; ++i) bigger += callOf("11-01-91", "08:00", "NEW");
  writeFile(rotated, bigger);
  std::filesystem::rename(rotated, live.path);
  EXPECT_FALSE(logEndMoved(core)) << "the open log is still the old file";
  core.log.logFile = LogReader::open(live.path);
  EXPECT_TRUE(logEndMoved(core));
  EXPECT_TRUE(logWasTruncated(core));
  EXPECT_EQ(refreshLastDate(core), LogRefresh::Replaced);
}

// The last day after the log was cut, and a log left with no call: empty table, no dates,
// and the next call written comes as a new last date.
TEST(LogRefreshTest, LastDayOfACutLog) {
  LiveLog live;
  LogCore& core = live.core;
  writeFile(live.path, callOf("11-01-91", "08:00", "NEW") + callOf("11-01-91", "09:00", "NEXT"));
  core.log.logFile = LogReader::open(live.path);
  EXPECT_EQ(loadLastDay(core), DayMove::Loaded);
  EXPECT_EQ(core.table.count, 2u);
  EXPECT_STREQ(core.log.firstLogDate, "11-01-91");
  EXPECT_STREQ(core.log.targetDate, "11-01-91");
  EXPECT_EQ(core.totals.calls, 2);

  writeFile(live.path, "=== Log started ===\r\n");
  core.log.logFile = LogReader::open(live.path);
  EXPECT_EQ(refreshLastDate(core), LogRefresh::Truncated);
  EXPECT_EQ(loadLastDay(core), DayMove::NotFound);
  EXPECT_EQ(core.table.count, 0u);
  EXPECT_EQ(core.totals.calls, 0);
  EXPECT_STREQ(core.log.lastLogDate, "");
  EXPECT_EQ(refreshLastDate(core), LogRefresh::Unchanged);
  append(live.path, callOf("11-02-91", "07:00", "FIRST"));
  EXPECT_EQ(refreshLastDate(core), LogRefresh::NewLastDate);
  EXPECT_EQ(loadLastDay(core), DayMove::Loaded);
  EXPECT_EQ(core.table.count, 1u);
}

// The shown day was the log's last; calls of that day and then of a new day were appended.
// The next day is the new one, not the calls appended to the shown day.
TEST(LogRefreshTest, NextDayAfterTheShownLastDayGrew) {
  LiveLog live;
  LogCore& core = live.core;
  append(live.path, callOf("10-02-91", "10:00", "CAROL") + callOf("10-03-91", "07:00", "DAVE"));
  EXPECT_EQ(refreshLastDate(core), LogRefresh::NewLastDate);
  EXPECT_EQ(loadNextDay(core), DayMove::Loaded);
  EXPECT_STREQ(core.log.targetDate, "10-03-91");
  ASSERT_EQ(core.table.count, 1u);
  EXPECT_EQ(std::string(core.table.slots[0]->text).rfind("Dave ", 0), 0u);
}

// Long work reports as it reads: a log whose last call is one huge call is read through
// several times at start-up, and progress comes every few dozen lines all the way.
TEST(LogRefreshTest, ProgressIsToldWhileTheCoreReads) {
  struct Counter : LogProgress {
    std::size_t calls = 0;
    void working() override { ++calls; }
  };
  TempDir dir;
  const std::string path = dir.file("CALLER");
  std::string log =
      callOf("10-01-91", "08:00", "ANN") + header("10-02-91", "09:00", "BIG", "2400") + "\r\n";
  for (int i = 0; i < 20000; ++i) log += "     Message Left: to SYSOP\r\n";
  writeFile(path, log);
  LogCore core;
  Counter counter;
  core.parse.progress = &counter;
  openCore(core, path);
  ASSERT_TRUE(reserveSlots(core.table));
  EXPECT_EQ(locateStartDay(core, ""), StartDay::Found);
  const std::size_t located = counter.calls;
  EXPECT_GE(located, 20000 / kLinesPerProgress)
      << "the huge last call was read to find the last date";
  loadDay(core, 0);
  EXPECT_GE(counter.calls - located, 20000 / kLinesPerProgress - 1) << "and again to load it";
}

}  // namespace
}  // namespace koralog
