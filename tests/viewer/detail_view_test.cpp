// The call detail view: the colour rules as a table, and golden screens of the view on
// small logs: every colour and the cut at 77 columns, the page prompt and the end prompt,
// Esc at a page prompt, reading on past the end mark after a log-in failure, and a call
// that is only its header.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "viewer/viewer.h"
#include "viewer/viewer_harness.h"

namespace koralog::testing {
namespace {

using kit::keys::Enter;
using kit::keys::Esc;
using kit::keys::Space;
using namespace std::string_literals;

constexpr const char* kEnd = "- End.. Press any key -";
constexpr const char* kMore = "      More       ";

// n cells of one attribute, as rowAttrs writes them.
std::string cells(int attr, std::size_t n) {
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02X", attr);
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += hex;
  return out;
}

// A row of the detail window: the border, the line's cells in its colour, then the fill.
std::string lineAttrs(int attr, std::size_t length) {
  return cells(0x70, 1) + cells(attr, length) + cells(0x71, 78 - length) + cells(0x70, 1);
}

// The bottom border with a prompt at column 30.
std::string promptAttrs(const char* prompt) {
  std::size_t n = std::strlen(prompt);
  return cells(0x70, 30) + cells(0xF4, n) + cells(0x70, 50 - n);
}

// A row of the detail window holding text.
std::string detailRow(const std::string& text) {
  return "║" + text + std::string(78 - text.size(), ' ') + "║";
}

// A call of the given name whose body is "Line 01" up to "Line n-1" and its log-off line.
std::string callOfLines(const std::string& time, const std::string& name, int bodyLines) {
  std::vector<std::string> body;
  char text[16];
  for (int i = 1; i < bodyLines; ++i) {
    std::snprintf(text, sizeof text, "Line %02d", i);
    body.push_back(text);
  }
  body.push_back(name + " Off at normal logoff");
  return call("10-05-91", time, name + " (2400)", body);
}

TEST(DetailViewTest, LineColours) {
  FlagDefTable flags;
  FlagDef def;
  def.letter = 'X';
  std::strcpy(def.phrase, "SECRET DOOR");
  flags.flagDefs.push_back(def);
  flags.flagDefCount = 1;
  struct Case {
    const char* line;
    bool isHeader;
    int attr;
  };
  const Case cases[] = {
      {"10-05-91 (09:00)  ALICE (2400)\n", true, 0x71},
      {"10-05-91 (09:00)  ALICE (2400) !\n", true, 0x74},
      {"      (U) Message Left, Password Failure\n", true, 0x71},
      {"10-05-91 (09:00)  The Secret Door (2400)\n", true, 0x74},
      {"      Security:        20\n", false, 0x71},
      {"      Where are the files!\n", false, 0x74},
      {"      Message Left: to SYSOP\n", false, 0x70},
      {"      Comment Left: to SYSOP\n", false, 0x70},
      {"      Questionnaire answered\n", false, 0x70},
      {"      Message Left! to SYSOP\n", false, 0x70},
      {"      (U) NEW.ZIP Completed\n", false, 0x70},
      {"      (D) GAME.ZIP Completed\n", false, 0x71},
      {"     (U) NEW.ZIP one column early\n", false, 0x71},
      {"      (U", false, 0x71},
      {"      Attempted to log on as SYSOP\n", false, 0xF4},
      {"      Password Failure\n", false, 0xF4},
      {"      Password failure\n", false, 0xF4},
      {"      PASSWORD FAILURE\n", false, 0x71},
      {"      (U) Message Left, then Password Failure!\n", false, 0xF4},
      {"      Password Failure at the secret DOOR\n", false, 0x74},
      {"      LOG-IN FAILURE\n", false, 0x71},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kit::value(detailLineAttr(c.line, c.isHeader, flags)), c.attr) << c.line;
  }
  EXPECT_EQ(kit::value(detailLineAttr("      Secret door\n", false, FlagDefTable{})), 0x71);
  EXPECT_TRUE(reportsLogInFailure("      LOG-IN FAILURE: wrong password\n"));
  EXPECT_FALSE(reportsLogInFailure("      Log-in failure\n"));
}

const char* const kColourScreen =
    R"(╔══════════════════════════════════════════════════════════════════════════════╗
║10-05-91 (09:00)  ALICE WONDERLAND (14400)                                    ║
║      Security:        20                                                     ║
║      (D) GAME.ZIP       112640 bytes Completed                               ║
║      (U) NEW.ZIP         20480 bytes Completed                               ║
║      Message Left: to SYSOP                                                  ║
║      Questionnaire answered: NEWUSER.QUE                                     ║
║      Comment Left: to SYSOP                                                  ║
║      Where are the new files!                                                ║
║      Attempted to log on as SYSOP                                            ║
║      Password Failure: 3 tries                                               ║
║      Message Left: Password Failure report                                   ║
║      Password Failure at the Secret Door                                     ║
║      01234567890123456789012345678901234567890123456789012345678901234567890 ║
║      Minutes Used:    12                                                     ║
║      ALICE Off at normal logoff                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
╚═════════════════════════════- End.. Press any key -══════════════════════════╝)";

