// Logs the BBS left broken, through every list of the print mode and the exports: calls
// whose end line never came (the machine went down), and headers whose date is no date.
// A call without its end line must read exactly as the same call with one: each list of
// the broken log is compared with that of the mended log, whose bytes differ only in the
// word that makes the end line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/print_run.h"
#include "viewer/temp_bbs.h"

namespace koralog {
namespace {

using namespace koralog::testing;
using namespace std::string_literals;

// One call; ended: its last line is an end line. Otherwise that line says "Gone" where the
// end line says "Off ", so both logs have the same bytes at the same offsets but for it.
std::string call(const std::string& date, const std::string& time, const std::string& name,
                 int minutes, bool ended = true) {
  char minutesLine[64];
  std::snprintf(minutesLine, sizeof minutesLine, "      Minutes Used:   %3d\n", minutes);
  return date + " (" + time + ")  " + name + " (2400)\n" +
         "      Security:        20 \n"
         "      (D) GAME.ZIP       112640 bytes Completed\n"
         "      (U) FILE.ZIP        10000 bytes Completed\n"
         "      Message Left: to SYSOP !\n"
         "      Carrier Lost\n" +
         minutesLine + "      " + name.substr(0, 4) + (ended ? " Off " : " Gone") +
         " at normal logoff\n";
}

// Three days of three calls; calls[i] false leaves call i without its end line.
std::string threeDays(const std::vector<bool>& ended) {
  const char* dates[] = {"03-08-94", "03-09-94", "03-10-94"};
  const char* names[] = {"ALPHA ONE", "BRAVO TWO", "CHARLIE THREE"};
  std::string log = "=== Log started ===\n";
  for (int d = 0; d < 3; ++d) {
    for (int c = 0; c < 3; ++c) {
      int i = d * 3 + c;
      std::string time = std::to_string(10 + c) + ":0" + std::to_string(d);
      std::string name = names[c];
      if (c == 1 && d == 1) name = "BRAVO NEW USER";
      log += call(dates[d], time, name, 10 * (i + 1), ended[static_cast<std::size_t>(i)]);
      if (i == 4) log += "      Registration Information Saved\n";
    }
  }
  return log;
}

using Request = std::vector<std::string>;

// Every list the print mode writes, over the whole log and over single days, in each format.
std::vector<Request> everyList() {
  std::vector<Request> requests;
  const char* lists[] = {"day", "errors", "new", "downloads", "uploads", "totals", "hours"};
  const Request ranges[] = {
      {"--from=03/08/94", "--to=03/10/94"}, {"03/08/94"}, {"03/09/94"}, {"03/10/94"}};
  for (const char* list : lists) {
    for (const Request& range : ranges) {
      Request request{"--print="s + list};
      request.insert(request.end(), range.begin(), range.end());
      requests.push_back(request);
    }
  }
  for (const char* format : {"csv", "json"}) {
    requests.push_back({"--print=day", "--format="s + format, "--from=03/08/94"});
    requests.push_back({"--print=day", "--format="s + format, "--from=03/09/94", "--to=03/10/94"});
  }
  for (const char* name : {"ALPHA ONE", "BRAVO TWO", "CHARLIE THREE", "BRAVO NEW USER"})
    requests.push_back({"--print=user", "--name="s + name});
  requests.push_back({"--print=text", "--find=minutes"});
  return requests;
}

std::string shown(const Request& request) {
  std::string text;
  for (const std::string& word : request) text += word + " ";
  return text;
}

TEST(BrokenCallsTest, CallWithoutEndLineReadsAsOneWithIt) {
  struct Case {
    const char* what;
    std::vector<bool> ended;
  } cases[] = {
      {"at a day's start", {true, true, true, false, true, true, true, true, true}},
      {"in a day's middle", {true, true, true, true, false, true, true, true, true}},
      {"at a day's end", {true, true, false, true, true, true, true, true, true}},
      {"at the log's end", {true, true, true, true, true, true, true, true, false}},
      {"several, one after another", {false, false, false, true, false, true, true, false, false}},
  };
  std::vector<Request> requests = everyList();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempBbs broken, mended;
    broken.writeDos("CALLER", threeDays(c.ended));
    mended.writeDos("CALLER", threeDays(std::vector<bool>(9, true)));
    for (const Request& request : requests) {
      PrintRun got = print(broken, request);
      PrintRun want = print(mended, request);
      EXPECT_EQ(got.code, want.code) << shown(request);
      EXPECT_EQ(got.err, want.err) << shown(request);
      EXPECT_EQ(got.out, want.out) << shown(request);
    }
  }
}

// The case the fault was found with: Bravo's call never ended and Charlie called the next
// day. 03-08 shows Bravo's own minutes, and the range holds 03-09.
TEST(BrokenCallsTest, NextDayIsNotSwallowed) {
  TempBbs bbs;
  bbs.writeDos("CALLER", call("03-08-94", "10:00", "ALPHA A", 5) +
                             call("03-08-94", "11:00", "BRAVO B", 7, false) +
                             call("03-09-94", "12:00", "CHARLIE C", 9));
  PrintRun day = print(bbs, {"--print=day", "03/08/94"});
  EXPECT_EQ(day.code, 0);
  EXPECT_NE(day.out.find("Bravo B              2400 11:00   20     7"), std::string::npos)
      << day.out;
  EXPECT_EQ(day.out.find("Charlie"), std::string::npos) << day.out;
  PrintRun range = print(bbs, {"--print=day", "--from=03/08/94", "--to=03/10/94"});
  EXPECT_EQ(range.code, 0);
  EXPECT_NE(range.out.find("Charlie C            2400 12:00   20     9"), std::string::npos)
      << range.out;
}

// A header whose date is no date is no header: the log's first and last dates, the default
// day, the default range of an export and of a search are those of the real dates.
TEST(BrokenCallsTest, DatesThatAreNoDatesAreLinesOfTheCallBefore) {
  const std::string bogus[] = {"ab-cd-ef", "03-08-9x", "03-0894 ", "\x8f\xfe-\x01\x02\x7f\x0b\x80",
                               "13-45-94"};
  for (const std::string& date : bogus) {
    SCOPED_TRACE(date);
    TempBbs broken, plain;
    std::string calls =
        call("03-08-94", "10:00", "ALPHA A", 5) + call("03-09-94", "11:00", "BRAVO B", 7);
    std::string noise = date + " (12:00)  NOBODY N (2400)\n      Minutes Used:   9\n";
    broken.writeDos("CALLER", noise + calls + noise);
    plain.writeDos("CALLER", calls);
    PrintRun day = print(broken, {"--print=day"});
    EXPECT_EQ(day.code, 0);
    EXPECT_NE(day.out.find("Bravo B              2400 11:00   20     7"), std::string::npos)
        << day.out;
    EXPECT_EQ(day.out.find("Nobody"), std::string::npos) << day.out;
    // Outside any call, the bogus lines change no list.
    for (const Request& request : std::vector<Request>{{"--print=day", "--from=03/08/94"},
                                                       {"--print=totals"},
                                                       {"--print=user", "--name=ALPHA A"},
                                                       {"--print=errors", "03/08/94"}}) {
      PrintRun got = print(broken, request);
      PrintRun want = print(plain, request);
      EXPECT_EQ(got.code, want.code) << shown(request);
      EXPECT_EQ(got.err, want.err) << shown(request);
      EXPECT_EQ(got.out, want.out) << shown(request);
    }
    // The export's default day is the last real date.
    PrintRun csv = print(broken, {"--print=day", "--format=csv"});
    EXPECT_EQ(csv.code, 0);
    EXPECT_NE(csv.out.find("1994-03-09,11:00,1,Bravo B,"), std::string::npos) << csv.out;
    PrintRun user = print(broken, {"--print=user", "--name=BRAVO B"});
    EXPECT_NE(user.out.find("Bravo B"), std::string::npos) << user.out;
  }
}

}  // namespace
}  // namespace koralog
