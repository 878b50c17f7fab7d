// The viewer's start: which day it shows for the words given, the node log NODE= picks,
// the window for a log without calls, and the fatal ends with their messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "hang_guard.h"
#include "viewer/viewer_harness.h"

namespace koralog::testing {
namespace {

using kit::keys::Esc;

TEST(ViewerStartupTest, DayShownForTheWordsGiven) {
  struct Case {
    std::vector<std::string> words;
    const char* dateShown;
    const char* status;
    int bells;
  };
  const char* found = "Press enter to view detail of highlighted call";
  const char* fellBack = "Input date not found, going to last date";
  const Case cases[] = {
      {{}, "Sat 10-05-91", found, 0},
      {{"10/02/91"}, "Wed 10/02/91", found, 0},
      {{"10-01-91"}, "Tue 10-01-91", found, 0},
      {{"10/03/91"}, "Sat 10-05-91", fellBack, 1},    // inside the log, nobody called
      {{"09/30/91"}, "Sat 10-05-91", fellBack, 1},    // before the first date
      {{"11/01/91"}, "Sat 10-05-91", fellBack, 1},    // after the last date
      {{"10/02/9100"}, "Sat 10-05-91", fellBack, 1},  // longer than a date
      {{"10/02/91", "errors"}, "Wed 10/02/91", "No ERRORS or suspicious activity found", 0},
      {{"new"}, "Sat 10-05-91", "No new users found", 0},
      // The date fell back and the list is empty: both are told.
      {{"10/03/91", "new"},
       "Sat 10-05-91",
       "Input date not found, going to last date; No new users found",
       1},
      {{"10/03/91", "err"},
       "Sat 10-05-91",
       "Date not found, going to last date; No ERRORS or suspicious activity found",
       1},
      {{"virt"}, "Sat 10-05-91", found, 0},
  };
  for (const Case& c : cases) {
    BbsDir dir;
    dir.write("CALLER", fixtureLog());
    kit::ScriptTerminal t;
    t.mark("start").key(Esc);
    RunResult r = runIn(dir, c.words, t);
    const std::string words = c.words.empty() ? "(none)" : c.words[0];
    EXPECT_NE(row(t.at("start"), 1).find("Date displayed: " + std::string(c.dateShown)),
              std::string::npos)
        << words << ": " << row(t.at("start"), 1);
    EXPECT_NE(row(t.at("start"), 2).find(c.status), std::string::npos) << words;
    EXPECT_EQ(t.bells(), c.bells) << words;
    EXPECT_EQ(r.code, 0) << words;
  }
}

// A day whose calls are all local, hidden: the empty list says why, until ALT-L shows them.
TEST(ViewerStartupTest, OnlyLocalCallsHiddenSaysWhy) {
  BbsDir dir;
  dir.write("CALLER", fixtureLog());
  kit::ScriptTerminal t;
  t.mark("start").key(kit::keys::AltL).mark("shown").key(kit::keys::AltL).mark("hidden");
  t.key(Esc);
  runIn(dir, {"10/04/91", "NOL"}, t);
  const char* why = "No calls to show: local calls are hidden (ALT-L shows them)";
  EXPECT_NE(row(t.at("start"), 2).find(why), std::string::npos) << row(t.at("start"), 2);
  EXPECT_NE(row(t.at("shown"), 2).find("Local calls are included"), std::string::npos);
  EXPECT_NE(row(t.at("shown"), 5).find("Sysop"), std::string::npos) << row(t.at("shown"), 5);
  EXPECT_NE(row(t.at("hidden"), 2).find(why), std::string::npos) << row(t.at("hidden"), 2);
}

// Headers whose date is no date, first and last in the log, are lines of no call or of the
// call before them: the range and the day shown are those of the real dates.
TEST(ViewerStartupTest, DatesThatAreNoDatesAreNotTheRange) {
  const std::string bogus[] = {"ab-cd-ef", "03-08-9x", "\x8f\xfe-\x01\x02\x7f\x0b\x80"};
  for (const std::string& date : bogus) {
    BbsDir dir;
    dir.write("CALLER", plainCall(date, "07:00", "NOBODY (2400)", 1) + fixtureLog() +
                            plainCall(date, "23:00", "NOBODY (2400)", 1) + date +
                            " (23:59)  GARBAGE (2400)\r\n");
    kit::ScriptTerminal t;
    t.mark("start").key(Esc);
    runIn(dir, {}, t);
    const kit::Screen& s = t.at("start");
    EXPECT_NE(row(s, 1).find("Range: 10-01-91 to 10-05-91"), std::string::npos) << row(s, 1);
    EXPECT_NE(row(s, 1).find("Date displayed: Sat 10-05-91"), std::string::npos) << row(s, 1);
    EXPECT_NE(row(s, 7).find("Sysop"), std::string::npos) << row(s, 7);
  }
}

TEST(ViewerStartupTest, NoLocalHidesLocalCallsAndTheirTotals) {
  BbsDir dir;
  dir.write("CALLER", fixtureLog());
  kit::ScriptTerminal t;
  t.mark("start").key(kit::keys::F4).mark("totals").key(Esc).key(Esc);
  runIn(dir, {"nol"}, t);
  EXPECT_NE(row(t.at("start"), 6).find("Bob O'brien-Smith"), std::string::npos);
  EXPECT_EQ(row(t.at("start"), 7), "║" + std::string(78, ' ') + "║");
  EXPECT_NE(row(t.at("totals"), 8).find("Total number of calls: 2 "), std::string::npos);
}

// NODE= always picks a log inside the KORALOG.CFG table; a line naming a missing file is
// reported and takes no node number.
TEST(ViewerStartupTest, NodeNumberPicksALogInsideTheTable) {
  struct Case {
    const char* word;
    const char* dateShown;
    const char* nodeColumn;
  };
  const Case cases[] = {
      {"NODE=1", "Sat 10-05-91", "1"}, {"NODE=2", "Sun 11-03-91", "2"},
      {"NODE=0", "Sat 10-05-91", "1"}, {"NODE=-3", "Sat 10-05-91", "1"},
      {"NODE=7", "Sun 11-03-91", "2"},
  };
  for (const Case& c : cases) {
    BbsDir dir;
    dir.write("N1.LOG", fixtureLog());
    dir.write("N2.LOG", plainCall("11-03-91", "10:00", "CAROL KING (2400)", 4));
    dir.write("KORALOG.CFG", "N1.LOG\r\nN9.LOG\r\nN2.LOG\r\n");
    kit::ScriptTerminal t;
    t.mark("popup").key(Esc).mark("start").key(Esc);
    runIn(dir, {c.word}, t);
    EXPECT_NE(t.at("popup").text().find("N9.LOG not found...ignored in KORALOG.CFG"),
              std::string::npos)
        << c.word;
    EXPECT_NE(row(t.at("start"), 1).find(c.dateShown), std::string::npos) << c.word;
    EXPECT_EQ(row(t.at("start"), 5).substr(std::string("║").size() + 67, 3),
              std::string("  ") + c.nodeColumn)
        << c.word;
  }
}

TEST(ViewerStartupTest, LogWithoutCallsShowsNoActivityAndEnds) {
  BbsDir dir;
  dir.write("CALLER", "=== Log started ===\r\nnothing here\r\n");
  kit::ScriptTerminal t;
  t.mark("window").key(kit::keys::Space).mark("after");
  RunResult r = runIn(dir, {}, t);
  EXPECT_NE(row(t.at("window"), 11).find("No Activity found for current log"), std::string::npos);
  EXPECT_NE(row(t.at("window"), 12).find("[ Press any key ]"), std::string::npos);
  EXPECT_FALSE(t.reached("after"));
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(t.stopped());
}

// Writes into a string and notes whether the terminal had been given back by the time of
// the first write, so that a test sees the message is not lost under the program's screen.
class WatchingBuffer : public std::stringbuf {
 public:
  explicit WatchingBuffer(const kit::ScriptTerminal& t) : terminal_(t) {}
  bool stoppedAtFirstWrite = false;

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    note();
    return std::stringbuf::xsputn(s, n);
  }
  int_type overflow(int_type c) override {
    note();
    return std::stringbuf::overflow(c);
  }

