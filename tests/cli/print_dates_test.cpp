// The print mode's dates and exit codes: the forms a script writes a date in, words that are
// no dates, a day or a range with no calls, and the all-nodes day that the chosen node lacks.
#include "cli/print_dates.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/print_run.h"
#include "viewer/temp_bbs.h"

namespace koralog {
namespace {

using namespace koralog::testing;

// Each case pairs a word with the MM/DD/YY text scriptDate must return, or nullopt for a refusal.
// "3/9/94" is padded to "03/09/94", and "03/09/1994" and "1994-03-09" both keep only the last two
// year digits. The accepted years run from 1980 to 2079, so "1979-12-31" and "2080-01-01" are
// refused. February 29 passes in 1996 and 2000 but not in 1995.
TEST(ScriptDateTest, FormsAndRefusals) {
  // The refusals cover an impossible month or day, a day past its month's end, a missing year, a
  // three-digit year or month, mixed or doubled separators, year-first with slashes, an unpadded
  // ISO date, trailing letters, dots, and a month too long for any integer.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"03/09/94", "03/09/94"},
      {"3/9/94", "03/09/94"},
      {"03/9/94", "03/09/94"},
      {"03/09/1994", "03/09/94"},
      {"1994-03-09", "03/09/94"},
      {"03-09-94", "03/09/94"},
      {"2/29/96", "02/29/96"},
      {"02/29/2000", "02/29/00"},
      {"12/31/2079", "12/31/79"},
      {"01/01/1980", "01/01/80"},
      {"13/45/94", std::nullopt},
      {"02/30/94", std::nullopt},
      {"02/29/95", std::nullopt},
      {"00/10/94", std::nullopt},
      {"04/31/94", std::nullopt},
      {"ABC", std::nullopt},
      {"", std::nullopt},
      {"03/09", std::nullopt},
      {"03/09/994", std::nullopt},
      {"1979-12-31", std::nullopt},
      {"2080-01-01", std::nullopt},
      {"1994/03/09", std::nullopt},
      {"1994-3-9", std::nullopt},
      {"03/09-94", std::nullopt},
      {"03//09/94", std::nullopt},
      {"03/09/94X", std::nullopt},
      {"003/09/94", std::nullopt},
      {"03.09.94", std::nullopt},
      {"99999999999/1/94", std::nullopt},
  };
  // The word is streamed into the failure message so that a failing case names its input.
  for (const auto& [word, want] : cases) EXPECT_EQ(scriptDate(word), want) << word;
}

// Two days: 10-01-91 with a call and a local call, 10-02-91 with one call.
class PrintDatesTest : public ::testing::Test {
 protected:
  // CALLER is written anew for each test; the VIRTUAL test below adds its node logs to this same
  // directory.
  void SetUp() override {
    bbs.writeDos("CALLER",
                 "10-01-91 (08:14)  JOHN DOE (2400)\n      Minutes Used:    30\n"
                 "      JOHN Off at normal logoff\n"
                 "10-01-91 (11:02)  SYSOP (Local)\n      SYSOP Off at normal logoff\n"
                 "10-02-91 (07:45)  BOB GUY (9600)\n      Carrier Lost\n");
  }
  TempBbs bbs;
};

// Each case: the words, the exit code, and what standard error says (a part of it for a
// refusal, which also names --help). A code other than 0 writes nothing to standard output.
TEST_F(PrintDatesTest, ExitCodes) {
  struct Case {
    std::vector<std::string> words;
    int code;
    std::string err;
  };
  // The message for a day without calls shows the date in MM/DD/YY however it was typed. With
  // --from alone the range ends at the log's last date (10/02/91), and with --to alone it starts
  // at the first date (10/01/91). An empty range from that default still exits kExitNoCalls, but
  // an explicit --from after --to is a bad argument. "abc" is echoed as "ABC". A special list with
  // nothing found still exits kExitOk and reports on standard error.
  const Case cases[] = {
      {{"--print=day", "10/02/91"}, kExitOk, ""},
      {{"--print=day", "10/03/91"}, kExitNoCalls, "No calls on 10/03/91\n"},
      {{"--print=totals", "1991-09-30"}, kExitNoCalls, "No calls on 09/30/91\n"},
      {{"--print=hours", "9/30/91"}, kExitNoCalls, "No calls on 09/30/91\n"},
      {{"--print=errors", "10/05/1991"}, kExitNoCalls, "No calls on 10/05/91\n"},
      {{"--print=day", "10/03/91", "--format=csv"}, kExitNoCalls, "No calls on 10/03/91\n"},
      {{"--print=day", "13/45/94"}, kExitBadArguments, "not a date: 13/45/94"},
      {{"--print=day", "02/30/94"}, kExitBadArguments, "not a date: 02/30/94"},
      {{"--print=day", "abc"}, kExitBadArguments, "not a date: ABC"},
      {{"--print=day", "NOLOCALX"}, kExitBadArguments, "not a date: NOLOCALX"},
      {{"--print=day", "--from=10/1/91X"}, kExitBadArguments, "not a date: --from=10/1/91X"},
      {{"--print=text", "--find=JOHN", "--to=1991-02-30"},
       kExitBadArguments,
       "not a date: --to=1991-02-30"},
      {{"--print=day", "--from=10/02/91", "--to=10/01/91"},
       kExitBadArguments,
       "--from=10/02/91 is after --to=10/01/91"},
      {{"--print=user", "--name=JOHN DOE", "--from=1991-10-02", "--to=10/1/91"},
       kExitBadArguments,
       "--from=10/02/91 is after --to=10/01/91"},
      {{"--print=day", "--from=09/01/91", "--to=09/30/91"},
       kExitNoCalls,
       "No calls from 09/01/91 to 09/30/91\n"},
      {{"--print=totals", "--from=10/03/91"}, kExitNoCalls, "No calls from 10/03/91 to 10/02/91\n"},
      {{"--print=day", "--to=09/30/91", "--format=json"},
       kExitNoCalls,
       "No calls from 10/01/91 to 09/30/91\n"},
      {{"--print=day", "--from=10/02/91", "--to=10/02/91"}, kExitOk, ""},
      {{"--print=errors", "10/01/91"}, kExitOk, "No ERRORS or suspicious activity found\n"},
      {{"--print=new", "--from=10/01/91"}, kExitOk, "No new users found\n"},
      {{"--print=text", "--find=NOBODY"}, kExitOk, "String not found\n"},
  };
  for (const Case& c : cases) {
    PrintRun run = print(bbs, c.words);
    std::string words;
    for (const std::string& w : c.words) words += w + " ";
    EXPECT_EQ(run.code, c.code) << words << run.err;
    // A refusal's standard error holds more than the expected text, so only its "koralog: " line
    // and a pointer to --help are looked for.
    if (c.code == kExitBadArguments) {
      EXPECT_NE(run.err.find("koralog: " + c.err), std::string::npos) << words << run.err;
      EXPECT_NE(run.err.find("--help"), std::string::npos) << words;
    } else {
      EXPECT_EQ(run.err, c.err) << words;
    }
    // A failing run must leave standard output empty, so a script can trust the exit code alone.
    if (c.code != kExitOk) {
      EXPECT_EQ(run.out, "") << words;
    }
  }
}

// Every form names the same day, as the date word and in --from= and --to=.
TEST_F(PrintDatesTest, EveryFormNamesTheSameDay) {
  // These are the two baselines: the date word's output and the one-day range's output; each
  // alternate form is compared with the baseline of its own kind.
  const PrintRun day = print(bbs, {"--print=day", "10/01/91"});
  const PrintRun range = print(bbs, {"--print=day", "--from=10/01/91", "--to=10/01/91"});
  ASSERT_EQ(day.code, kExitOk);
  ASSERT_NE(day.out.find("John Doe"), std::string::npos) << day.out;
  for (const char* form : {"10/1/91", "10/01/1991", "1991-10-01", "10-01-91"}) {
    PrintRun run = print(bbs, {"--print=day", form});
    EXPECT_EQ(run.code, kExitOk) << form;
    EXPECT_EQ(run.out, day.out) << form;
    run = print(bbs, {"--print=day", std::string("--from=") + form, std::string("--to=") + form});
    EXPECT_EQ(run.code, kExitOk) << form;
    EXPECT_EQ(run.out, range.out) << form;
  }
}

// With VIRTUAL the day is printed when any node log holds calls on it, though the chosen
// node has none; a day that no node holds is no day.
TEST_F(PrintDatesTest, AllNodesDayThatTheChosenNodeLacks) {
  // Node 2 has calls on 10-01 and 10-03, while CALLER (node 1, first in KORALOG.CFG) ends on
  // 10-02.
  bbs.writeDos("NODE2.LOG",
               "10-01-91 (09:00)  ANN LEE (2400)\n      ANN Off at normal logoff\n"
               "10-03-91 (09:00)  MARY SMITH (2400)\n      MARY Off at normal logoff\n");
  bbs.writeDos("KORALOG.CFG", "CALLER\nNODE2.LOG\n");
  // 10-03 exists only in NODE2.LOG, so this checks that the day is looked up across every node
  // log.
  PrintRun run = print(bbs, {"--print=day", "10/03/91", "VIRTUAL"});
  EXPECT_EQ(run.code, kExitOk) << run.err;
  EXPECT_NE(run.out.find("Mary Smith"), std::string::npos) << run.out;
  // Bob Guy's call on 10-02 must not be carried into a later day that only another node holds.
  EXPECT_EQ(run.out.find("Bob Guy"), std::string::npos) << "node 1's last day: " << run.out;
  run = print(bbs, {"--print=day", "10/01/91", "VIRTUAL"});
  EXPECT_NE(run.out.find("Ann Lee"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("John Doe"), std::string::npos) << run.out;
  // "VIRT" is accepted as a shortened VIRTUAL.
  run = print(bbs, {"--print=day", "10/04/91", "VIRT"});
  EXPECT_EQ(run.code, kExitNoCalls);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "No calls on 10/04/91\n");
  // Without VIRTUAL only CALLER is read, and it has no 10-03.
  EXPECT_EQ(print(bbs, {"--print=day", "10/03/91"}).code, kExitNoCalls) << "node 1 alone";
  // A range walks the days of every node log.
  run = print(bbs, {"--print=totals", "--from=10/02/91", "VIRTUAL"});
  // With no --to, the range runs to the last date of any node (10-03), and 10-01 falls before
  // --from.
  EXPECT_EQ(run.code, kExitOk) << run.err;
  EXPECT_NE(run.out.find("Date: Wed 10-02-91\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Date: Thu 10-03-91\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("10-01-91"), std::string::npos) << run.out;
  // With --to alone the range starts at the earliest date, so only 10-01 is listed and Bob Guy's
  // 10-02 is left out.
  run = print(bbs, {"--print=day", "--to=10/01/91", "VIRTUAL"});
  EXPECT_NE(run.out.find("Ann Lee"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("Bob Guy"), std::string::npos) << run.out;
  // The range's end in the message is 10/03/91, node 2's last date, not node 1's 10/02/91.
  run = print(bbs, {"--print=day", "--from=10/04/91", "VIRTUAL"});
  EXPECT_EQ(run.code, kExitNoCalls);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "No calls from 10/04/91 to 10/03/91\n") << "node 2's last date";
}

}  // namespace
}  // namespace koralog
