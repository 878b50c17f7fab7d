// The report in the print mode: the text and ANSI forms of a small log against golden
// files, the hostile texts of a log in every form, the JSON parsed, and the requests that
// are refused. With KORALOG_UPDATE_GOLDEN=1 the golden files are written anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "cli/print_run.h"
#include "viewer/temp_bbs.h"

namespace koralog {
namespace {

using namespace koralog::testing;

// Three days: a remote call with a download, a message and a password failure, a local
// call, a day without calls, and a new user whose name and note are markup, with an '='
// line between calls.
const char* const kCaller =
    "10-01-91 (08:14)  JOHN DOE (2400)\n"
    "      Security:        20 \n"
    "      (D) GAME.ZIP       112640 bytes Completed\n"
    "      Message Left: to SYSOP\n"
    "      Password Failure (attempt 1)\n"
    "      Minutes Used:    30\n"
    "      JOHN Off at normal logoff\n"
    "=== Line 1 reset ===\n"
    "10-01-91 (21:02)  SYSOP (Local)\n"
    "      (U) NEWS.TXT        1024 bytes Completed\n"
    "      Minutes Used:    60\n"
    "      SYSOP Off at normal logoff\n"
    "10-03-91 (07:45)  <SCRIPT> NEW USER (9600)\n"
    "      \"><img src=x onerror=alert(1)>\n"
    "      Registration Information Saved\n"
    "      Free download: <B>ONUS.ZIP\n"
    "      Access Denied to \x1b[2J area\n"
    "      Minutes Used:     5\n"
    "      Carrier Lost\n"
    "******************\n";

std::string goldenPath(const std::string& name) {
  return std::string(KORALOG_SOURCE_DIR) + "/tests/cli/golden/" + name;
}

void expectGolden(const std::string& name, const std::string& actual) {
  if (const char* update = std::getenv("KORALOG_UPDATE_GOLDEN"); update && *update == '1') {
    std::ofstream(goldenPath(name), std::ios::binary) << actual;
    return;
  }
  std::ifstream file(goldenPath(name), std::ios::binary);
  ASSERT_TRUE(file) << goldenPath(name);
  std::stringstream expected;
  expected << file.rdbuf();
  EXPECT_EQ(actual, expected.str()) << name;
}

class PrintReportTest : public ::testing::Test {
 protected:
  void SetUp() override { bbs.writeDos("CALLER", kCaller); }
  PrintRun report(const std::string& format) {
    return print(bbs, {"--print=report", "--from=10/01/91", "--to=10/03/91", "--top=3",
                       "--format=" + format});
  }
  TempBbs bbs;
};

TEST_F(PrintReportTest, TextAndAnsiFormsAgreeWithTheirGoldenFiles) {
  PrintRun text = report("text");
  EXPECT_EQ(text.code, 0);
  EXPECT_EQ(text.err, "");
  expectGolden("report.txt", text.out);
  PrintRun ansi = report("ansi");
  EXPECT_EQ(ansi.code, 0);
  expectGolden("report.ans", ansi.out);
}

// No byte of the log reaches a terminal as a control: the text form holds none at all, the
// ANSI form only its own colour escapes; no line is wider than 79 columns.
TEST_F(PrintReportTest, TextFormsCarryNoControlOfTheLog) {
  PrintRun text = report("text");
  std::istringstream lines(text.out);
  std::string line;
  while (std::getline(lines, line)) {
    std::size_t columns = 0;
    for (unsigned char c : line) {
      EXPECT_TRUE(c >= 32) << line;
      if ((c & 0xC0) != 0x80) ++columns;  // one column per UTF-8 character
    }
    EXPECT_LE(columns, 79u) << line;
  }
  PrintRun ansi = report("ansi");
  std::string clean = ansi.out;
  for (std::size_t at; (at = clean.find("\x1b[")) != std::string::npos;)
    clean.erase(at, clean.find('m', at) - at + 1);
  for (unsigned char c : clean) EXPECT_TRUE(c >= 32 || c == '\r' || c == '\n') << int(c);
  EXPECT_NE(clean.find("<SCRIPT>"), std::string::npos);
}

TEST_F(PrintReportTest, HtmlShowsTheLogsMarkupAsText) {
  PrintRun html = report("html");
  EXPECT_EQ(html.code, 0);
  EXPECT_EQ(html.out.find("<SCRIPT>"), std::string::npos);
  EXPECT_EQ(html.out.find("<img"), std::string::npos);
  EXPECT_EQ(html.out.find("<B>"), std::string::npos);
  EXPECT_NE(html.out.find("&lt;script&gt; New User"), std::string::npos);  // capitalised
  EXPECT_NE(html.out.find("&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
  EXPECT_NE(html.out.find("&lt;B&gt;ONUS.ZIP"), std::string::npos);
  for (const char* fetch : {"http:", "https:", "url(", "src=\"", "href=\"", "@import"})
    EXPECT_EQ(html.out.find(fetch), std::string::npos) << "nothing to fetch: " << fetch;
  EXPECT_EQ(html.out.find('\x1b'), std::string::npos);
}

TEST_F(PrintReportTest, JsonIsOneObjectWithEveryPanel) {
  PrintRun json = report("json");
  EXPECT_EQ(json.code, 0);
  std::ofstream("report.json") << json.out;
  std::string check =
      "python3 -c \"import json; d = json.load(open('report.json')); "
      "s = d['summary']; assert s['calls'] == 3 and s['minutes'] == 95, s; "
      "assert s['loginFailures'] == 2 and s['otherCriticalEvents'] == 1, s; "
      "assert [x['calls'] for x in d['perDay']] == [2, 0, 1]; "
      "assert d['newUsers'][0]['note'] == '\\\"><img src=x onerror=alert(1)>'; "
      "assert d['topDownloads'][0]['file'] in ('GAME.ZIP', '<B>ONUS.ZIP'); "
      "assert d['critical']['byKind'] == {'accessDenied': 1, 'passwordFailure': 1, "
      "'attemptedLogon': 0, 'systemLine': 1}; "
      "assert d['localCalls'] == 1 and d['speeds'] == [{'speed': '2400', 'calls': 1}, "
      "{'speed': '9600', 'calls': 1}]\"";
  EXPECT_EQ(std::system(check.c_str()), 0) << json.out;
}

TEST_F(PrintReportTest, RefusedRequests) {
  for (std::vector<std::string> words : {
           std::vector<std::string>{"--print=report", "--format=csv"},
           {"--print=report", "--top=0"},
           {"--print=report", "--top=x"},
           {"--print=report", "--from=10/03/91", "--to=10/01/91"},
           {"--print=report", "--from=02/30/91"},
       }) {
    PrintRun run = print(bbs, words);
    EXPECT_EQ(run.code, 1) << words.back();
    EXPECT_EQ(run.out, "") << words.back();
    EXPECT_NE(run.err.find("koralog: "), std::string::npos) << words.back();
  }
}

TEST_F(PrintReportTest, RangeDefaultsToThirtyDaysEndingAtTheLastDate) {
  PrintRun run = print(bbs, {"--print=report", "--format=json"});
  EXPECT_NE(run.out.find("\"from\":\"1991-09-04\",\"to\":\"1991-10-03\",\"days\":30"),
            std::string::npos)
      << run.out.substr(0, 200);
}

}  // namespace
}  // namespace koralog