// Every colour rule on one call, a line cut to 77 columns and the end prompt; a key closes
// the view and the list is back.
TEST(DetailViewTest, ColoursEveryRuleAndCutsLongLines) {
  struct Shown {
    std::string line;
    int attr;
  };
  const std::vector<Shown> body = {
      {"Security:        20 ", 0x71},
      {"(D) GAME.ZIP       112640 bytes Completed", 0x71},
      {"(U) NEW.ZIP         20480 bytes Completed", 0x70},
      {"Message Left: to SYSOP", 0x70},
      {"Questionnaire answered: NEWUSER.QUE", 0x70},
      {"Comment Left: to SYSOP", 0x70},
      {"Where are the new files!", 0x74},
      {"Attempted to log on as SYSOP", 0xF4},
      {"Password Failure: 3 tries", 0xF4},
      {"Message Left: Password Failure report", 0xF4},
      {"Password Failure at the Secret Door", 0x74},
      {std::string("0123456789") + "0123456789012345678901234567890123456789" +
           "0123456789012345678901234567890123456789",
       0x71},
      {"Minutes Used:    12", 0x71},
      {"ALICE Off at normal logoff", 0x71},
  };
  std::vector<std::string> lines;
  for (const Shown& b : body) lines.push_back(b.line);
  BbsDir dir;
  dir.write("KORALOG.FLG", "X \"secret door\"\r\n");
  dir.write("CALLER", call("10-05-91", "09:00", "ALICE WONDERLAND (14400)", lines));
  kit::ScriptTerminal t;
  t.key(Enter).mark("detail").key(Space).mark("list").key(Esc);
  runIn(dir, {}, t);
  const kit::Screen& s = t.at("detail");
  EXPECT_EQ(s.text(), kColourScreen);
  EXPECT_EQ(s.rowAttrs(0), cells(0x70, 80));
  EXPECT_EQ(s.rowAttrs(1), lineAttrs(0x71, 42));
  for (std::size_t i = 0; i < body.size(); ++i) {
    int r = static_cast<int>(i) + 2;
    std::size_t length = std::min<std::size_t>(6 + body[i].line.size(), 77);
    EXPECT_EQ(s.rowAttrs(r), lineAttrs(body[i].attr, length)) << "row " << r;
  }
  EXPECT_EQ(s.rowAttrs(16), lineAttrs(0x71, 0));
  EXPECT_EQ(s.rowAttrs(24), promptAttrs(kEnd));
  EXPECT_EQ(row(t.at("list"), 5).substr(0, 19), "║Alice Wonderland");
}

const char* const kPageScreen =
    R"(╔══════════════════════════════════════════════════════════════════════════════╗
║10-05-91 (09:00)  LINES (2400)                                                ║
║      Line 01                                                                 ║
║      Line 02                                                                 ║
║      Line 03                                                                 ║
║      Line 04                                                                 ║
║      Line 05                                                                 ║
║      Line 06                                                                 ║
║      Line 07                                                                 ║
║      Line 08                                                                 ║
║      Line 09                                                                 ║
║      Line 10                                                                 ║
║      Line 11                                                                 ║
║      Line 12                                                                 ║
║      Line 13                                                                 ║
║      Line 14                                                                 ║
║      Line 15                                                                 ║
║      Line 16                                                                 ║
║      Line 17                                                                 ║
║      Line 18                                                                 ║
║      Line 19                                                                 ║
║      Line 20                                                                 ║
║      Line 21                                                                 ║
║                                                                              ║
╚═════════════════════════════      More       ════════════════════════════════╝)";

