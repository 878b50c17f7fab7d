// ALT-R: the report of the 30 days up to the shown day in a window over the whole screen,
// scrolled by the keys and closed by Esc, with the list beneath as it was.
#include <gtest/gtest.h>

#include "viewer/viewer.h"
#include "viewer/viewer_harness.h"

namespace koralog::testing {
namespace {

using namespace kit::keys;

// The report as it should look: 25 rows in a full-screen frame, titled for the 30 days ending on
// 10-02-91, the day shown after two F7 presses. Only 10-01-91 and 10-02-91 fall in the range with
// calls, so the totals are 4 calls and 45+45+25+18 = 133 minutes. Only the first rows of the
// per-day table fit, so it stops at 09-08-91.
const char* const kReportScreen =
    R"(╔════════════════════════ Report 09-03-91 to 10-02-91 ═════════════════════════╗
║KORALOG REPORT  09-03-91 to 10-02-91 (30 days)                                ║
║                                                                              ║
║Summary                                                                       ║
║───────                                                                       ║
║Days with calls            2 of 30    Calls                            4      ║
║Distinct callers                 4    Minutes                        133      ║
║Downloads                        1    Uploads                          0      ║
║Messages                         1    Pages                            1      ║
║Questionnaires                   1    New users                        1      ║
║Carrier drops                    1    Log-in failures                  0      ║
║Other critical events            0                                            ║
║Busiest day            10-01-91 Tue, 2 calls                                  ║
║Busiest hour           07:00-07:59, 1 call                                    ║
║                                                                              ║
║Calls and minutes per day                                                     ║
║─────────────────────────                                                     ║
║Date      Day  Calls  Minutes  Calls                                          ║
║09-03-91  Tue      0        0                                                 ║
║09-04-91  Wed      0        0                                                 ║
║09-05-91  Thu      0        0                                                 ║
║09-06-91  Fri      0        0                                                 ║
║09-07-91  Sat      0        0                                                 ║
║09-08-91  Sun      0        0                                                 ║
╚═[ ↑↓ PgUp PgDn Home End scroll, Esc closes ]═════════════════════════════════╝
)";

TEST(ReportWindowTest, TheThirtyDaysUpToTheShownDayScrollAndClose) {
  BbsDir dir;
  dir.write("CALLER", fixtureLog());
  kit::ScriptTerminal t;
  // 10-02-91 is shown after two steps back; the report ends there.
  t.mark("list")
      .key(F7)
      .key(F7)
      .mark("day")
      .key(AltR)
      .mark("report")
      .key(PgDn)
      .key(PgDn)
      .mark("scrolled")
      .key(Esc)
      .mark("after")
      .key(Esc);
  // No command-line words are given, so the viewer opens at its usual first day and the script's
  // keys do the rest.
  runIn(dir, {}, t);
  const kit::Screen& report = t.at("report");
  std::string screen;
  // Each of rows 0 to 24 gets a newline, matching the one after the bottom border in the raw
  // string.
  for (int r = 0; r < 25; ++r) screen += row(report, r) + "\n";
  EXPECT_EQ(screen, kReportScreen);
  // The attribute string holds two hex digits per cell, so offset 2 skips the frame cell; the
  // first two text cells of row 1 carry 70, the bar's colour.
  EXPECT_EQ(report.rowAttrs(1).substr(2, 4), "7070") << "the first line under the bar";
  EXPECT_EQ(report.rowAttrs(2).substr(2, 2), "1F") << "the others white on blue";
  // After Esc, rows 1 to 24 equal the "day" mark, so closing the report puts back the list it
  // covered.
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(row(t.at("after"), r), row(t.at("day"), r)) << r;
  // Two PgDn presses change row 5, so the text really scrolled.
  EXPECT_NE(row(t.at("scrolled"), 5), row(report, 5));
}

}  // namespace
}  // namespace koralog::testing
