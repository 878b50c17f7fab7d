// The export of a range of days by the call sweep against the day-by-day export: byte for
// byte the same records, messages and exit code, whatever the chunk size and the number of
// workers, on generated logs and on logs the sweep must leave to the day loads (dates out of
// order, a day past the call slots, a date that is none, calls without their end lines).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/print_mode.h"
#include "print_run.h"
#include "viewer/temp_bbs.h"

namespace koralog {
namespace {

using namespace koralog::testing;
using namespace std::string_literals;

// Every request, with every tuning, against the day-by-day export of the same request.
void expectSameAsDayByDay(const TempBbs& bbs, const std::vector<std::string>& requests,
                          std::size_t slotBudget = kMostSlots) {
  expectSweepAgrees(bbs, requests, {{true, 200, 1}, {true, 4096, 2}, {true, 65536, 3}, {}},
                    slotBudget);
}

TEST(ExportSweepTest, GeneratedLogsAsTheDayLoadsExportThem) {
  const char* logs[] = {"--start 01-01-91 --days 7 --calls-per-day 120 --seed 3",
                        "--start 12-28-99 --days 6 --calls-per-day 90 --seed 8 --odd-names --lf",
                        "--start 03-01-91 --days 9 --calls-per-day 60 --seed 13 --empty-every 3"};
  for (const char* options : logs) {
    SCOPED_TRACE(options);
    TempBbs bbs;
    bbs.genlog(options);
    expectSameAsDayByDay(bbs, {"--print=day --format=csv --from=01/01/80 --to=12/31/79",
                               "--print=day --format=json --from=01/01/80",
                               "--print=day --format=csv --from=01/03/91 --to=03/04/91 NOLOCAL",
                               "--print=day --format=json --to=03/05/91"});
  }
}

// Headers of one day: count calls from hh:mm on, each ended unless cut.
std::string calls(const std::string& date, int count, int minute = 0) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    char time[8];
    std::snprintf(time, sizeof time, "%02d:%02d", (minute + i) / 60 % 24, (minute + i) % 60);
    text += date + " (" + time + ")  CALLER NUMBER" + std::to_string(i) + " (2400)\n" +
            "      Minutes Used:    " + std::to_string(i % 60) + "\n" +
            (i % 7 == 3 ? "      Carrier Lost\n"s : "      X Off at normal logoff\n"s);
  }
  return text;
}

TEST(ExportSweepTest, IrregularLogsAreLeftToTheDayLoads) {
  const std::vector<std::string> requests = {
      "--print=day --format=csv --from=01/01/91",
      "--print=day --format=json --from=01/02/91 --to=01/09/91"};
  struct Case {
    const char* what;
    std::string log;
  } cases[] = {
      {"dates out of order", calls("01-02-91", 30) + calls("01-04-91", 30) + calls("01-03-91", 30) +
                                 calls("01-05-91", 30)},
      {"the last date before an earlier one", calls("01-02-91", 30) + calls("01-05-91", 30) +
                                                  calls("01-03-91", 30) + calls("01-04-91", 30)},
      {"a date again later", calls("01-02-91", 30) + calls("01-03-91", 30) + calls("01-02-91", 9) +
                                 calls("01-06-91", 30)},
      {"a date that is none", calls("01-02-91", 30) + calls("99-99-91", 5) + calls("01-03-91", 30)},
      {"a call cut off by the end",
       calls("01-02-91", 40) + calls("01-03-91", 40) +
           "01-03-91 (23:59)  LAST ONE (2400)\n      Minutes Used: 1\n"},
      {"no line end at the end", calls("01-02-91", 40) + calls("01-03-91", 40) + "====="},
      {"names that need quotes, escapes and code page 437",
       "01-02-91 (08:14)  QUO\"TE, ME\\ X (2400)\n      Security:        20 \n"
       "      Minutes Used:    30\n      X Off at normal logoff\n"
       "01-02-91 (09:00)  \x01"
       "CTL\x1b[31M GUY (9600)\n      Security: \0 20\n      Carrier Lost\n******************\n"
       " LEADING BLANK (Local)\n"
       "01-03-91 (10:30)   H\xE9\xFF\x80 CAF\x82, JR. (Local)\n      Registration Information "
       "Saved\n"
       "      H Off at normal logoff\n"s +
           calls("01-04-91", 20) + calls("01-05-91", 20)},
      {"a call longer than a chunk, with lines like headers inside",
       calls("01-02-91", 30) + "01-02-91 (12:00)  LONG CALL (2400)\n" +
           [] {
             std::string body;
             for (int i = 0; i < 150; ++i)
               body += i % 10 == 5 ? "01-02-9x (12:01)  NOT A HEADER (2400)\n"
                                   : "      Message Left: to ALL\n";
             return body;
           }() +
           "      LONG Off at normal logoff\n" + calls("01-02-91", 5, 700) + calls("01-03-91", 30) +
           calls("01-04-91", 30)},
      {"calls without their end lines at a day's start, middle and end and the log's end",
       calls("01-02-91", 30) + "01-02-91 (22:00)  NO END A (2400)\n      Minutes Used: 3\n" +
           "01-03-91 (08:00)  NO END B (2400)\n      Message Left: x\n" + calls("01-03-91", 30) +
           "01-03-91 (12:00)  NO END C (2400)\n      Minutes Used: 4\n" +
           calls("01-03-91", 30, 900) + calls("01-04-91", 30) +
           "01-04-91 (23:00)  NO END D (2400)\n      Minutes Used: 5\n"},
      {"a day past the slots", calls("01-02-91", 30) + calls("01-03-91", 400) +
                                   calls("01-04-91", 30) + calls("01-05-91", 30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempBbs bbs;
    bbs.writeDos("CALLER", c.log);
    bbs.writeDos("KORALOG.FLG", "L \"CARRIER LOST\"\n");
    // 600 slots: a day of more than about 300 calls is cut.
    expectSameAsDayByDay(bbs, requests, 600);
  }
}

}  // namespace
}  // namespace koralog
