// The print mode on small BBS directories: the day list and totals, the special lists, the
// option words, the exit codes, safe output of hostile names, the real
// binary, and the special lists of generated logs against a plain reference.
#include "cli/print_mode.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "cli/list_reference.h"
#include "cli/print_run.h"
#include "cli/terminal_safe.h"
#include "hang_guard.h"
#include "lists/list_build.h"
#include "lists/list_kind.h"
#include "version.h"
#include "viewer/temp_bbs.h"

namespace koralog {
namespace {

using namespace koralog::testing;

const char* const kHeading =
    "   Name              Baud  Time  Sec  Timeon DL UL  Msg Paged Ques Node  \n";

// Two days; the first holds a normal and a local call (30 + 60 minutes), the last one call
// of a caller who typed a bell (0x07) and a 0xE9 byte into the name.
const char* const kCaller =
    "=== Log started ===\n"
    "10-01-91 (08:14)  JOHN DOE (2400)\n"
    "      Security:        20 \n"
    "      (D) GAME.ZIP       112640 bytes Completed\n"
    "      Message Left: to SYSOP\n"
    "      Minutes Used:    30\n"
    "      JOHN Off at normal logoff\n"
    "10-01-91 (11:02)  SYSOP (Local)\n"
    "      Security:        110\n"
    "      Minutes Used:    60\n"
    "      SYSOP Off at normal logoff\n"
    "10-02-91 (07:45)  B\x07"
    "D\xE9 GUY (9600)\n"
    "      Security:        20 \n"
    "      Minutes Used:     5\n"
    "      Carrier Lost\n"
    "******************\n";

const char* const kJohn =
    "John Doe             2400 08:14   20    30   1  -     1  -     -     1   D  \n";
const char* const kSysop =
    "Sysop               LOCAL 11:02  110    60   -  -     -  -     -     1      \n";

class PrintModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bbs.writeDos("CALLER", kCaller);
    bbs.writeDos("KORALOG.FLG", "D \"GAME.ZIP\"\n");
  }
  TempBbs bbs;
};

TEST_F(PrintModeTest, DayListWithAndWithoutLocalCalls) {
  PrintRun all = print(bbs, {"--print=day", "10/01/91"});
  EXPECT_EQ(all.code, 0);
  EXPECT_EQ(all.out, std::string(kHeading) + kJohn + kSysop);
  EXPECT_EQ(all.err, "");
  PrintRun noLocal = print(bbs, {"nol", "--print=day", "10/01/91"});
  EXPECT_EQ(noLocal.out, std::string(kHeading) + kJohn);
}

TEST_F(PrintModeTest, TotalsOfTheDay) {
  PrintRun all = print(bbs, {"--print=totals", "10/01/91"});
  EXPECT_EQ(all.code, 0);
  EXPECT_EQ(all.out,
            "  Total number of calls: 2\n"
            "         Total duration: 90  -   1.5 hours\n"
            "        Total Downloads: 1\n"
            "          Total Uploads: 0\n"
            "         Total New Msgs: 1\n"
            "      Total Times Paged: 0\n"
            " Total Ques's Completed: 0\n"
            "  Total New Users Added: 0\n"
            "    Total Carrier Drops: 0\n");
  PrintRun noLocal = print(bbs, {"--print=totals", "10/01/91", "NOLOCAL"});
  EXPECT_NE(noLocal.out.find("Total number of calls: 1\n"), std::string::npos);
  EXPECT_NE(noLocal.out.find("Total duration: 30  -   0.5 hours\n"), std::string::npos);
}

// The hours list: 10-01-91 has calls at 08:14 and 11:02 (local).
TEST_F(PrintModeTest, CallsPerHour) {
  auto hours = [](std::initializer_list<std::pair<int, int>> busy) {
    std::string text = "Hour  Calls\n";
    char line[32];
    for (int h = 0; h < 24; ++h) {
      int n = 0;
      for (auto [hour, count] : busy)
        if (hour == h) n = count;
      std::snprintf(line, sizeof line, " %02d  %5d\n", h, n);
      text += line;
    }
    return text;
  };
  PrintRun all = print(bbs, {"--print=hours", "10/01/91"});
  EXPECT_EQ(all.code, 0);
  EXPECT_EQ(all.out, hours({{8, 1}, {11, 1}}));
  EXPECT_EQ(print(bbs, {"--print=hours", "10/01/91", "NOL"}).out, hours({{8, 1}}));
}

