// ALT-H: the shown day's calls per hour as a bar chart over the list, with its counts and
// axis; local calls count as the day list shows them; any key closes it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "viewer/viewer.h"
#include "viewer/viewer_harness.h"

namespace koralog::testing {
namespace {

using namespace kit::keys;

// 10-02-91: four calls at 08 (one of them local), two at 09, one at 23.
std::string busyDay() {
  return plainCall("10-02-91", "08:01", "ANN A (2400)", 5) +
         plainCall("10-02-91", "08:20", "BEN B (2400)", 5) +
         plainCall("10-02-91", "08:40", "SYSOP (Local)", 5) +
         plainCall("10-02-91", "08:59", "CAT C (2400)", 5) +
         plainCall("10-02-91", "09:10", "DAN D (2400)", 5) +
         plainCall("10-02-91", "09:50", "EVE E (2400)", 5) +
         plainCall("10-02-91", "23:59", "FAY F (2400)", 5);
}

const char* const kChart =
    R"(╔════════════════════════ Calls per hour, Wed 10-02-91 ════════════════════════╗
║ Busiest hour: 4 calls                                                        ║
║                            ██                                                ║
║                            ██                                                ║
║                            ██                                                ║
║                            ██                                                ║
║                            ██                                                ║
║                            ██ ██                                             ║
║                            ██ ██                                             ║
║                            ██ ██                                        ▄▄   ║
║                            ██ ██                                        ██   ║
║                            ██ ██                                        ██   ║
║     0  0  0  0  0  0  0  0  4  2  0  0  0  0  0  0  0  0  0  0  0  0  0  1   ║
║  ──────────────────────────────────────────────────────────────────────────  ║
║    00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23   ║
║                                                                              ║
╚═════════════════════════════[ Press any key ]════════════════════════════════╝)";

TEST(HourChartTest, BarsScaledToTheBusiestHourWithCountsAndAxis) {
  BbsDir dir;
  dir.write("CALLER", busyDay());
  kit::ScriptTerminal t;
  t.mark("list").key(AltH).mark("chart").key(Space).mark("after").key(Esc);
  runIn(dir, {}, t);
  const kit::Screen& s = t.at("chart");
  std::string rows;
  for (int r = 4; r <= 20; ++r) rows += row(s, r) + (r < 20 ? "\n" : "");
  EXPECT_EQ(rows, kChart);
  EXPECT_EQ(s.rowAttrs(6).substr(2 * 29, 4), "7171") << "a bar in blue on grey";
  EXPECT_EQ(s.rowAttrs(16).substr(2 * 28, 6), "707070") << "a count in black";
  EXPECT_EQ(s.rowAttrs(4).substr(2 * 26, 2), "74") << "the title in red";
  for (int r = 3; r <= 24; ++r) EXPECT_EQ(row(t.at("after"), r), row(t.at("list"), r)) << r;
}

TEST(HourChartTest, HiddenLocalCallsAndAnEmptyDay) {
  BbsDir dir;
  dir.write("CALLER", busyDay() + plainCall("10-03-91", "10:00", "SYSOP (Local)", 5));
  kit::ScriptTerminal t;
  t.key(AltL).key(AltH).mark("empty").key(Esc).key(F7).key(AltH).mark("hidden").key(Esc).key(Esc);
  runIn(dir, {}, t);
  // 10-03-91 with its one local call hidden: no bars, every count 0, the axis and the hours.
  const kit::Screen& empty = t.at("empty");
  EXPECT_NE(row(empty, 5).find("Busiest hour: 0 calls"), std::string::npos);
  for (int r = 6; r <= 15; ++r) EXPECT_EQ(row(empty, r).find("█"), std::string::npos) << r;
  EXPECT_NE(row(empty, 17).find("──────"), std::string::npos);
  EXPECT_NE(row(empty, 18).find("00 01 02"), std::string::npos);
  // 10-02-91 without the local call: three calls at 08.
  EXPECT_NE(row(t.at("hidden"), 16).find("  3  2"), std::string::npos) << row(t.at("hidden"), 16);
}

// In the all-nodes view the chart counts the day in every node log: node 1 holds the 08
// calls, node 2 the others.
TEST(HourChartTest, AllNodesCountEveryNodeLog) {
  BbsDir dir;
  const std::string day = busyDay();
  const std::size_t split = day.find("10-02-91 (09:10)");
  dir.write("N1.LOG", day.substr(0, split));
  dir.write("N2.LOG", day.substr(split));
  dir.write("KORALOG.CFG", dir.file("N1.LOG") + "\r\n" + dir.file("N2.LOG") + "\r\n");
  kit::ScriptTerminal t;
  t.key(AltH).mark("chart").key(Esc).key(Esc).text("y");
  runIn(dir, {"virtual"}, t);
  EXPECT_NE(row(t.at("chart"), 5).find("Busiest hour: 4 calls"), std::string::npos);
  EXPECT_EQ(row(t.at("chart"), 16),
            "║     0  0  0  0  0  0  0  0  4  2  0  0  0  0  0  0  0  0  0  0  0  0  0  1   ║");
}

// A day of calls on 10-02-91 with the given number of calls in each hour given.
std::string dayOfHours(const std::vector<std::pair<int, std::size_t>>& hours) {
  std::string log;
  char time[8];
  for (auto [hour, calls] : hours) {
    for (std::size_t i = 0; i < calls; ++i) {
      std::snprintf(time, sizeof time, "%02d:%02zu", hour, i % 60);
      log += call("10-02-91", time, "ANN A (2400)", {"Off at normal logoff"});
    }
  }
  return log;
}

// The chart's rows 5 to 19 of the screen (its interior).
std::string chartRows(const kit::Screen& s) {
  std::string rows;
  for (int r = 5; r <= 19; ++r) rows += row(s, r) + "\n";
  return rows;
}

// Busiest hour 9: counts of one digit on one row.
const char* const kNine =
    R"(║ Busiest hour: 9 calls                                                        ║
║    ██ ██                                                                     ║
║    ██ ██                                                                     ║
║    ██ ██                                                                     ║
║    ██ ██                                                                     ║
║    ██ ██                                                                ▄▄   ║
║    ██ ██                                                                ██   ║
║    ██ ██                                                                ██   ║
║    ██ ██                                                                ██   ║
║    ██ ██                                                                ██   ║
║    ██ ██                               ██                               ██   ║
║     9  9  0  0  0  0  0  0  0  0  0  0  1  0  0  0  0  0  0  0  0  0  0  5   ║
║  ──────────────────────────────────────────────────────────────────────────  ║
║    00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23   ║
║                                                                              ║
)";

