// ALT-H: the shown day's calls per hour as a bar chart over the list, with its counts and
// axis; local calls count as the day list shows them; any key closes it.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace koralog::testing