// After the header, the 21st line brings the page prompt; a key shows the rest, scrolling,
// up to the log-off line and the end prompt.
TEST(DetailViewTest, PagesAfterEveryTwentyOneLines) {
  BbsDir dir;
  dir.write("CALLER", callOfLines("09:00", "LINES", 30));
  kit::ScriptTerminal t;
  t.key(Enter).mark("page").key(Space).mark("end").key(Space).key(Esc);
  runIn(dir, {}, t);
  EXPECT_EQ(t.at("page").text(), kPageScreen);
  EXPECT_EQ(t.at("page").rowAttrs(24), promptAttrs(kMore));
  EXPECT_EQ(t.at("page").rowAttrs(22), lineAttrs(0x71, 13));
  const kit::Screen& end = t.at("end");
  EXPECT_EQ(row(end, 1), detailRow("      Line 09"));
  EXPECT_EQ(row(end, 21), detailRow("      Line 29"));
  EXPECT_EQ(row(end, 22), detailRow("      LINES Off at normal logoff"));
  EXPECT_EQ(row(end, 23), detailRow(""));
  EXPECT_EQ(end.rowAttrs(23), lineAttrs(0x71, 0)) << "the scrolled-in row takes the fill";
  EXPECT_EQ(row(end, 24).substr(0, 3 * 30), row(t.at("page"), 24).substr(0, 3 * 30));
  EXPECT_NE(row(end, 24).find(kEnd), std::string::npos);
  EXPECT_EQ(end.rowAttrs(24), promptAttrs(kEnd));
}

// Whether a page prompt comes before the end prompt, by the call's length and the key given
// at the prompt. Esc goes straight to the end prompt with the lines left as they stand.
TEST(DetailViewTest, PagePromptOnlyAfterTheTwentyFirstLine) {
  struct Case {
    int bodyLines;
    kit::Key atPrompt;
    bool paged;
    const char* lastShown;  // on the row above the blank one at the end prompt
  };
  const Case cases[] = {
      {5, Space, false, "      LINES Off at normal logoff"},
      {20, Space, false, "      LINES Off at normal logoff"},
      {21, Space, true, "      LINES Off at normal logoff"},
      {30, Esc, true, "      Line 21"},
  };
  for (const Case& c : cases) {
    BbsDir dir;
    dir.write("CALLER", callOfLines("09:00", "LINES", c.bodyLines));
    kit::ScriptTerminal t;
    t.key(Enter).mark("first").key(c.atPrompt).mark("second").key(Space).key(Esc);
    runIn(dir, {}, t);
    const kit::Screen& end = t.at(c.paged ? "second" : "first");
    int lastRow = std::min(c.bodyLines, 21) + 1;
    EXPECT_EQ(row(end, lastRow), detailRow(c.lastShown)) << c.bodyLines;
    EXPECT_EQ(row(end, lastRow + 1), detailRow("")) << c.bodyLines;
    EXPECT_NE(row(end, 24).find(kEnd), std::string::npos) << c.bodyLines;
    if (c.paged) {
      EXPECT_NE(row(t.at("first"), 24).find(kMore), std::string::npos) << c.bodyLines;
      for (int r = 1; r <= 23; ++r) EXPECT_EQ(row(end, r), row(t.at("first"), r)) << r;
    }
  }
}

// A call that is only its header (the header holds " Off "): the header and the end prompt.
TEST(DetailViewTest, HeaderWithOffIsTheWholeCall) {
  BbsDir dir;
  dir.write("CALLER",
            "10-05-91 (09:00)  JIM Off BROADWAY (2400)\r\n" + callOfLines("10:00", "LINES", 3));
  kit::ScriptTerminal t;
  t.key(Enter).mark("detail").key(Space).key(Esc);
  runIn(dir, {}, t);
  const kit::Screen& s = t.at("detail");
  EXPECT_EQ(row(s, 1), detailRow("10-05-91 (09:00)  JIM Off BROADWAY (2400)"));
  EXPECT_EQ(row(s, 2), detailRow(""));
  EXPECT_NE(row(s, 24).find(kEnd), std::string::npos);
}