 private:
  void note() {
    if (!written_) stoppedAtFirstWrite = terminal_.stopped() || !terminal_.started();
    written_ = true;
  }
  const kit::ScriptTerminal& terminal_;
  bool written_ = false;
};

TEST(ViewerStartupTest, FatalEndsWriteTheirMessageAfterTheTerminalIsBack) {
  struct Case {
    const char* name;
    const char* caller;  // nullptr: no CALLER
    const char* flags;   // nullptr: no KORALOG.FLG
    int code;
    const char* message;
  };
  const Case cases[] = {
      {"no log", nullptr, nullptr, 1,
       "\n\n Cannot find CALLER in current directory\n"
       "\n Create KORALOG.CFG for multi node or alternate log naming (see docs)\n\n\n"},
      {"bad flag line", "x", "D \"DOWNLOAD\"\r\nno quotes here\r\n", 1,
       "\nLine 2 in KORALOG.FLG is invalid\n"},
  };
  for (const Case& c : cases) {
    BbsDir dir;
    if (c.caller != nullptr) dir.write("CALLER", fixtureLog());
    if (c.flags != nullptr) dir.write("KORALOG.FLG", c.flags);
    kit::ScriptTerminal t;
    WatchingBuffer buffer(t);
    std::ostream out(&buffer);
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    int code = runViewerCommand({dir.file("koralog")}, t, out);
    std::filesystem::current_path(before);
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_EQ(buffer.str(), c.message) << c.name;
    EXPECT_TRUE(buffer.stoppedAtFirstWrite) << c.name;
  }
}

// A FIFO as CALLER once held the start in its open, a link to /dev/zero in an endless read;
// both end at once with the reason.
TEST(ViewerStartupTest, CallerThatIsNoRegularFileEndsAtOnce) {
  HangGuard guard;
  for (std::string kind : {"fifo", "/dev/zero"}) {
    BbsDir dir;
    if (kind == "fifo")
      ASSERT_TRUE(dir.makeFifo("CALLER"));
    else
      std::filesystem::create_symlink(kind, dir.file("CALLER"));
    kit::ScriptTerminal t;
    RunResult r = runIn(dir, {}, t);
    EXPECT_EQ(r.code, 1) << kind;
    EXPECT_EQ(r.out, "\n\nCannot read CALLER: not a regular file\n") << kind;
  }
}

TEST(ViewerStartupTest, QuestionMarkShowsTheUsageWithoutAScreen) {
  BbsDir dir;
  dir.write("CALLER", fixtureLog());
  kit::ScriptTerminal t;
  RunResult r = runIn(dir, {"?"}, t);
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("KORALOG mm/dd/yy params"), std::string::npos) << r.out;
  EXPECT_FALSE(t.started());
}

}  // namespace
}  // namespace koralog::testing
