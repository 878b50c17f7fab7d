// The report read by the call sweep against the report read by the day loads and day walks
// alone: the same figures (compared as the JSON form, which holds every one), messages and
// exit code, whatever the chunk size and the number of workers, on generated logs and on
// logs whose lines the sweep must take as the walk does or leave to the day loads. Also the
// new-users panel past the users it lists, and a reading stopped part way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "cli/print_mode.h"
#include "lists/list_build.h"
#include "lists/report_text.h"
#include "lists/report_walk.h"
#include "log/day_load.h"
#include "log/log_position.h"
#include "print_run.h"
#include "viewer/temp_bbs.h"

namespace koralog {
namespace {

using namespace koralog::testing;
using namespace std::string_literals;

const std::vector<SweepTuning> kTunings = {{true, 200, 1}, {true, 4096, 2}, {true, 65536, 3}, {}};

TEST(ReportSweepTest, GeneratedLogsAsTheDayLoadsReadThem) {
  const char* logs[] = {"--start 01-01-91 --days 7 --calls-per-day 120 --seed 3",
                        "--start 12-28-99 --days 6 --calls-per-day 90 --seed 8 --odd-names --lf",
                        "--start 03-01-91 --days 9 --calls-per-day 60 --seed 13 --empty-every 3"};
  for (const char* options : logs) {
    SCOPED_TRACE(options);
    TempBbs bbs;
    bbs.genlog(options);
    expectSweepAgrees(
        bbs,
        {"--print=report --format=json --from=12/01/90 --to=03/31/91",
         "--print=report --format=json --from=12/30/99 --to=01/06/00 NOLOCAL",
         "--print=report --format=json --from=03/03/91 --top=3", "--print=report --format=json"},
        kTunings);
  }
}

TEST(ReportSweepTest, AllNodesAsTheDayLoadsReadThem) {
  TempBbs bbs;
  bbs.genlog("--nodes 3 --days 5 --calls-per-day 80 --seed 21");
  expectSweepAgrees(bbs, {"--print=report --format=json VIRTUAL", "--print=report NOLOCAL VIRTUAL"},
                    kTunings);
}

// Calls of one day from hh:mm on: a download, a message, now and then a critical line, a
// line between calls that begins with '=', a local call, a new user and a carrier drop.
std::string calls(const std::string& date, int count, int minute = 0) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    char time[8];
    std::snprintf(time, sizeof time, "%02d:%02d", (minute + i) / 60 % 24, (minute + i) % 60);
    text += date + " (" + time + ")  CALLER NUMBER" + std::to_string(i % 7) +
            (i % 5 == 2 ? " (Local)\n" : " (2400)\n");
    if (i % 9 == 4) text += "      Registration Information Saved\n";
    text += "      (D) FILE" + std::to_string(i % 4) + ".ZIP  1024 bytes Completed\n";
    if (i % 6 == 1) text += "      Password Failure #" + std::to_string(i) + "\n";
    if (i % 8 == 3) text += "      Access Denied to the files\n";
    text += "      Minutes Used:    " + std::to_string(i % 60) + "\n";
    text += i % 7 == 3 ? "      Carrier Lost\n"s : "      X Off at normal logoff\n"s;
    if (i % 10 == 6) text += "=== Line " + std::to_string(i) + " reset ===\n";
  }
  return text;
}

// The lines the walk takes in its own way: a critical phrase in a later piece of a long
// line, split by the pieces or after a NUL, a line between calls whose later piece begins
// with '=', a line that ends a call and begins with '=', a header that ends its own call, a
// call that ends at the next header.
std::string oddLines(const std::string& date) {
  std::string between = std::string(130, 'w');
  between[120] = '=';
  return date + " (20:00)  ODD LINES (2400)\n" + "      " + std::string(124, 'x') +
         "Access Denied\n" + "      Attempted to logon as SYSOP\0 Password Failure\n"s + "      " +
         std::string(100, 'z') + "Password Failure split\n" + "==== SYSOP Off at normal logoff\n" +
         date + " (20:01)  SHORT ONE (2400) Off at once\n" + "=== between ===\n" + between + "\n" +
         date +
         " (20:02)  NO END (Local)\n      Access Denied\n      (U) UP.ZIP  9 bytes Completed\n" +
         date + " (20:03)  AFTER (9600)\n      Free download: FREE.ZIP\n******************\n";
}

TEST(ReportSweepTest, LinesAtChunkEdgesAndOddLinesAsTheDayWalkTakesThem) {
  TempBbs bbs;
  std::string log;
  for (const char* date : {"01-02-91", "01-03-91", "01-04-91", "01-05-91"})
    log += calls(date, 12) + oddLines(date);
  bbs.writeDos("CALLER", log);
  std::vector<SweepTuning> tunings;
  for (std::size_t chunk = 64; chunk < 1400; chunk += 53) tunings.push_back({true, chunk, 2});
  expectSweepAgrees(bbs,
                    {"--print=report --format=json --from=01/01/91",
                     "--print=report --format=json --from=01/02/91 --to=01/04/91 NOLOCAL"},
                    tunings);
}