TEST_F(PrintModeTest, NoDateMeansTheLastDay) {
  PrintRun run = print(bbs, {"--print=totals"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("Total Carrier Drops: 1\n"), std::string::npos);
}

TEST_F(PrintModeTest, ControlBytesOfANameComeOutAsGlyphs) {
  PrintRun run = print(bbs, {"--print=day", "10/02/91"});
  // 0x07 is the bullet U+2022 and 0xE9 the theta U+0398 of code page 437.
  EXPECT_NE(run.out.find("B\u2022d\u0398 Guy"), std::string::npos) << run.out;
  for (char c : run.out)
    EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 32) << static_cast<int>(c);
}

TEST_F(PrintModeTest, SpecialListsOfTheDay) {
  struct Case {
    const char* word;
    ListKind kind;
    const char* lines;
    const char* errText;
  };
  const Case cases[] = {
      {"--print=downloads", ListKind::Downloads,
       "John Doe           08:14  GAME.ZIP                                          \n", ""},
      {"--print=errors", ListKind::Critical, "", "No ERRORS or suspicious activity found\n"},
      {"--print=new", ListKind::NewUsers, "", "No new users found\n"},
      {"--print=uploads", ListKind::Uploads, "", "No uploads found\n"},
  };
  for (const Case& c : cases) {
    PrintRun run = print(bbs, {c.word, "10/01/91", "NOLOCAL"});
    EXPECT_EQ(run.code, 0) << c.word;
    EXPECT_EQ(run.out, std::string(headingFor(c.kind)) + "\n" + c.lines) << c.word;
    EXPECT_EQ(run.err, c.errText) << c.word;
  }
}

TEST_F(PrintModeTest, EmptyListsPrintTheHeadingAlone) {
  bbs.writeDos("CALLER", "10-01-91 (11:02)  SYSOP (Local)\n      SYSOP Off at normal logoff\n");
  PrintRun hidden = print(bbs, {"--print=day", "NOL"});
  EXPECT_EQ(hidden.code, 0);
  EXPECT_EQ(hidden.out, kHeading);
  EXPECT_EQ(hidden.err, "No calls to show: local calls are hidden (ALT-L shows them)\n");
  EXPECT_EQ(print(bbs, {"--print=day"}).err, "") << "the local call is shown";
  bbs.writeDos("CALLER", "=== Log started ===\n");
  PrintRun noCalls = print(bbs, {"--print=day"});
  EXPECT_EQ(noCalls.code, 0);
  EXPECT_EQ(noCalls.out, kHeading);
  EXPECT_EQ(noCalls.err, "No Activity found for current log\n");
}

