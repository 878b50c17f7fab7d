// Parsing calls: the header test, the header fields, the counted keywords and the call end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "log/call_record.h"
#include "log_fixture.h"

namespace koralog {
namespace {

using testing::header;
using testing::joinLines;
using testing::TempDir;
using testing::writeFile;

ParseState lineOf(const std::string& text) {
  ParseState parse;
  std::snprintf(parse.lineBuffer, sizeof parse.lineBuffer, "%s", text.c_str());
  parse.lineLength = static_cast<int>(std::strlen(parse.lineBuffer));
  return parse;
}

// Text padded with blanks so that value starts at column col.
std::string at(std::string text, std::size_t col, const std::string& value) {
  text.resize(col, ' ');
  return text + value;
}

TEST(CallHeaderTest, HeaderTest) {
  struct Case {
    std::string line;
    bool header;
  } cases[] = {
      {header("12-31-91", "10:22", "JOHN DOE") + "\n", true},
      {"12-31-91 (10:22)  AL (2400)\n", false},        // its only '(' stands at column 21
      {"12/31/91 (10:22)  JOHN DOE (2400)\n", false},  // no '-' in column 2
      {"12-31-91 xxxxxxxxxxxxx(\n", true},             // 24 as read, '(' at column 22
      {"12-31-91 xxxxxxxxxxxxx(", false},              // 23 as read: too short
      {"12-", false},
      {"", false},
  };
  for (const Case& c : cases) {
    ParseState parse = lineOf(c.line);
    EXPECT_EQ(isCallHeader(parse), c.header) << c.line;
  }
}

TEST(CallHeaderTest, LocalCallsAreMarkedOnlyWhenHidden) {
  ParseState parse = lineOf(header("12-31-91", "10:22", "SYSOP", "Local") + "\n");
  ASSERT_TRUE(isCallHeader(parse));
  EXPECT_TRUE(isHiddenLocalCall(parse, false));
  EXPECT_FALSE(isHiddenLocalCall(parse, true));
  extractCallSpeed(parse);
  EXPECT_STREQ(parse.callSpeed, "LOCAL");
}

TEST(CallHeaderTest, DateTimeAndSpeed) {
  struct Case {
    std::string line;
    const char* speed;
  } cases[] = {
      {header("12-31-91", "10:22", "JOHN DOE") + "\n", "2400"},
      {header("12-31-91", "10:22", "JOHN DOE", "14400/ARQ") + "\n", "14400/"},
      {"12-31-91 (10:22)  JOHN DOE (2400\n", "2400"},  // the line end is no part of it
      {"12-31-91 (10:22)  JOHN DOE 2400 baud\n", " "},
  };
  for (const Case& c : cases) {
    ParseState parse = lineOf(c.line);
    extractCallDate(parse);
    extractCallTime(parse);
    extractCallSpeed(parse);
    EXPECT_STREQ(parse.callDate, "12-31-91");
    EXPECT_STREQ(parse.callTime, "10:22");
    EXPECT_STREQ(parse.callSpeed, c.speed) << c.line;
  }
}

TEST(CallHeaderTest, NameExtractionAndCapitals) {
  struct Case {
    std::string line;
    const char* name;
  } cases[] = {
      {header("12-31-91", "10:22", "JOHN DOE") + "\n", "John Doe"},
      {"12-31-91 (10:22)  DOE(2400)\n", "Do"},  // the letter before '(' is dropped
      {header("12-31-91", "10:22", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"), "Abcdefghijklmnopqr"},
      {"12-31-91 (10:22) (N1) JANE ROE (9600)\n", "Jane Roe"},
      {"12-31-91 (10:22) (N1 JANE ROE\n", "* Unknown *"},  // no ')' after column 17
      {"12-31-91 (10:22) (N1)", "* Unknown *"},            // nothing after the ')'
      {"12-31-91 (10:22)  (2400) JOHN\n", "* Unknown *"},  // '(' first
      {"12-31-91 (10:22)       (2400)\n", "* Unknown *"},
      {"12-31-91 (10:22)  JOHN\x01 (2400)\n", "John"},
      {"12-31-91", "* Unknown *"},
      {header("12-31-91", "10:22", "JOHN O'BRIEN-SMITH") + "\n", "John O'brien-Smith"},
  };
  for (const Case& c : cases) {
    ParseState parse = lineOf(c.line);
    extractCallName(parse);
    capitalizeName(parse.callName);
    EXPECT_STREQ(parse.callName, c.name) << c.line;
  }
}

TEST(CallHeaderTest, CapitalizeName) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"JOHN O'BRIEN-SMITH", "John O'brien-Smith"},
               {"mc.donald,jr", "Mc.Donald,Jr"},
               {"", ""},
               {"ÄRGER öl", "Ärger öl"}};
  for (const Case& c : cases) {
    char name[32];
    std::snprintf(name, sizeof name, "%s", c.in);
    EXPECT_STREQ(capitalizeName(name), c.out);
  }
}

// A log file holding the given lines, read up to its first line.
struct CallFile {
  TempDir dir;
  std::unique_ptr<LogReader> log;
  ParseState parse;
  DayTotals totals;
  FlagDefTable flags;