// Busiest hour 125: even hours' counts above the odd hours', five columns each.
const char* const k125 =
    R"(║ Busiest hour: 125 calls                                                      ║
║    ██ ██ ██                                                                  ║
║    ██ ██ ██                                                                  ║
║    ██ ██ ██ ██                                                               ║
║    ██ ██ ██ ██                                                               ║
║    ██ ██ ██ ██                                                               ║
║    ██ ██ ██ ██                                                               ║
║    ██ ██ ██ ██                                                               ║
║    ██ ██ ██ ██                                                               ║
║    ██ ██ ██ ██                                                               ║
║    ██ ██ ██ ██                         ▄▄                               ▄▄   ║
║   125   125     0     0     0     0     9     0     0     0     0     0      ║
║      125    99     0     0     0     0     0     0     0     0     0     1   ║
║  ──────────────────────────────────────────────────────────────────────────  ║
║    00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23   ║
)";

// Busiest hour 12,500: five digits, still apart; an hour of 9 shows half a row.
const char* const k12500 =
    R"(║ Busiest hour: 12500 calls                                                    ║
║    ██                                                                        ║
║    ██                                                                        ║
║    ██ ██                                                                     ║
║    ██ ██                                                                     ║
║    ██ ██                                                                     ║
║    ██ ██                                                                     ║
║    ██ ██                                                                     ║
║    ██ ██                                                                     ║
║    ██ ██                                                                     ║
║    ██ ██ ▄▄ ▄▄                                                          ▄▄   ║
║ 12500   125     0     0     0     0     0     0     0     0     0     0      ║
║    10000     9     0     0     0     0     0     0     0     0     0     1   ║
║  ──────────────────────────────────────────────────────────────────────────  ║
║    00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23   ║
)";

// Counts of one or two digits share a row; from 100 calls an hour each count takes five
// columns, the even hours' on one row and the odd hours' on the next, each ending under
// its bar, so that neighbours never run together.
TEST(HourChartTest, CountsOfUpToFiveDigitsStayApart) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::size_t>> hours;
    const char* rows;
  } cases[] = {
      {"nine", {{0, 9}, {1, 9}, {12, 1}, {23, 5}}, kNine},
      {"125", {{0, 125}, {1, 125}, {2, 125}, {3, 99}, {12, 9}, {23, 1}}, k125},
      {"12,500", {{0, 12500}, {1, 10000}, {2, 125}, {3, 9}, {23, 1}}, k12500},
  };
  for (const Case& c : cases) {
    BbsDir dir;
    dir.write("CALLER", dayOfHours(c.hours));
    kit::ScriptTerminal t;
    t.key(AltH).mark("chart").key(Esc).key(Esc);
    runIn(dir, {}, t);
    EXPECT_EQ(chartRows(t.at("chart")), c.rows) << c.what;
  }
}

}  // namespace
}  // namespace koralog::testing