TEST_F(PrintModeTest, RefusalsAndTheirExitCodes) {
  struct Case {
    std::vector<std::string> words;
    int code;
    const char* errText;
  };
  const Case cases[] = {
      {{"--print=bogus"}, 1, "--help"},
      {{"--print=day", "--bogus"}, 1, "unknown option --bogus"},
  };
  for (const Case& c : cases) {
    PrintRun run = print(bbs, c.words);
    EXPECT_EQ(run.code, c.code) << c.words.front();
    EXPECT_NE(run.err.find(c.errText), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(PrintModeTest, FatalStartConditions) {
  bbs.writeDos("KORALOG.FLG", "D \"GAME.ZIP\"\n\nDX\"BAD\"\n");
  PrintRun badFlags = print(bbs, {"--print=day"});
  EXPECT_EQ(badFlags.code, 1);
  EXPECT_EQ(badFlags.err, "\nLine 3 in KORALOG.FLG is invalid\n");
  std::remove("KORALOG.FLG");
  std::remove("CALLER");
  PrintRun noLog = print(bbs, {"--print=day"});
  EXPECT_EQ(noLog.code, 1);
  EXPECT_NE(noLog.err.find(" Cannot find CALLER in current directory"), std::string::npos);
}

// '?' in the first word left asks for the usage, in the print mode too, whatever the list;
// it is never taken for a date.
TEST_F(PrintModeTest, QuestionMarkPrintsTheUsage) {
  const std::vector<std::string> cases[] = {
      {"--print=day", "?"}, {"--print=totals", "nol", "/?"}, {"?", "--print=bogus"}};
  for (const std::vector<std::string>& words : cases) {
    PrintRun run = print(bbs, words);
    EXPECT_EQ(run.code, 0) << words.back();
    EXPECT_EQ(run.out.rfind(" Format: KORALOG mm/dd/yy params\n", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
  }
  PrintRun later = print(bbs, {"--print=day", "10/01/91", "?"});
  EXPECT_EQ(later.out, std::string(kHeading) + kJohn + kSysop) << "only the first word left";
}

// What is no regular file, or cannot be read, ends the start at once with its reason and the
// exit code of a missing log: a FIFO, a link to /dev/zero, a link to itself.
TEST_F(PrintModeTest, FilesThatAreNoLogsEndAtOnce) {
  HangGuard guard;
  std::string directory = bbs.program().substr(0, bbs.program().size() - 7);
  struct Case {
    const char* name;
    const char* kind;  // "fifo", or the target of a symbolic link
    std::string err;
  } cases[] = {
      {"CALLER", "fifo", "\n\nCannot read CALLER: not a regular file\n"},
      {"CALLER", "/dev/zero", "\n\nCannot read CALLER: not a regular file\n"},
      {"CALLER", "CALLER", "\n\nCannot read CALLER: Too many levels of symbolic links\n"},
      {"KORALOG.FLG", "fifo", "\n\nCannot read " + directory + "KORALOG.FLG: not a regular file\n"},
  };
  for (const Case& c : cases) {
    std::string saved = bbs.read(c.name);
    std::filesystem::remove(c.name);
    if (std::string(c.kind) == "fifo")
      ASSERT_EQ(mkfifo(c.name, 0600), 0);
    else
      std::filesystem::create_symlink(c.kind, c.name);
    PrintRun run = print(bbs, {"--print=day"});
    EXPECT_EQ(run.code, 1) << c.name << " " << c.kind;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
    std::filesystem::remove(c.name);
    bbs.writeDos(c.name, saved);
  }
}

// A FIFO among the node logs is passed over with its reason, whichever node is chosen, and
// takes no node number.
TEST_F(PrintModeTest, FifoInTheNodeLogsIsPassedOver) {
  HangGuard guard;
  bbs.writeDos("NODE2.LOG", "10-01-91 (09:00)  MARY SMITH (2400)\n      Minutes Used:    10\n");
  ASSERT_EQ(mkfifo("FIFO.LOG", 0600), 0);
  bbs.writeDos("KORALOG.CFG", "CALLER\nFIFO.LOG\nNODE2.LOG\n");
  for (const char* node : {"NODE=1", "NODE=2"}) {
    PrintRun run = print(bbs, {"--print=day", "10/01/91", node});
    EXPECT_EQ(run.code, 0) << node;
    EXPECT_EQ(run.out.substr(std::string(kHeading).size(), 8),
              node[5] == '1' ? "John Doe" : "Mary Smi")
        << node;
    EXPECT_EQ(run.err, "Cannot read FIFO.LOG: not a regular file...ignored in KORALOG.CFG\n");
  }
}

// Two node logs named in KORALOG.CFG (one line naming a missing third file); NODE= picks one,
// out-of-range numbers stay inside the table.
TEST_F(PrintModeTest, NodeChoice) {
  bbs.writeDos("NODE2.LOG",
               "10-01-91 (09:00)  MARY SMITH (2400)\n      Security:        20 \n"
               "      Minutes Used:    10\n      MARY Off at normal logoff\n");
  bbs.writeDos("KORALOG.CFG", "CALLER\nNODE2.LOG\nNODE3.LOG\n");
  struct Case {
    const char* word;
    const char* name;
    const char* nodeColumn;
  };
  const Case cases[] = {{"NODE=2", "Mary Smith", "  2"},
                        {"NODE=9", "Mary Smith", "  2"},
                        {"NODE=1", "John Doe", "  1"},
                        {"NODE=0", "John Doe", "  1"},
                        {"NODE=-3", "John Doe", "  1"}};
  for (const Case& c : cases) {
    PrintRun run = print(bbs, {"--print=day", "10/01/91", c.word});
    EXPECT_EQ(run.code, 0) << c.word;
    std::string first = run.out.substr(std::string(kHeading).size());
    EXPECT_EQ(first.rfind(c.name, 0), 0u) << c.word << ": " << first;
    EXPECT_EQ(first.substr(67, 3), c.nodeColumn) << c.word;
    EXPECT_NE(run.err.find("NODE3.LOG not found...ignored in KORALOG.CFG\n"), std::string::npos);
  }
  std::remove("NODE2.LOG");
  std::remove("CALLER");
  PrintRun missing = print(bbs, {"--print=day", "NODE=2"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find(" Cannot find CALLER"), std::string::npos) << "no usable node log";
}

// Generated logs: each day's list holds every call of that day, fewer without local calls.
TEST(PrintModeGeneratedTest, EveryCallOfTheDayIsListed) {
  TempBbs bbs;
  bbs.genlog("--days 5 --calls-per-day 40 --seed 7 --empty-every 3 --tidy");
  for (const char* date : {"10/01/91", "10/02/91", "10/05/91"}) {
    std::ostringstream out, err;
    ASSERT_EQ(runPrintMode({bbs.program(), "--print=day", date}, out, err), 0);
    std::string text = out.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 41) << date;
    EXPECT_EQ(err.str(), "") << date;
  }
  std::ostringstream out, err;
  EXPECT_EQ(runPrintMode({bbs.program(), "--print=day", "10/03/91"}, out, err), kExitNoCalls);
  EXPECT_EQ(err.str(), "No calls on 10/03/91\n") << "a day without calls";
  EXPECT_EQ(out.str(), "");
}

// As many slots as memory gives: 432 start with lastSlot 151, so a day of 200 calls (and its
// downloads list) stops after 142 with the out-of-memory notice and exit code 4, the lines
// that fitted written; 431 end at once with exit code 2.
TEST(PrintModeGeneratedTest, SlotBudget) {
  TempBbs bbs;
  bbs.genlog("--days 1 --calls-per-day 200 --seed 3 --tidy");
  for (const char* list : {"--print=day", "--print=downloads", "--print=totals"}) {
    std::ostringstream out, err;
    ASSERT_EQ(runPrintMode({bbs.program(), list}, out, err, 432), kExitListCut) << list;
    std::string text = out.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
              list == std::string("--print=totals") ? 9 : 1 + 142)
        << list;
    EXPECT_EQ(err.str(), "Out of memory before end date was found. Processing has been halted.\n")
        << list;
  }
  std::ostringstream whole, wholeErr;
  EXPECT_EQ(runPrintMode({bbs.program(), "--print=uploads"}, whole, wholeErr, 432), kExitOk)
      << "a list that fits";
  std::ostringstream noOut, noErr;
  EXPECT_EQ(runPrintMode({bbs.program(), "--print=day"}, noOut, noErr, 431), 2);
  EXPECT_EQ(noOut.str(), "");
  EXPECT_EQ(noErr.str(), "\nNot enough memory...Koralog requires 220k\n\n");
}

TEST(PrintModeBinaryTest, RealBinary) {
  TempBbs bbs;
  bbs.writeDos("CALLER", kCaller);
  std::string out, err;
  EXPECT_EQ(bbs.runBinary("--print=day 10/01/91 nolocal", out, err), 0);
  EXPECT_EQ(out,
            std::string(kHeading) +
                "John Doe             2400 08:14   20    30   1  -     1  -     -     1      \n");
  EXPECT_EQ(bbs.runBinary("--print=new 10/01/91", out, err), 0);
  EXPECT_EQ(out, std::string(headingFor(ListKind::NewUsers)) + "\n");
  EXPECT_EQ(err, "No new users found\n");
  EXPECT_EQ(bbs.runBinary("--frobnicate", out, err), 1);
  EXPECT_NE(err.find("--help"), std::string::npos);
  EXPECT_EQ(bbs.runBinary("--version", out, err), 0);
  EXPECT_EQ(out, std::string("koralog ") + kVersion + "\n");
  for (const char* help : {"--help", "?", "/?"}) {
    EXPECT_EQ(bbs.runBinary(help, out, err), 0) << help;
    EXPECT_EQ(out.rfind(" Format: KORALOG mm/dd/yy params\n", 0), 0u) << help;
    // Only --help adds the words that need no terminal; '?' keeps the usage as it was.
    EXPECT_EQ(out.find("--print=day") != std::string::npos, help == std::string("--help"));
  }
  std::remove("CALLER");
  EXPECT_EQ(bbs.runBinary("--print=totals", out, err), 1);
}

// An installed program: KORALOG.CFG and KORALOG.FLG in the directory KORALOG_DIR names, not
// beside the program. The flag letter D and NODE=2 show which files were read.
TEST(PrintModeBinaryTest, KoralogDirHoldsTheStartFiles) {
  TempBbs bbs;
  bbs.writeDos("CALLER", kCaller);
  bbs.writeDos("NODE2.LOG",
               "10-01-91 (09:00)  MARY SMITH (2400)\n      Security:        20 \n"
               "      Minutes Used:    10\n      MARY Off at normal logoff\n");
  TempDir files;
  files.write("KORALOG.FLG", "D \"GAME.ZIP\"\r\n");
  files.write("KORALOG.CFG", "CALLER\r\nNODE2.LOG\r\n");
  const std::string dir = files.path().substr(0, files.path().size() - 1);
  const std::string plainJohn =
      "John Doe             2400 08:14   20    30   1  -     1  -     -     1      \n";
  struct Case {
    std::string environment;
    const char* firstLine;
    const char* secondNodeName;
  };
  const Case cases[] = {{"", plainJohn.c_str(), "John Doe"},
                        {"KORALOG_DIR=", plainJohn.c_str(), "John Doe"},
                        {"KORALOG_DIR=" + dir, kJohn, "Mary Smith"},
                        {"KORALOG_DIR=" + dir + "/", kJohn, "Mary Smith"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.environment);
    std::string out, err;
    EXPECT_EQ(bbs.runBinary("--print=day 10/01/91 nolocal", out, err, c.environment), 0);
    EXPECT_EQ(out, std::string(kHeading) + c.firstLine);
    EXPECT_EQ(bbs.runBinary("--print=day 10/01/91 node=2", out, err, c.environment), 0);
    EXPECT_EQ(out.substr(std::string(kHeading).size()).rfind(c.secondNodeName, 0), 0u) << out;
  }
  std::string out, err;
  files.write("KORALOG.FLG", "DX\"BAD\"\r\n");
  EXPECT_EQ(bbs.runBinary("--print=day", out, err, "KORALOG_DIR=" + dir), 1);
  EXPECT_EQ(err, "\nLine 1 in KORALOG.FLG is invalid\n");
}

// Generated logs, one node, CR LF and LF, some calls without an end line and some names
// with control and high bytes: each special list of each day is the reference's list, in
// the time order for the transfer lists, every byte outside ASCII as its glyph.
TEST(PrintModeGeneratedTest, SpecialListsMatchAReference) {
  const struct {
    const char* word;
    ListKind kind;
    RefList list;
  } lists[] = {{"--print=errors", ListKind::Critical, RefList::Errors},
               {"--print=new", ListKind::NewUsers, RefList::NewUsers},
               {"--print=downloads", ListKind::Downloads, RefList::Downloads},
               {"--print=uploads", ListKind::Uploads, RefList::Uploads}};
  for (bool lf : {false, true}) {
    TempBbs bbs;
    bbs.genlog(std::string("--days 3 --calls-per-day 120 --seed 5 --odd-names --no-flags") +
               (lf ? " --lf" : ""));
    std::vector<std::string> lines = readPieces(bbs.read("CALLER"));
    for (const auto& l : lists) {
      std::size_t entries = 0;
      for (std::string date : {"10-01-91", "10-02-91", "10-03-91"}) {
        SCOPED_TRACE(std::string(l.word) + " " + date + (lf ? " LF" : " CR LF"));
        std::vector<std::string> want = referenceList(lines, date, l.list);
        if (isTransferList(l.kind)) {
          std::stable_sort(want.begin(), want.end(),
                           [](const std::string& a, const std::string& b) {
                             return a.substr(19, 5) < b.substr(19, 5);
                           });
        }
        std::string expected = std::string(headingFor(l.kind)) + "\n";
        for (const std::string& line : want) expected += terminalSafe(line) + "\n";
        std::replace(date.begin(), date.end(), '-', '/');
        std::ostringstream out, err;
        ASSERT_EQ(runPrintMode({bbs.program(), l.word, date}, out, err), 0);
        EXPECT_EQ(out.str(), expected);
        EXPECT_EQ(err.str(),
                  want.empty() ? std::string(specialListStatus(l.kind, false)) + "\n" : "");
        entries += want.size();
      }
      EXPECT_GT(entries, 5u) << l.word << ": the days hold entries of every list";
    }
  }
}

}  // namespace
}  // namespace koralog