const char* const kRunOnScreen =
    R"(╔══════════════════════════════════════════════════════════════════════════════╗
║      Step 02                                                                 ║
║      Step 03                                                                 ║
║      Step 04                                                                 ║
║      Step 05                                                                 ║
║      Step 06                                                                 ║
║      Step 07                                                                 ║
║      Step 08                                                                 ║
║      Step 09                                                                 ║
║      Step 10                                                                 ║
║      Step 11                                                                 ║
║      Step 12                                                                 ║
║      Step 13                                                                 ║
║      Step 14                                                                 ║
║      Step 15                                                                 ║
║      Step 16                                                                 ║
║      Step 17                                                                 ║
║      LOG-IN FAILURE: wrong password                                          ║
║      MALLORY Off at carrier loss!                                            ║
║ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGH║
║IJABCDEFGHIJABCDEFGHIJ                                                        ║
║10-05-91 (09:30)  BOB SMITH (9600)                                            ║
║      Security:        20                                                     ║
║                                                                              ║
╚═════════════════════════════      More       ════════════════════════════════╝)";

// A log-in failure makes the view read on past the end mark to the next one: the first line
// beyond it is shown whole, wrapping, in the colour in force and not counted (the page prompt
// comes after the line below the next header, the 21st counted line); the call after that
// stays unshown.
TEST(DetailViewTest, LogInFailureReadsOnPastTheEndMark) {
  std::vector<std::string> body;
  char text[16];
  for (int i = 1; i <= 17; ++i) {
    std::snprintf(text, sizeof text, "Step %02d", i);
    body.push_back(text);
  }
  body.push_back("LOG-IN FAILURE: wrong password");
  body.push_back("MALLORY Off at carrier loss!");
  std::string noise;
  for (int i = 0; i < 10; ++i) noise += "ABCDEFGHIJ";
  BbsDir dir;
  dir.write("CALLER", call("10-05-91", "09:00", "MALLORY (2400)", body) + noise + "\r\n" +
                          call("10-05-91", "09:30", "BOB SMITH (9600)",
                               {"Security:        20 ", "Password Failure: 1 try",
                                "BOB SMITH Off at normal logoff"}) +
                          plainCall("10-05-91", "10:00", "CAROL KING (2400)", 5));
  kit::ScriptTerminal t;
  t.key(Enter).mark("page").key(Space).mark("end").key(Space).key(Esc);
  runIn(dir, {}, t);
  const kit::Screen& page = t.at("page");
  EXPECT_EQ(page.text(), kRunOnScreen);
  EXPECT_EQ(page.rowAttrs(18), lineAttrs(0x74, 34));
  EXPECT_EQ(page.rowAttrs(19), lineAttrs(0x74, 78)) << "the run-on line in the colour in force";
  EXPECT_EQ(page.rowAttrs(20), lineAttrs(0x74, 22));
  EXPECT_EQ(page.rowAttrs(21), lineAttrs(0x71, 34));
  const kit::Screen& end = t.at("end");
  EXPECT_EQ(row(end, 19), detailRow("10-05-91 (09:30)  BOB SMITH (9600)"));
  EXPECT_EQ(row(end, 20), detailRow("      Security:        20 "));
  EXPECT_EQ(row(end, 21), detailRow("      Password Failure: 1 try"));
  EXPECT_EQ(end.rowAttrs(21), lineAttrs(0xF4, 29));
  EXPECT_EQ(row(end, 22), detailRow("      BOB SMITH Off at normal logoff"));
  EXPECT_EQ(row(end, 23), detailRow(""));
  EXPECT_EQ(end.text().find("CAROL"), std::string::npos);
  EXPECT_NE(row(end, 24).find(kEnd), std::string::npos);
}

