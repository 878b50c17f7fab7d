// The print mode's CSV and JSON Lines: every list of a generated log and of a log with
// hostile names written in all three formats and read back by Python's csv and json modules
// (tests/cli/export_check.py), record by record against the text; the ranges of days; the
// refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "log/start_failures.h"
#include "viewer/temp_bbs.h"

namespace koralog {
namespace {

using namespace koralog::testing;
using namespace std::string_literals;

bool havePython() { return std::system("python3 -c 'import csv, json' >/dev/null 2>&1") == 0; }

// Writes the list in the three formats and runs the check; returns what it printed.
std::string checkFormats(const TempBbs& bbs, const std::string& list, const std::string& words) {
  std::string out, err;
  const char* names[] = {"text", "csv", "json"};
  for (const char* format : names) {
    int code = bbs.runBinary("--print=" + list + " --format=" + format + " " + words, out, err);
    EXPECT_EQ(code, 0) << list << " " << format << ": " << err;
  }
  std::string script = std::string(KORALOG_SOURCE_DIR) + "/tests/cli/export_check.py";
  std::string run = "--print=" + list + " " + words;
  std::string command = "./koralog " + run + " >t.txt 2>/dev/null; ./koralog " + run +
                        " --format=csv >c.txt 2>/dev/null; ./koralog " + run +
                        " --format=json >j.txt 2>/dev/null; python3 " + script + " " + list +
                        " t.txt c.txt j.txt >check.txt 2>&1";
  int status = std::system(command.c_str());
  std::string said = bbs.read("check.txt");
  EXPECT_EQ(status, 0) << list << " " << words << ": " << said;
  return said;
}

// Calls whose names hold a quote, commas, a backslash, control bytes and bytes above 127; a
// NUL in an error line and in an "=" line between calls.
const std::string kHostile =
    "10-01-91 (08:14)  QUO\"TE, ME\\ X (2400)\n"
    "      Security:        20 \n"
    "      (D) \"A,B\".ZIP       112640 bytes Completed\n"
    "      Minutes Used:    30\n"
    "      X Off at normal logoff\n"
    "10-01-91 (09:00)  \x01"
    "CTL\x1b[31M GUY (9600)\n"
    "      Access Denied \0 to \"SYSOP\", twice\n"
    "      Minutes Used:     5\n"
    "      Carrier Lost\n"
    "******************\n"
    "=== Log \x07 started \0 here ===\n"
    "10-02-91 (10:30)  H\xE9\xFF\x80 CAF\x82, JR. (Local)\n"
    "      Attempted to logon as \\\\SYSOP\\\n"
    "      Registration Information Saved\n"
    "      Minutes Used:    12\n"
    "      H Off at normal logoff\n"s;

TEST(PrintExportTest, HostileNamesReadBackAsTheTextShowsThem) {
  if (!havePython()) GTEST_SKIP() << "python3 is not installed";
  TempBbs bbs;
  bbs.writeDos("CALLER", kHostile);
  for (const char* list : {"day", "errors", "new", "downloads"})
    EXPECT_NE(checkFormats(bbs, list, "--from=10/01/91").find("records agree"), std::string::npos);
  std::string out, err;
  ASSERT_EQ(bbs.runBinary("--print=day 10/01/91 --format=csv", out, err), 0);
  EXPECT_NE(out.find("\r\n1991-10-01,08:14,1,\"Quo\"\"te, Me\\ X\",2400,20,30,1,"),
            std::string::npos)
      << out;
  // 0x01 and ESC come out as their glyphs, never as control bytes, in every format.
  for (const char* format : {"csv", "json"}) {
    ASSERT_EQ(bbs.runBinary("--print=errors --from=10/01/91 --format="s + format, out, err), 0);
    EXPECT_NE(out.find("\u263A"
                       "ctl\u2190[31m Guy"),
              std::string::npos)
        << out;
    for (char c : out)
      EXPECT_TRUE(c == '\n' || c == '\r' || static_cast<unsigned char>(c) >= 32) << format;
  }
}

// Every list, the searches too, with the types of its fields checked; where the sqlite3
// shell is installed, the day list's CSV imported into typed columns gives integer speeds.
TEST(PrintExportTest, GeneratedLogAgreesInEveryFormat) {
  if (!havePython()) GTEST_SKIP() << "python3 is not installed";
  TempBbs bbs;
  bbs.genlog("--days 4 --calls-per-day 40 --seed 11 --odd-names");
  for (const char* list : {"day", "errors", "new", "downloads", "uploads"}) {
    std::string said = checkFormats(bbs, list, "--from=10/01/91 --to=10/03/91 NOLOCAL");
    if (list == "day"s && std::system("command -v sqlite3 >/dev/null 2>&1") == 0) {
      EXPECT_NE(said.find("sqlite3 typeof(speed) integer"), std::string::npos) << said;
    }
  }
  checkFormats(bbs, "user", "--name=sysop --from=10/01/91 --to=10/03/91");
  checkFormats(bbs, "text", "--find=left: --from=10/01/91 --to=10/03/91");
}

// A speed and a security level are numbers, null (JSON) or empty (CSV) where the log has
// no figure: a local call, a speed that is no number, a call without a security line. The
// string search's found line keeps the log's own case.
TEST(PrintExportTest, FiguresAreNumbersAndFoundLinesKeepTheirCase) {
  TempBbs bbs;
  bbs.writeDos("CALLER",
               "10-01-91 (08:14)  FAST GUY (33600)\n"
               "      Security:        20 \n"
               "      Message Left: to Sysop, About Games  \n"
               "      X Off at normal logoff\n"
               "10-01-91 (09:00)  SYSOP (Local)\n"
               "      Security:        110\n"
               "      X Off at normal logoff\n"
               "10-01-91 (10:00)  ODD GUY (V.34)\n"
               "      X Off at normal logoff\n");
  std::string out, err;
  ASSERT_EQ(bbs.runBinary("--print=day 10/01/91 --format=json", out, err), 0) << err;
  const char* json[] = {"\"speed\":33600,\"security\":20,", "\"speed\":null,\"security\":110,",
                        "\"speed\":null,\"security\":null,"};
  for (const char* figures : json) EXPECT_NE(out.find(figures), std::string::npos) << out;
  EXPECT_NE(out.find("\"local\":true"), std::string::npos) << out;
  ASSERT_EQ(bbs.runBinary("--print=day 10/01/91 --format=csv", out, err), 0) << err;
  for (const char* row : {",Fast Guy,33600,20,", ",Sysop,,110,", ",Odd Guy,,,"})
    EXPECT_NE(out.find(row), std::string::npos) << out;
  ASSERT_EQ(bbs.runBinary("--print=text --find=about --format=json", out, err), 0) << err;
  EXPECT_NE(out.find("\"found\":\"Message Left: to Sysop, About Games\"}"), std::string::npos)
      << out;
  ASSERT_EQ(bbs.runBinary("--print=text --find=about", out, err), 0) << err;
  EXPECT_NE(out.find(" MESSAGE LEFT: TO SYSOP, ABOUT GAMES"), std::string::npos) << out;
}

// A range writes every day with calls from --from to --to: the text a "Date:" line and the
// heading before each day, the records one row each (one header row in CSV).
TEST(PrintExportTest, RangesOfDays) {
  TempBbs bbs;
  bbs.genlog("--days 5 --calls-per-day 10 --seed 7 --empty-every 3 --tidy");
  std::string out, err;
  ASSERT_EQ(bbs.runBinary("--print=totals --from=09/01/91 --to=10/04/91", out, err), 0);
  EXPECT_EQ(out.find("Date: Tue 10-01-91\n  Total number of calls: 10\n"), 0u) << out;
  EXPECT_NE(out.find("Date: Fri 10-04-91\n"), std::string::npos);
  EXPECT_EQ(out.find("10-03-91"), std::string::npos) << "a day without calls";
  EXPECT_EQ(out.find("10-05-91"), std::string::npos) << "after --to";
  ASSERT_EQ(bbs.runBinary("--print=totals --from=10/02/91 --format=csv", out, err), 0);
  EXPECT_EQ(out.rfind("date,calls,minutes,downloads,uploads,messages,pages,questionnaires,"
                      "new_users,carrier_drops\r\n1991-10-02,10,",
                      0),
            0u)
      << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 4) << "10-02, 10-04 and 10-05";
  ASSERT_EQ(bbs.runBinary("--print=day --to=10/01/91 --format=json", out, err), 0);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 10);
  EXPECT_EQ(bbs.runBinary("--print=day --from=01/01/92", out, err), kExitNoCalls);
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, "No calls from 01/01/92 to 10/05/91\n");
  ASSERT_EQ(bbs.runBinary("--print=hours --format=csv", out, err), 0);
  EXPECT_EQ(out.rfind("hour,count\r\n0,", 0), 0u);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 25);
}

TEST(PrintExportTest, Refusals) {
  TempBbs bbs;
  bbs.genlog("--days 1 --calls-per-day 5 --seed 3 --tidy");
  const char* cases[][2] = {
      {"--print=day --format=xml", "unknown format --format=xml"},
      {"--print=hours --from=10/01/91", "--print=hours takes one date"},
      {"--print=day --from=10/1/9", "not a date: --from=10/1/9"},
      {"--format=csv", "go with --print="},
  };
  for (const auto& c : cases) {
    std::string out, err;
    EXPECT_EQ(bbs.runBinary(c[0], out, err), 1) << c[0];
    EXPECT_NE(err.find(c[1]), std::string::npos) << c[0] << ": " << err;
    EXPECT_EQ(out, "") << c[0];
  }
}

}  // namespace
}  // namespace koralog
