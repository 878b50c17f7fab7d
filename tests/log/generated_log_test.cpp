// Searches and loads on logs written by the log generator: findDate agrees with a plain scan
// of every header, and CR LF and LF logs of the same content load the same days.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "build_program.h"
#include "log/day_load.h"
#include "log_fixture.h"

namespace koralog {
namespace {

using namespace koralog::testing;

// Writes a log with the generator: 20 days across the change of century, every fifth empty.
std::string generate(const TempDir& dir, bool lf) {
  // The fixed seed makes both runs write the same content. Only --lf changes the line ends.
  std::string command = buildProgram("genlog") + " --out " + dir.path() +
                        " --start 12-20-99 --days 20 --calls-per-day 6 --empty-every 5" +
                        " --seed 11 --odd-names" + (lf ? " --lf" : "");
  // std::system returns 0 when the generator succeeds. On failure the test is marked as failed,
  // but the path is still returned.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return dir.file("CALLER");
}

std::vector<std::string> linesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // The CR is dropped so both line endings give the same text. headersOf adds 2 or 1 byte per
    // line back when it works out offsets.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> datesAround(const std::vector<HeaderAt>& headers) {
  // These dates lie before and after the twenty days from 12-20-99 to 01-08-00. The two loops
  // cover the days just before, during and after the log.
  std::vector<std::string> dates{"12-01-99", "01-31-00", "06-01-79", "01-01-80"};
  for (int day = 14; day <= 31; ++day) dates.push_back(dayDate(12, day, 1999));
  for (int day = 1; day <= 15; ++day) dates.push_back(dayDate(1, day, 2000));
  EXPECT_FALSE(headers.empty());
  return dates;
}

TEST(GeneratedLogTest, FindDateAgreesWithLinearScan) {
  for (bool lf : {false, true}) {
    TempDir dir;
    std::string path = generate(dir, lf);
    std::vector<HeaderAt> headers = headersOf(linesOf(path), !lf);
    // The default sizes and two small sets, so that the search takes many kinds of jumps.
    for (JumpSizes jumps : {JumpSizes{}, JumpSizes{1024, 300, 2048}, JumpSizes{100, 40, 3000}}) {
      LogCore core;
      openCore(core, path, jumps);
      FileOffset size = core.log.logFile->size();
      for (const std::string& date : datesAround(headers)) {
        Expected want = linearFind(headers, dateKey(date.c_str()));
        for (FileOffset start : {FileOffset{0}, size / 3, size - jumps.maxBack}) {
          SCOPED_TRACE(date + (lf ? " LF" : " CRLF") + " from " + std::to_string(start) +
                       " minor " + std::to_string(jumps.minor));
          // The clamp covers a file shorter than maxBack, where size minus maxBack would be
          // negative.
          core.log.logFile->seek(start < 0 ? 0 : start, SEEK_SET);
          setTarget(core, date);
          ASSERT_EQ(findDate(core.log, core.parse), want.result);
          if (want.result != DateSearch::AfterLog) {
            // lineOffset must be the start of the first header whose date is at least the target
            // date.
            EXPECT_EQ(core.parse.lineOffset, want.headerStart);
          }
        }
      }
    }
  }
}

// The list lines and totals of every day, CR LF and LF alike.
std::string loadEveryDay(const std::string& path) {
  LogCore core;
  openCore(core, path, JumpSizes{1024, 300, 2048});
  // Slots must be reserved before loadDay fills them.
  EXPECT_TRUE(reserveSlots(core.table));
  std::ostringstream out;
  // Each day is loaded twice, first with local calls shown and then with them hidden.
  for (bool local : {true, false}) {
    core.log.showLocalCalls = local;
    for (int day = 20; day <= 39; ++day) {
      // Days 20 to 39 map to 12-20-99 through 12-31-99, then 01-01-00 (day 32) through 01-08-00
      // (day 39).
      std::string date = day <= 31 ? dayDate(12, day, 1999) : dayDate(1, day - 31, 2000);
      setTarget(core, date);
      // Days that findDate does not report as Found are skipped.
      if (findDate(core.log, core.parse) != DateSearch::Found) continue;
      std::size_t count = loadDay(core, 0);
      const DayTotals& t = core.totals;
      out << date << ' ' << count << ' ' << t.calls << ' ' << t.minutes << ' ' << t.downloads << ' '
          << t.uploads << ' ' << t.messages << ' ' << t.pages << ' ' << t.newUsers << ' '
          << t.carrierDrops << '\n';
      for (std::size_t i = 0; i < count; ++i) out << core.table.slots[i]->text << '\n';
    }
  }
  return out.str();
}

TEST(GeneratedLogTest, LineEndsDoNotChangeTheDays) {
  TempDir crlfDir;
  TempDir lfDir;
  std::string crlf = loadEveryDay(generate(crlfDir, false));
  EXPECT_EQ(crlf, loadEveryDay(generate(lfDir, true)));
  // This guards against both outputs being empty, which would make them trivially equal.
  EXPECT_GT(crlf.size(), 1000u);
}

}  // namespace
}  // namespace koralog
