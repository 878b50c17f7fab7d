// Positioning by date: findDate against a plain scan of every header, with jump sizes small
// enough that every kind of step is taken; the first and last date; the step back.
#include "log/log_position.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "log_fixture.h"

namespace koralog {
namespace {

using namespace koralog::testing;

struct SearchCase {
  bool crlf;
  JumpSizes jumps;
};

class FindDateTest : public ::testing::TestWithParam<SearchCase> {};

// Every date of the log, the days without calls, and dates before and after it, searched
// from the start, the middle, near the end and the end of the file.
TEST_P(FindDateTest, AgreesWithLinearScan) {
  const SearchCase& param = GetParam();
  std::vector<DayPlan> days = centuryDays(40);
  std::vector<std::string> lines = generatedLog(days);
  TempDir dir;
  writeFile(dir.file("CALLER"), joinLines(lines, param.crlf));
  std::vector<HeaderAt> headers = headersOf(lines, param.crlf);
  LogCore core;
  openCore(core, dir.file("CALLER"), param.jumps);
  LogReader& file = *core.log.logFile;
  FileOffset size = file.size();

  std::vector<std::string> targets{"12-01-99", "12-19-99", "01-29-00", "02-15-00",
                                   "01-01-80", "06-01-79", "no date",  "12/24/99"};
  for (const DayPlan& day : days) targets.push_back(day.date);
  for (const std::string& target : targets) {
    Expected want = linearFind(headers, dateKey(target.c_str()));
    for (FileOffset start : {FileOffset{0}, size / 2, size - 700, size}) {
      SCOPED_TRACE(target + " from " + std::to_string(start));
      file.seek(start, SEEK_SET);
      setTarget(core, target);
      ASSERT_EQ(findDate(core.log, core.parse), want.result);
      if (want.result == DateSearch::AfterLog) {
        EXPECT_TRUE(file.eof());
        continue;
      }
      EXPECT_EQ(core.parse.lineOffset, want.headerStart);
      std::size_t index = 0;
      while (headers[index].start != want.headerStart) ++index;
      EXPECT_EQ(file.tell(), headers[index].after);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(JumpSizes, FindDateTest,
                         ::testing::Values(SearchCase{true, {512, 256, 512}},
                                           SearchCase{false, {512, 256, 512}},
                                           SearchCase{true, {2048, 700, 900}},
                                           // Jumps far shorter than a call: backward steps land on
                                           // the header they started from and must still move on.
                                           SearchCase{true, {64, 32, 1024}},
                                           SearchCase{false, {40, 20, 1024}},
                                           SearchCase{true, {51200, 10240, 8192}}));

// A last call longer than a jump plus maxBack: a forward jump past the end finds no header
// in the stretch before the end, and the search must still find the last days.
TEST(FindDateEndTest, LastCallLongerThanJumps) {
  std::vector<DayPlan> days = centuryDays(12);
  std::vector<std::string> lines = generatedLog(days);
  lines.push_back(header("01-01-00", "23:00", "LONG CALLER"));
  for (int i = 0; i < 60; ++i) lines.push_back("     " + std::string(70, 'x'));
  lines.push_back("     LONG CALLER Off");
  TempDir dir;
  writeFile(dir.file("CALLER"), joinLines(lines, true));
  std::vector<HeaderAt> headers = headersOf(lines, true);
  std::vector<std::string> targets{"12-20-99", "12-29-99", "12-30-99",
                                   "12-31-99", "01-01-00", "01-02-00"};
  for (JumpSizes jumps : {JumpSizes{1024, 1024, 1024}, JumpSizes{512, 256, 512}}) {
    LogCore core;
    openCore(core, dir.file("CALLER"), jumps);
    FileOffset size = core.log.logFile->size();
    for (const std::string& target : targets) {
      Expected want = linearFind(headers, dateKey(target.c_str()));
      for (FileOffset start : {FileOffset{0}, size - jumps.maxBack}) {
        SCOPED_TRACE(target + " major " + std::to_string(jumps.major) + " from " +
                     std::to_string(start));
        core.log.logFile->seek(start, SEEK_SET);
        setTarget(core, target);
        ASSERT_EQ(findDate(core.log, core.parse), want.result);
        if (want.result != DateSearch::AfterLog) {
          EXPECT_EQ(core.parse.lineOffset, want.headerStart);
        }
      }
    }
  }
}

TEST(LogBoundsTest, FirstAndLastDate) {
  TempDir dir;
  std::vector<std::string> lines{
      "junk before any call", header("03-01-00", "09:00", "FIRST CALLER"),
      "   FIRST CALLER Off",  header("03-02-00", "09:00", "LAST CALLER"),
      "   LAST CALLER Off",   "====="};
  writeFile(dir.file("CALLER"), joinLines(lines, true));
  LogCore core;
  openCore(core, dir.file("CALLER"), {512, 256, 70});
  ASSERT_TRUE(findFirstDate(core.log, core.parse));
  EXPECT_STREQ(core.log.firstLogDate, "03-01-00");
  EXPECT_EQ(core.log.logFile->tell(), 22 + static_cast<FileOffset>(lines[1].size()) + 2);
  findLastDate(core.log, core.parse);
  EXPECT_STREQ(core.log.lastLogDate, "03-02-00");
  EXPECT_TRUE(core.log.logFile->eof());

  // The last header more than maxBack before the end: the tail widens until it is found.
  std::snprintf(core.log.lastLogDate, sizeof core.log.lastLogDate, "old");
  core.log.jumps.maxBack = 20;
  findLastDate(core.log, core.parse);
  EXPECT_STREQ(core.log.lastLogDate, "03-02-00");
  EXPECT_TRUE(core.log.logFile->eof());
}

TEST(LogBoundsTest, LogWithoutCalls) {
  TempDir dir;
  writeFile(dir.file("CALLER"), "nothing\r\nhere\r\n");
  LogCore core;
  openCore(core, dir.file("CALLER"));
  EXPECT_FALSE(findFirstDate(core.log, core.parse));
  std::snprintf(core.log.lastLogDate, sizeof core.log.lastLogDate, "kept");
  findLastDate(core.log, core.parse);  // the widening tail stops at the start of the file
  EXPECT_STREQ(core.log.lastLogDate, "kept");
  // Whatever the date, even one that is no date (its key is 0, as an empty line's is).
  for (const char* target : {"01-01-91", "no date", ""}) {
    SCOPED_TRACE(target);
    core.log.logFile->rewind();
    setTarget(core, target);
    EXPECT_EQ(findDate(core.log, core.parse), DateSearch::AfterLog);
    EXPECT_TRUE(core.log.logFile->eof());
  }
}

// A header cut by a jump so that it starts at its day field passes the header test as a
// line; after a seek to any byte, only a whole header is ever taken for a call.
TEST(LogBoundsTest, CutHeaderIsNeverACall) {
  TempDir dir;
  std::vector<std::string> lines{header("01-05-00", "09:00", "EARLY CALLER"),  "   Off",
                                 header("01-06-00", "09:00", "SECOND CALLER"), "   Off",
                                 header("01-07-00", "09:00", "THIRD CALLER"),  "   Off"};
  writeFile(dir.file("CALLER"), joinLines(lines, true));
  std::vector<HeaderAt> headers = headersOf(lines, true);
  LogCore core;
  openCore(core, dir.file("CALLER"));
  for (FileOffset cut = 0; cut <= headers[2].start; ++cut) {
    core.log.logFile->seek(cut, SEEK_SET);
    ASSERT_TRUE(syncToNextHeader(core.log, core.parse));
    FileOffset want = cut == 0 ? 0 : cut <= headers[1].start ? headers[1].start : headers[2].start;
    EXPECT_EQ(core.parse.lineOffset, want) << "seek to " << cut;
  }
}

TEST(StepBackTest, FindsLastHeaderBeforeLine) {
  std::string pad(80, '-');
  std::vector<std::string> lines{header("01-05-00", "09:00", "FIRST CALLER"), "   Off",
                                 header("01-06-00", "09:00", "OTHER CALLER")};
  for (int i = 0; i < 12; ++i) lines.push_back("   " + pad);  // a long call: 1 KiB
  lines.push_back("   Off");
  lines.push_back(header("01-07-00", "09:00", "SHORT CALLER") + " Off ");
  lines.push_back(header("01-08-00", "09:00", "LAST CALLER"));
  std::vector<HeaderAt> headers = headersOf(lines, true);
  TempDir dir;
  writeFile(dir.file("CALLER"), joinLines(lines, true));

  struct Case {
    std::size_t from;  // the header seeked to, as the previous-day step does
    std::int32_t maxBack;
    bool stepped;
    std::size_t found;
  } cases[] = {
      {3, 2048, true, 2},                     // a short one-line call just before: first window
      {3, 100, true, 2},  {2, 200, true, 1},  // over a long call: widened windows
      {2, 30, true, 1},   {1, 50, true, 0},   // the window reaches before the file: it starts at 0
      {0, 50, false, 0},                      // nothing before the first header
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("from header " + std::to_string(c.from) + " maxBack " + std::to_string(c.maxBack));
    LogCore core;
    openCore(core, dir.file("CALLER"), {51200, 10240, c.maxBack});
    // lineBuffer still holds a long line read earlier, as after a load.
    std::snprintf(core.parse.lineBuffer, sizeof core.parse.lineBuffer, "%s\n",
                  std::string(119, 'x').c_str());
    core.parse.lineLength = 120;
    core.log.logFile->seek(headers[c.from].start, SEEK_SET);
    ASSERT_EQ(stepBackToPreviousCall(core.log, core.parse), c.stepped);
    if (c.stepped) {
      EXPECT_EQ(core.parse.lineOffset, headers[c.found].start);
      EXPECT_EQ(core.log.logFile->tell(), headers[c.found].after);
    } else {
      EXPECT_EQ(core.log.logFile->tell(), headers[c.from].start);
    }
  }

  // With the line just read in lineBuffer, the step back starts from that line's start.
  LogCore core;
  openCore(core, dir.file("CALLER"), {51200, 10240, 64});
  core.log.logFile->seek(headers[3].start, SEEK_SET);
  ASSERT_EQ(readLogLine(core.parse, *core.log.logFile), static_cast<int>(lines[17].size()) + 1);
  ASSERT_TRUE(stepBackToPreviousCall(core.log, core.parse));
  EXPECT_EQ(core.parse.lineOffset, headers[2].start);
}

}  // namespace
}  // namespace koralog
