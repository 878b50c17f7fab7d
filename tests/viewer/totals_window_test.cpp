// F4's totals window shows all nine lines whatever the figures: on a busy generated day, and
// with every counter at the ends of its 32-bit range, no line wraps and the first line stays.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "build_program.h"
#include "viewer/viewer.h"
#include "viewer/viewer_harness.h"

namespace koralog::testing {
namespace {

using kit::keys::Esc;
using kit::keys::F4;

// A generated day of 3,000 calls: more minutes than the window of an ordinary day holds.
const char* const kBusyDayWindow[] = {
    "╔═══════════════[ Totals for day ]═══════════════╗",
    "║  Total number of calls: 3000                   ║",
    "║         Total duration: 121923  - 2032.0 hours ║",
    "║        Total Downloads: 2780                   ║",
    "║          Total Uploads: 402                    ║",
    "║         Total New Msgs: 2424                   ║",
    "║      Total Times Paged: 174                    ║",
    "║ Total Ques's Completed: 245                    ║",
    "║  Total New Users Added: 114                    ║",
    "║    Total Carrier Drops: 283                    ║",
    "╚════════════════ Press any key ═════════════════╝",
};

TEST(TotalsWindowTest, BusyGeneratedDayShowsAllNineLines) {
  BbsDir dir;
  std::string command = buildProgram("genlog") + " --out " + dir.path() +
                        " --days 1 --calls-per-day 3000 --seed 5 --tidy";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  kit::ScriptTerminal t;
  t.key(F4).mark("totals").key(Esc).key(Esc);
  runIn(dir, {}, t);
  const kit::Screen& s = t.at("totals");
  for (std::size_t i = 0; i < std::size(kBusyDayWindow); ++i)
    EXPECT_NE(s.rowText(7 + static_cast<int>(i)).find(kBusyDayWindow[i]), std::string::npos)
        << s.text();
}

// Every counter at the top or the bottom of its range: the widest lines there are.
TEST(TotalsWindowTest, LinesFitAtTheEndsOfTheCounters) {
  for (std::int32_t value : {INT32_MAX, INT32_MIN}) {
    kit::ScriptTerminal t;
    t.mark("totals").key(Esc);
    kit::Kit k(t);
    ASSERT_TRUE(k.kitInit());
    Program p(k);
    p.core.totals = {value, value, value, value, value, value, value, value, value};
    showTotals(p);
    const kit::Screen& s = t.at("totals");
    const std::string figure = std::to_string(value);
    const char* labels[] = {
        "Total number of calls: ",  "Total duration: ",        "Total Downloads: ",
        "Total Uploads: ",          "Total New Msgs: ",        "Total Times Paged: ",
        "Total Ques's Completed: ", "Total New Users Added: ", "Total Carrier Drops: "};
    EXPECT_NE(s.rowText(7).find("[ Totals for day ]"), std::string::npos) << s.text();
    // A line that wrapped would scroll the first out of the window's nine rows.
    for (int i = 0; i < 9; ++i)
      EXPECT_NE(s.rowText(8 + i).find(std::string(labels[i]) + figure), std::string::npos)
          << s.text();
    EXPECT_NE(s.rowText(9).find(value > 0 ? "  - 35791394.1 hours" : "  - -35791394.1 hours"),
              std::string::npos)
        << s.text();
    EXPECT_NE(s.rowText(17).find("Press any key"), std::string::npos) << s.text();
  }
}

}  // namespace
}  // namespace koralog::testing