// The end of the file ends the call like an end mark, also when a log-in failure would read
// on: the last line is shown once, then the end prompt.
TEST(DetailViewTest, EndOfFileEndsTheCall) {
  BbsDir dir;
  dir.write("CALLER", plainCall("10-05-91", "09:00", "ALICE WONDERLAND (14400)", 12) +
                          call("10-05-91", "10:00", "CUT SHORT (2400)",
                               {"LOG-IN FAILURE: wrong password", "Minutes Used:    3"}));
  kit::ScriptTerminal t;
  t.key(kit::keys::Down).key(Enter).mark("detail").key(Space).key(Esc);
  runIn(dir, {}, t);
  const kit::Screen& s = t.at("detail");
  EXPECT_EQ(row(s, 1), detailRow("10-05-91 (10:00)  CUT SHORT (2400)"));
  EXPECT_EQ(row(s, 2), detailRow("      LOG-IN FAILURE: wrong password"));
  EXPECT_EQ(row(s, 3), detailRow("      Minutes Used:    3"));
  EXPECT_EQ(row(s, 4), detailRow(""));
  EXPECT_NE(row(s, 24).find(kEnd), std::string::npos);
}

// A call whose end line never came ends where the next call's header starts: the header is
// not shown, and neither is the call after it. A header holding a NUL is a header all the
// same, shown whole with the NUL as its glyph, a blank; a header whose date is no date is a
// line of the call before it.
TEST(DetailViewTest, CallWithoutEndLineEndsBeforeTheNextHeader) {
  BbsDir dir;
  dir.write("CALLER", call("10-05-91", "09:00", "CRASHED (2400)",
                           {"Minutes Used:    3", "10-05-9x (09:10)  NOT A DATE (2400)"}) +
                          "10-05-91 (09:30)  NUL\0NAME (9600)\r\n"s +
                          plainCall("10-05-91", "10:00", "CAROL KING (2400)", 5));
  kit::ScriptTerminal t;
  t.key(Enter).mark("first").key(Space).key(Esc);
  runIn(dir, {}, t);
  kit::ScriptTerminal t2;
  t2.key(kit::keys::Down).key(Enter).mark("second").key(Space).key(Esc);
  runIn(dir, {}, t2);
  const kit::Screen& first = t.at("first");
  EXPECT_EQ(row(first, 1), detailRow("10-05-91 (09:00)  CRASHED (2400)"));
  EXPECT_EQ(row(first, 2), detailRow("      Minutes Used:    3"));
  EXPECT_EQ(row(first, 3), detailRow("      10-05-9x (09:10)  NOT A DATE (2400)"));
  EXPECT_EQ(row(first, 4), detailRow(""));
  EXPECT_NE(row(first, 24).find(kEnd), std::string::npos);
  const kit::Screen& second = t2.at("second");
  EXPECT_EQ(row(second, 1), detailRow("10-05-91 (09:30)  NUL NAME (9600)"));
  EXPECT_EQ(row(second, 2), detailRow(""));
}

// After a log-in failure in a call cut short by the next header, the view reads on as after
// an end mark: that header is the first line past the call, then its call to its end mark.
TEST(DetailViewTest, LogInFailureInACallWithoutEndLineReadsOn) {
  BbsDir dir;
  dir.write("CALLER", call("10-05-91", "09:00", "MALLORY (2400)", {"LOG-IN FAILURE: x"}) +
                          plainCall("10-05-91", "09:30", "BOB SMITH (9600)", 4) +
                          plainCall("10-05-91", "10:00", "CAROL KING (2400)", 5));
  kit::ScriptTerminal t;
  t.key(Enter).mark("detail").key(Space).key(Esc);
  runIn(dir, {}, t);
  const kit::Screen& s = t.at("detail");
  EXPECT_EQ(row(s, 2), detailRow("      LOG-IN FAILURE: x"));
  EXPECT_EQ(row(s, 3), detailRow("10-05-91 (09:30)  BOB SMITH (9600)"));
  EXPECT_EQ(row(s, 6), detailRow("      Off at normal logoff"));
  EXPECT_EQ(row(s, 7), detailRow(""));
  EXPECT_EQ(s.text().find("CAROL"), std::string::npos);
}

}  // namespace
}  // namespace koralog::testing
