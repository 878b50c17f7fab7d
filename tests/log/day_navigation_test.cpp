// Day navigation in the log core: the next and previous day over days without calls and
// days of hidden calls, the ends of the log, the step past a day cut short by the slot
// limit, the shown day read again, and the calls appended to it read on.
#include "log/day_navigation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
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

// A call as the BBS writes it, CR LF, with its end line.
std::string wholeCall(const char* date, const char* time, const char* name, const char* speed,
                      const std::vector<std::string>& body = {"     Message Left: to SYSOP"}) {
  std::vector<std::string> lines{header(date, time, name, speed)};
  lines.insert(lines.end(), body.begin(), body.end());
  lines.push_back(std::string("     ") + name + " Off at normal logoff");
  return joinLines(lines, true);
}

// What the day list holds: every record's line and offset, the totals and where the day
// ends, one entry a line.
std::string dayImage(const LogCore& core) {
  std::ostringstream out;
  for (std::size_t i = 0; i < core.table.count; ++i) {
    out << core.table.slots[i]->text << " @" << core.table.slots[i]->logOffset << '\n';
  }
  const DayTotals& t = core.totals;
  out << "totals " << t.calls << ' ' << t.minutes << ' ' << t.downloads << ' ' << t.uploads << ' '
      << t.messages << ' ' << t.pages << ' ' << t.questionnaires << ' ' << t.newUsers << ' '
      << t.carrierDrops << "\nday " << core.log.dayStartOffset << " to " << core.log.dayEndOffset
      << " cut " << core.table.cutShort << " hidden " << core.table.hiddenLocalCalls << '\n';
  return out.str();
}

// The day loaded from scratch from the log as it now stands.
std::string freshDayImage(const std::string& path, const char* date, bool showLocalCalls) {
  LogCore core;
  openCore(core, path, JumpSizes{256, 128, 64});
  EXPECT_TRUE(reserveSlots(core.table));
  core.log.showLocalCalls = showLocalCalls;
  setTarget(core, date);
  EXPECT_EQ(findDate(core.log, core.parse), DateSearch::Found);
  loadDay(core, 0);
  return dayImage(core);
}

// Whatever the BBS appends, a piece at a time (a call cut anywhere, even inside its header,
// the rest written later), the calls read on into the table make the day that a load from
// scratch makes: the same records, totals and offsets, with no call counted twice.
TEST(DayNavigationTest, AppendedCallsReadOnAsALoadFromScratchReadsThem) {
  const std::string firstTwo = wholeCall("01-05-00", "08:00", "EARLY CALLER", "2400") +
                               wholeCall("01-05-00", "09:00", "SYSOP", "Local");
  const std::string newUser =
      wholeCall("01-05-00", "10:00", "NEW USER JOE", "Local",
                {"     NEW USER from Town", "     Registration Information Saved",
                 "     Carrier Lost", "     Minutes Used:   12"});
  const std::string later = wholeCall("01-05-00", "11:00", "LATER CALLER", "9600") +
                            wholeCall("01-05-00", "12:00", "LAST CALLER", "2400");
  const std::string nextDay = wholeCall("01-06-00", "07:00", "NEXT DAY", "2400");
  struct Case {
    const char* what;
    bool showLocalCalls;
    std::vector<std::size_t> cuts;  // where the appended bytes are cut into writes
  };
  const std::string appended = newUser + later + nextDay;
  const std::size_t header = newUser.find('(') + 3;  // inside the new user's header
  const std::size_t body = newUser.find("Carrier") + 4;
  for (const Case& c :
       {Case{"whole calls", true, {newUser.size(), appended.size()}},
        Case{"cut in the header, then in a line", true, {header, body}},
        Case{"hidden local calls, cut in the body", false, {body, body + 40}},
        Case{"cut between calls and inside one",
             false,
             {newUser.size(), newUser.size() + later.size() / 2, newUser.size() + later.size()}}}) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.file("CALLER");
    writeFile(path, "Caller log\r\n" + firstTwo);
    LogCore core;
    openCore(core, path, JumpSizes{256, 128, 64});
    ASSERT_TRUE(reserveSlots(core.table));
    core.log.showLocalCalls = c.showLocalCalls;
    ASSERT_EQ(locateStartDay(core, ""), StartDay::Found);
    loadDay(core, 0);
    std::size_t written = 0;
    std::vector<std::size_t> cuts = c.cuts;
    cuts.push_back(appended.size());
    for (std::size_t cut : cuts) {
      std::ofstream(path, std::ios::binary | std::ios::app)
          << appended.substr(written, cut - written);
      written = cut;
      SCOPED_TRACE(written);
      core.log.logFile = LogReader::open(path);  // as the viewer opens it for every look
      ASSERT_EQ(loadAppendedCalls(core), DayMove::Loaded);
      EXPECT_EQ(dayImage(core), freshDayImage(path, "01-05-00", c.showLocalCalls));
    }
  }
}

// Reading on costs what was appended, not the day; with nothing to read on from (no load, a
// load cut short by the slot limit, a last call whose header is gone) nothing is read on and
// the table stays as it was.
TEST(DayNavigationTest, AppendedCallsReadOnlyWhatWasAppended) {
  std::string day = "Caller log\r\n";
  for (int i = 0; i < 600; ++i) day += wholeCall("01-05-00", "08:00", "BUSY CALLER", "2400");
  for (std::size_t budget : {kMostSlots, std::size_t{432}}) {
    SCOPED_TRACE(budget);
    TempDir dir;
    const std::string path = dir.file("CALLER");
    writeFile(path, day);
    LogCore core;
    openCore(core, path);
    EXPECT_EQ(loadAppendedCalls(core), DayMove::NotFound) << "no load yet";
    ASSERT_TRUE(reserveSlots(core.table, budget));
    ASSERT_EQ(locateStartDay(core, ""), StartDay::Found);
    loadDay(core, 0);
    const std::string before = dayImage(core);
    std::ofstream(path, std::ios::binary | std::ios::app)
        << wholeCall("01-05-00", "09:00", "ONE MORE", "2400");
    core.log.logFile = LogReader::open(path);
    if (core.table.cutShort) {
      EXPECT_EQ(loadAppendedCalls(core), DayMove::NotFound);
      EXPECT_EQ(dayImage(core), before);
      continue;
    }
    ASSERT_EQ(loadAppendedCalls(core), DayMove::Loaded);
    EXPECT_EQ(core.table.count, 601u);
    EXPECT_LT(core.log.logFile->bytesFetched(), 4096u) << "of " << day.size();
    writeFile(path, std::string(day.size() + 500, 'x'));  // written anew, no header anywhere
    core.log.logFile = LogReader::open(path);
    const std::string grown = dayImage(core);
    EXPECT_EQ(loadAppendedCalls(core), DayMove::NotFound);
    EXPECT_EQ(dayImage(core), grown);
  }
}

}  // namespace
}  // namespace koralog