TEST(ReportSweepTest, IrregularLogsAreLeftToTheDayLoads) {
  struct Case {
    const char* what;
    std::string log;
  } cases[] = {
      {"dates out of order", calls("01-02-91", 30) + calls("01-04-91", 30) + calls("01-03-91", 30) +
                                 calls("01-05-91", 30)},
      {"a date again later", calls("01-02-91", 30) + calls("01-03-91", 30) + calls("01-02-91", 9) +
                                 calls("01-06-91", 30)},
      {"a date that is none", calls("01-02-91", 30) + calls("99-99-91", 5) + calls("01-03-91", 30)},
      {"a call cut off by the end", calls("01-02-91", 40) + calls("01-03-91", 40) +
                                        "01-03-91 (23:59)  LAST ONE (2400)\n      Access Denied\n"},
      {"calls without their end lines at a day's start and end",
       calls("01-02-91", 30) + "01-02-91 (22:00)  NO END A (2400)\n      Password Failure\n" +
           "01-03-91 (08:00)  NO END B (2400)\n      Message Left: x\n" + calls("01-03-91", 30) +
           calls("01-04-91", 30)},
      {"a day past the slots", calls("01-02-91", 30) + calls("01-03-91", 400) +
                                   calls("01-04-91", 30) + calls("01-05-91", 30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempBbs bbs;
    bbs.writeDos("CALLER", c.log);
    // 600 slots: a day of more than about 300 calls is cut.
    expectSweepAgrees(bbs,
                      {"--print=report --format=json --from=01/01/91 --to=01/09/91",
                       "--print=report --format=json --from=01/03/91 --to=01/05/91"},
                      kTunings, 600);
  }
}

// The name column of a list line, without its trailing blanks.
std::string nameColumn(const CallRecord& record) {
  std::string name(record.text, strnlen(record.text, 18));
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

std::unique_ptr<LogCore> openCore(const std::string& path) {
  auto core = std::make_unique<LogCore>();
  core->log.showLocalCalls = true;
  EXPECT_TRUE(reserveSlots(core->table));
  core->log.logFile = openLogShared(path);
  return core;
}

// More new users than the panel lists: it lists the last of them, as the new-users lists of
// the same days end, and counts them all.
TEST(ReportSweepTest, NewUsersPanelListsTheLastAndCountsAll) {
  TempBbs bbs;
  bbs.genlog("--days 10 --calls-per-day 600 --seed 5");
  auto core = openCore("CALLER");
  ReportRequest request;
  request.top = 5;
  request.sweep = {true, 8192, 2};
  ASSERT_TRUE(resolveReportRange(*core, request));
  ReportFigures figures = readReport(*core, request, nullptr);
  std::vector<std::string> listed;  // "date name" of every new user, day by day
  auto lists = openCore("CALLER");
  for (long d = daysOfKey(request.from); d <= daysOfKey(request.to); ++d) {
    setTargetDate(lists->log, logDateText(keyOfDays(d)).c_str());
    if (findDate(lists->log, lists->parse) != DateSearch::Found) continue;
    loadDay(*lists, 0);
    buildListOfDay(*lists, ListKind::NewUsers);
    for (std::size_t i = 0; i < lists->table.count; ++i)
      listed.push_back(logDateText(keyOfDays(d)) + " " + nameColumn(*lists->table.slots[i]));
  }
  ASSERT_GT(listed.size(), kReportNewUsersListed);
  EXPECT_EQ(figures.newUserCount, listed.size());
  EXPECT_EQ(figures.summary.newUsers, listed.size());
  ASSERT_EQ(figures.newUsers.size(), kReportNewUsersListed);
  for (std::size_t i = 0; i < kReportNewUsersListed; ++i) {
    const NewUserEntry& user = figures.newUsers[i];
    CallRecord shown{};
    std::snprintf(shown.text, sizeof shown.text, "%-18s", user.name.c_str());
    EXPECT_EQ(logDateText(user.date) + " " + nameColumn(shown),
              listed[listed.size() - kReportNewUsersListed + i])
        << i;
  }
  std::string heading = "New users (" + std::to_string(listed.size()) + ", the last 100)";
  bool headed = false;
  for (const ReportLine& line : reportLines(figures))
    headed = headed || plainText(line).find(heading) != std::string::npos;
  EXPECT_TRUE(headed) << heading;
}

// Told to stop part way, the sweep hands over no day after that: the days before are
// counted whole, the rest not at all.
TEST(ReportSweepTest, StopsWhenAsked) {
  class StopAtThird : public ReportProgress {
   public:
    void readingDay(std::size_t, DateKey day) override {
      if (days.empty() || days.back() != day) days.push_back(day);
    }
    bool stopWanted() override { return days.size() >= 3; }
    std::vector<DateKey> days;  // each day told, once
  };
  TempBbs bbs;
  bbs.genlog("--days 12 --calls-per-day 200 --seed 7");
  ReportRequest request;
  request.sweep = {true, 16384, 2};
  auto all = openCore("CALLER");
  ASSERT_TRUE(resolveReportRange(*all, request));
  ReportFigures whole = readReport(*all, request, nullptr);
  auto core = openCore("CALLER");
  StopAtThird progress;
  ReportFigures part = readReport(*core, request, &progress);
  EXPECT_TRUE(part.stopped);
  EXPECT_FALSE(whole.stopped);
  ASSERT_EQ(progress.days.size(), 3u);
  EXPECT_TRUE(std::is_sorted(progress.days.begin(), progress.days.end()));  // told in order
  ASSERT_EQ(part.days.size(), whole.days.size());
  std::size_t counted = 0;
  for (std::size_t i = 0; i < part.days.size(); ++i) {
    // A day before the one being read when the stop came is whole; the rest are empty.
    if (part.days[i].date < progress.days.back()) {
      EXPECT_EQ(part.days[i].calls, whole.days[i].calls) << logDateText(part.days[i].date);
      counted += part.days[i].calls;
    } else {
      EXPECT_EQ(part.days[i].calls, 0u) << logDateText(part.days[i].date);
    }
  }
  EXPECT_EQ(part.summary.calls, counted);
  EXPECT_GT(counted, 0u);
  EXPECT_LT(counted, whole.summary.calls);
}

}  // namespace
}  // namespace koralog