  explicit CallFile(const std::vector<std::string>& lines) {
    writeFile(dir.file("CALLER"), joinLines(lines, true));
    log = LogReader::open(dir.file("CALLER"));
    readLogLine(parse, *log);
  }
  bool parseBody() { return parseCallBody(parse, *log, totals, flags); }
};

TEST(CallBodyTest, CountsKeywords) {
  CallFile file({
      header("12-31-91", "10:22", "JOHN DOE"),
      "     Message Left: to SYSOP",
      "     Message Left: to ALL",
      "     Comment Left: to SYSOP",
      "10:25 (D) FILE.ZIP Completed",
      "10:26 (D) FILE2.ZIP Aborted",
      "10:27 (U) UP.ZIP Completed",
      "     Free download: NEWS.TXT",
      "     Operator paged for CHAT",
      "     Questionnaire answered",
      at("     Security:", 23, "100"),
      "     Carrier Lost",
      "     Link Lost",
      at("     Minutes Used:", 20, "   45 minutes"),
      "     JOHN DOE Off at 10:40",
      header("12-31-91", "10:45", "NEXT CALLER"),
  });
  EXPECT_TRUE(file.parseBody());
  ParseState& p = file.parse;
  EXPECT_EQ(p.callMessages, 3);
  EXPECT_EQ(p.callDownloads, 2);
  EXPECT_EQ(p.callUploads, 1);
  EXPECT_EQ(p.callPages, 1);
  EXPECT_EQ(p.callQuestionnaires, 1);
  EXPECT_STREQ(p.callSecurity, "100");
  EXPECT_EQ(p.callMinutes, 45);
  EXPECT_EQ(file.totals.carrierDrops, 2);
  EXPECT_STREQ(p.lineBuffer, "     JOHN DOE Off at 10:40\n");
}

TEST(CallBodyTest, SecurityLevelMinutesAndNewUser) {
  CallFile file({
      header("12-31-91", "10:22", "NEW PERSON") + " NEW USER",
      "   City: Springfield, IL              ",
      at("     Security level:", 22, "020"),
      at("     Minutes Used:", 20, "99999"),
      "     Registration Information Saved",
      "******************",
  });
  EXPECT_TRUE(file.parseBody());
  EXPECT_STREQ(file.parse.callSecurity, "020");
  EXPECT_EQ(file.parse.callMinutes, INT16_MAX);  // five digits do not wrap the count
  EXPECT_TRUE(file.parse.callIsNewUser);
  EXPECT_EQ(file.totals.newUsers, 2);
  EXPECT_STREQ(file.parse.newUserNote, "City: Springfield, IL");
}

TEST(CallBodyTest, CallEnds) {
  // A header holding " Off " is a call of one line; the next line is not read.
  CallFile oneLine({header("12-31-91", "10:22", "JOHN DOE") + " Off ", "     Message Left: x"});
  EXPECT_TRUE(oneLine.parseBody());
  EXPECT_EQ(oneLine.parse.callMessages, 0);
  EXPECT_EQ(oneLine.parse.lineOffset, 0);

  // Without its end line a call runs on into the next call.
  CallFile noEnd({header("12-31-91", "10:22", "JOHN DOE"), "     Message Left: a",
                  header("12-31-91", "10:30", "JANE ROE"), "     Message Left: b",
                  "     JANE ROE Off at 10:40", "     Message Left: c"});
  EXPECT_TRUE(noEnd.parseBody());
  EXPECT_EQ(noEnd.parse.callMessages, 2);

  CallFile atEnd({header("12-31-91", "10:22", "JOHN DOE"), "     Message Left: a"});
  EXPECT_FALSE(atEnd.parseBody());
  EXPECT_EQ(atEnd.parse.callMessages, 1);
  EXPECT_STREQ(atEnd.parse.lineBuffer, "     Message Left: a\n");
  EXPECT_TRUE(isCallEnd(atEnd.parse, *atEnd.log));
}

}  // namespace
}  // namespace koralog
