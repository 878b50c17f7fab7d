// Day navigation in the log core: the next and previous day over days without calls and
// days of hidden calls, the ends of the log, the step past a day cut short by the slot
// limit, and the shown day read again.
#include "log/day_navigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log/day_load.h"
#include "log/day_locate.h"
#include "log_fixture.h"

namespace koralog {
namespace {

using namespace koralog::testing;

// 01-01-00: two calls, one local; 01-02-00: one local call; 01-03-00: none; 01-04-00: two
// calls; 01-05-00: one call.
std::vector<std::string> fiveDays() {
  std::vector<std::string> lines{"Caller log"};
  auto add = [&lines](const char* date, const char* time, const char* name, const char* speed) {
    lines.push_back(header(date, time, name, speed));
    lines.push_back("     Message Left: to SYSOP");
    lines.push_back("     CALLER Off at 10:40");
  };
  add("01-01-00", "08:00", "FIRST CALLER", "2400");
  add("01-01-00", "09:00", "SYSOP", "Local");
  add("01-02-00", "10:00", "SYSOP", "Local");
  add("01-04-00", "11:00", "FOURTH CALLER", "9600");
  add("01-04-00", "12:00", "FIFTH CALLER", "2400");
  add("01-05-00", "13:00", "LAST CALLER", "2400");
  return lines;
}

struct NavLog {
  TempDir dir;
  LogCore core;

  NavLog(const std::vector<std::string>& lines, std::size_t slotBudget = kMostSlots) {
    writeFile(dir.file("CALLER"), joinLines(lines, true));
    openCore(core, dir.file("CALLER"), JumpSizes{256, 128, 64});
    EXPECT_EQ(reserveSlots(core.table, slotBudget), slotBudget >= 432);
  }
  // Shows the day as start-up does.
  void show(const char* date, bool showLocalCalls = true) {
    core.log.showLocalCalls = showLocalCalls;
    ASSERT_EQ(locateStartDay(core, date), StartDay::Found) << date;
    loadDay(core, 0);
  }
};

TEST(DayNavigationTest, NextAndPreviousDay) {
  struct Case {
    const char* from;
    bool showLocalCalls;
    bool next;
    DayMove move;
    const char* shown;
    std::size_t count;
  };
  const Case cases[] = {
      {"01-01-00", true, true, DayMove::Loaded, "01-02-00", 1},
      {"01-02-00", true, true, DayMove::Loaded, "01-04-00", 2},  // over a day without calls
      {"01-05-00", true, true, DayMove::AtEnd, "01-05-00", 1},
      {"01-04-00", true, false, DayMove::Loaded, "01-02-00", 1},
      {"01-01-00", true, false, DayMove::AtEnd, "01-01-00", 2},
      // 01-02-00 holds only a hidden call: its list is empty, and its recorded start is the
      // next day's first header, from which the steps still find the days around it.
      {"01-02-00", false, false, DayMove::Loaded, "01-01-00", 1},
      {"01-02-00", false, true, DayMove::Loaded, "01-04-00", 2},
      {"01-04-00", false, false, DayMove::Loaded, "01-02-00", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.next ? "next from " : "previous from ") + c.from +
                 (c.showLocalCalls ? "" : ", local calls hidden"));
    NavLog log(fiveDays());
    log.show(c.from, c.showLocalCalls);
    EXPECT_EQ(c.next ? loadNextDay(log.core) : loadPreviousDay(log.core), c.move);
    EXPECT_STREQ(log.core.log.targetDate, c.shown);
    EXPECT_EQ(log.core.table.count, c.count);
  }
}

// With few slots a long day is cut short: its end offset names no next day, so the next day
// is found by the calendar, here over a day without calls.
TEST(DayNavigationTest, NextDayAfterALoadCutShort) {
  std::vector<std::string> lines;
  for (int i = 0; i < 150; ++i) {
    lines.push_back(header("01-01-00", "08:00", "CALLER NUMBER"));
    lines.push_back("     CALLER Off at 10:40");
  }
  lines.push_back(header("01-03-00", "09:00", "LATE CALLER"));
  lines.push_back("     CALLER Off at 10:40");
  NavLog log(lines, 432);
  log.show("01-01-00");
  EXPECT_TRUE(log.core.table.cutShort);
  EXPECT_EQ(log.core.table.count, 142u);
  EXPECT_EQ(loadNextDay(log.core), DayMove::Loaded);
  EXPECT_STREQ(log.core.log.targetDate, "01-03-00");
  EXPECT_EQ(log.core.table.count, 1u);
  EXPECT_FALSE(log.core.table.cutShort);

  // Past the last day the calendar step finds nothing and keeps the date shown.
  EXPECT_EQ(stepPastCutDay(log.core), DayMove::NotFound);
  EXPECT_STREQ(log.core.log.targetDate, "01-03-00");
  EXPECT_EQ(log.core.table.count, 1u);
}

TEST(DayNavigationTest, ShownDayReadAgain) {
  NavLog log(fiveDays());
  log.show("01-04-00");
  log.core.table.count = 0;
  setTarget(log.core, "N/A");
  EXPECT_EQ(reloadShownDay(log.core), DayMove::Loaded);
  EXPECT_STREQ(log.core.log.targetDate, "01-04-00");
  EXPECT_EQ(log.core.table.count, 2u);

  // The local-call filter changed: the same date is searched for and loaded again.
  log.show("01-01-00");
  log.core.log.showLocalCalls = false;
  reloadTargetDay(log.core);
  EXPECT_EQ(log.core.table.count, 1u);
  log.core.log.showLocalCalls = true;
  reloadTargetDay(log.core);
  EXPECT_EQ(log.core.table.count, 2u);

  log.core.log.logFile.reset();
  EXPECT_EQ(reloadShownDay(log.core), DayMove::NotFound);
  EXPECT_EQ(loadNextDay(log.core), DayMove::AtEnd);
}

}  // namespace
}  // namespace koralog
