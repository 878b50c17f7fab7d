// Parsing calls: the header test, the header fields, the counted keywords and the call end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "log/call_record.h"
#include "log_fixture.h"

namespace koralog {
namespace {

using namespace std::string_literals;

using testing::header;
using testing::joinLines;
using testing::TempDir;
using testing::writeFile;

// The line as the reader leaves it, a NUL in it included.
ParseState lineOf(const std::string& text) {
  ParseState parse;
  std::size_t n = std::min(text.size(), sizeof parse.lineBuffer - 1);
  std::memcpy(parse.lineBuffer, text.data(), n);
  parse.lineBuffer[n] = '\0';
  parse.lineLength = static_cast<int>(n);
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
      // Only a real date mm-dd-yy makes a header.
      {header("ab-cd-ef", "10:22", "JOHN DOE") + "\n", false},
      {header("03-08-9x", "10:22", "JOHN DOE") + "\n", false},
      {"03-0894 (10:22)  JOHN DOE (2400)\n", false},
      {header("03/08-94", "10:22", "JOHN DOE") + "\n", false},
      {header("13-08-94", "10:22", "JOHN DOE") + "\n", false},
      {header("00-08-94", "10:22", "JOHN DOE") + "\n", false},
      {header("02-29-93", "10:22", "JOHN DOE") + "\n", false},
      {header("02-29-96", "10:22", "JOHN DOE") + "\n", true},
      {header("02-29-00", "10:22", "JOHN DOE") + "\n", true},
      {header("12-32-91", "10:22", "JOHN DOE") + "\n", false},
      {header("04-31-91", "10:22", "JOHN DOE") + "\n", false},
      {"\x8f\x01-\xff\x00\x13 (10:22)  JOHN DOE (2400)\n"s, false},
      // A NUL is a byte of the line: the length and the '(' are those of the line as read.
      {header("12-31-91", "10:22", "JO\0HN DOE"s) + "\n", true},
      {"12-31-91 (10:22)\0 JOHN (2400)\n"s, true},
      {"12-31-91 (10:22)  J\0\0\0\0(\n"s, true},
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
      // A NUL in the name is its glyph, a blank.
      {header("12-31-91", "10:22", "JO\0HN DOE"s) + "\n", "Jo Hn Doe"},
      {header("12-31-91", "10:22", "JOHN\0"s) + "\n", "John"},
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

// The next header as the day load reads it after a call.
bool syncToNextHeaderOf(CallFile& file) {
  LogState state;
  state.logFile = std::move(file.log);
  bool found = syncToNextHeader(state, file.parse);
  file.log = std::move(state.logFile);
  return found;
}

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
  EXPECT_EQ(file.totals.carrierDrops, 1) << "one call, one carrier drop";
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
  EXPECT_EQ(file.totals.newUsers, 1) << "one call, one new user";
  EXPECT_STREQ(file.parse.newUserNote, "City: Springfield, IL");
}

TEST(CallBodyTest, CallEnds) {
  // A header holding " Off " is a call of one line; the next line is not read.
  CallFile oneLine({header("12-31-91", "10:22", "JOHN DOE") + " Off ", "     Message Left: x"});
  EXPECT_TRUE(oneLine.parseBody());
  EXPECT_EQ(oneLine.parse.callMessages, 0);
  EXPECT_EQ(oneLine.parse.lineOffset, 0);

  // Without its end line a call ends where the next call's header starts; that header is
  // left to be read again, even when it is a piece of a long line. A header whose date is
  // no date is a line of the call.
  CallFile noEnd({header("12-31-91", "10:22", "JOHN DOE"), "     Message Left: a",
                  header("12-31-9x", "10:25", "NOT A DATE"), "     Message Left: b",
                  std::string(120, 'x') + header("12-31-91", "10:30", "JANE ROE"),
                  "     Message Left: c", "     JANE ROE Off at 10:40"});
  EXPECT_TRUE(noEnd.parseBody());
  EXPECT_EQ(noEnd.parse.callMessages, 2);
  ASSERT_TRUE(isCallHeader(noEnd.parse));
  FileOffset janeAt = noEnd.parse.lineOffset;
  EXPECT_TRUE(syncToNextHeaderOf(noEnd));
  EXPECT_EQ(noEnd.parse.lineOffset, janeAt);
  extractCallName(noEnd.parse);
  EXPECT_STREQ(noEnd.parse.callName, "JANE ROE");

  CallFile atEnd({header("12-31-91", "10:22", "JOHN DOE"), "     Message Left: a"});
  EXPECT_FALSE(atEnd.parseBody());
  EXPECT_EQ(atEnd.parse.callMessages, 1);
  EXPECT_STREQ(atEnd.parse.lineBuffer, "     Message Left: a\n");
  EXPECT_TRUE(isCallEnd(atEnd.parse, *atEnd.log));
}

// What a call's body gives, by the plain rules: each line (as read, with its '\n') tested
// for each phrase on its own, up to its first NUL as a C string would be.
struct BodyResult {
  std::int16_t messages = 0, downloads = 0, uploads = 0, pages = 0, questionnaires = 0, minutes = 0;
  std::string security = "Unk";
  std::int32_t carrierDrops = 0, newUsers = 0;
  std::size_t endLine = 0;  // the line the call ended on
  bool ended = false;       // false: the file ended first
  friend bool operator==(const BodyResult&, const BodyResult&) = default;
};

std::ostream& operator<<(std::ostream& out, const BodyResult& r) {
  return out << "messages " << r.messages << " downloads " << r.downloads << " uploads "
             << r.uploads << " pages " << r.pages << " questionnaires " << r.questionnaires
             << " minutes " << r.minutes << " security '" << r.security << "' drops "
             << r.carrierDrops << " new " << r.newUsers << " end " << r.endLine << ' ' << r.ended;
}

BodyResult bodyByPlainRules(const std::vector<std::string>& lines) {
  auto visible = [](const std::string& line) {
    std::string read = line + '\n';
    return read.substr(0, read.find('\0'));
  };
  auto has = [](const std::string& text, const char* phrase) {
    return text.find(phrase) != std::string::npos;
  };
  auto endsCall = [&](const std::string& text) {
    return has(text, " Off ") || has(text, "******************");
  };
  auto columns = [](const std::string& text, std::size_t from, std::size_t n) {
    return from < text.size() ? text.substr(from, n) : std::string();
  };
  BodyResult r;
  // The header is read whole, a NUL in it included.
  if (has(lines[0], "NEW USER")) ++r.newUsers;
  if (endsCall(visible(lines[0]))) {
    r.ended = true;
    return r;
  }
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string text = visible(lines[i]);
    bool completed = has(text, "Completed");
    if (completed && columns(text, 6, 3) == "(D)") ++r.downloads;
    if (completed && columns(text, 6, 3) == "(U)") ++r.uploads;
    if (has(text, "Operator") && has(text, "CHAT")) ++r.pages;
    if (has(text, "Message Left:")) ++r.messages;
    if (has(text, "Comment Left:")) ++r.messages;
    if (has(text, "Free download:")) ++r.downloads;
    if (has(text, "Question")) ++r.questionnaires;
    if (has(text, "Security:")) r.security = columns(text, 23, 3);
    if (has(text, "Security level:")) r.security = columns(text, 22, 3);
    if (has(text, "Carrier Lost") || has(text, "Link Lost")) r.carrierDrops = 1;
    if (has(text, "Minutes Used:")) {
      std::string field = columns(text, 20, 5);
      std::size_t p = field.find_first_not_of(' ');
      int value = 0;
      for (; p < field.size() && field[p] >= '0' && field[p] <= '9'; ++p)
        value = value * 10 + (field[p] - '0');
      r.minutes = static_cast<std::int16_t>(value);
    }
    if (has(text, "Registration Information Saved")) r.newUsers = 1;
    r.endLine = i;
    if (endsCall(text)) {
      r.ended = true;
      return r;
    }
  }
  return r;
}

// Random lines made of the phrases, their near misses, blanks, digits and NULs, in any
// order and at any column, agree with the plain rules on every count and on the call's end.
TEST(CallBodyTest, PhrasesFoundAnywhereAsByPlainSearch) {
  const std::string pieces[] = {"Completed",
                                "Complete",
                                "Operator",
                                "Operato",
                                "CHAT",
                                "CHA",
                                "Message Left:",
                                "Message Left",
                                "Comment Left:",
                                "Free download:",
                                "Free download",
                                "Question",
                                "Questio",
                                "Security:",
                                "Security",
                                "Security level:",
                                "Carrier Lost",
                                "Link Lost",
                                "Link Los",
                                "Minutes Used:",
                                "Registration Information Saved",
                                "Registration",
                                " Off ",
                                "Off ",
                                " Off",
                                "******************",
                                "*****************",
                                "(D)",
                                "(U)",
                                " ",
                                "    ",
                                "110",
                                " 45",
                                "C",
                                "S",
                                "O",
                                "L",
                                "R",
                                "*",
                                std::string(1, '\0'),
                                "NEW USER"};
  std::mt19937 random(11);
  TempDir dir;
  for (int call = 0; call < 400; ++call) {
    std::vector<std::string> lines;
    for (std::size_t n = 1 + random() % 7, i = 0; i < n + 1; ++i) {
      std::string line(random() % 8, ' ');
      for (std::size_t k = random() % 6; k > 0; --k) line += pieces[random() % std::size(pieces)];
      line.resize(std::min<std::size_t>(line.size(), i == 0 ? 60 : 100));  // no line in pieces
      if (line.find_first_not_of(' ') == std::string::npos) line += "x";
      lines.push_back(i == 0 ? header("12-31-91", "10:22", "JOHN DOE") + line : line);
    }
    writeFile(dir.file("CALLER"), joinLines(lines, call % 2 == 0));
    std::unique_ptr<LogReader> log = LogReader::open(dir.file("CALLER"));
    ParseState parse;
    DayTotals totals;
    FlagDefTable flags;
    ASSERT_GT(readLogLine(parse, *log), 0);
    BodyResult got;
    got.ended = parseCallBody(parse, *log, totals, flags);
    got.messages = parse.callMessages;
    got.downloads = parse.callDownloads;
    got.uploads = parse.callUploads;
    got.pages = parse.callPages;
    got.questionnaires = parse.callQuestionnaires;
    got.minutes = parse.callMinutes;
    got.security = parse.callSecurity;
    got.carrierDrops = totals.carrierDrops;
    got.newUsers = totals.newUsers;
    got.endLine = lines.size();
    FileOffset start = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (start == parse.lineOffset) got.endLine = i;
      start += static_cast<FileOffset>(lines[i].size()) + (call % 2 == 0 ? 2 : 1);
    }
    ASSERT_EQ(got, bodyByPlainRules(lines)) << "call " << call;
  }
}

}  // namespace
}  // namespace koralog
