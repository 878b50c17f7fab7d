// A call counts once as a new user and once as a carrier drop, whichever and however many
// lines say so: the totals, the new-users list, the hours, the export and the call sweep's
// export all give the same figures.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/print_mode.h"
#include "cli/print_run.h"
#include "viewer/temp_bbs.h"

namespace koralog {
namespace {

using namespace koralog::testing;

// 10-01-91: a new user by both marks who lost carrier and link; a new user by the
// registration alone whose link was lost twice; a plain call. 10-02-91: one plain call, so
// that the call sweep vouches for the first day.
const char* const kCaller =
    "10-01-91 (08:14)  FIRST TIMER (2400) NEW USER\n"
    "      City: Springfield\n"
    "      Registration Information Saved\n"
    "      Carrier Lost\n"
    "      Link Lost\n"
    "******************\n"
    "10-01-91 (08:40)  SECOND TIMER (9600)\n"
    "      Registration Information Saved\n"
    "      Link Lost\n"
    "      Link Lost\n"
    "******************\n"
    "10-01-91 (09:05)  OLD HAND (9600)\n"
    "      Minutes Used:    10\n"
    "      OLD Off at normal logoff\n"
    "10-02-91 (07:45)  OLD HAND (9600)\n"
    "      Minutes Used:     5\n"
    "      OLD Off at normal logoff\n";

std::size_t countOf(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(CountsAgreeTest, OneNewUserAndOneCarrierDropPerCall) {
  TempBbs bbs;
  bbs.writeDos("CALLER", kCaller);

  PrintRun totals = print(bbs, {"--print=totals", "10/01/91"});
  EXPECT_NE(totals.out.find("Total number of calls: 3\n"), std::string::npos) << totals.out;
  EXPECT_NE(totals.out.find("Total New Users Added: 2\n"), std::string::npos) << totals.out;
  EXPECT_NE(totals.out.find("Total Carrier Drops: 2\n"), std::string::npos) << totals.out;
  PrintRun csvTotals = print(bbs, {"--print=totals", "10/01/91", "--format=csv"});
  EXPECT_NE(csvTotals.out.find("1991-10-01,3,10,0,0,0,0,0,2,2\r\n"), std::string::npos)
      << csvTotals.out;

  PrintRun newUsers = print(bbs, {"--print=new", "10/01/91"});
  EXPECT_EQ(countOf(newUsers.out, "Timer"), 2u) << newUsers.out;

  PrintRun hours = print(bbs, {"--print=hours", "10/01/91"});
  EXPECT_NE(hours.out.find(" 08      2\n"), std::string::npos) << hours.out;
  EXPECT_NE(hours.out.find(" 09      1\n"), std::string::npos) << hours.out;

  // The range's export, day by day and by the call sweep: two new users on the first day.
  const WordList range{bbs.program(), "--print=day", "--format=json", "--from=10/01/91",
                       "--to=10/02/91"};
  std::ostringstream dayByDay, dayErr, swept, sweptErr;
  ASSERT_EQ(runPrintMode(range, dayByDay, dayErr, kMostSlots, SweepTuning{false}), 0);
  ASSERT_EQ(runPrintMode(range, swept, sweptErr, kMostSlots, SweepTuning{true, 64, 2}), 0);
  EXPECT_EQ(swept.str(), dayByDay.str());
  EXPECT_EQ(countOf(dayByDay.str(), "\"new_user\":true"), 2u) << dayByDay.str();
}

}  // namespace
}  // namespace koralog
