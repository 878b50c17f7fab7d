// The command line: the two word matchers, the option effects, the program directory and the
// long words.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace koralog {
namespace {

// The program word "/bbs/koralog" goes first, so every list built here gives "/bbs/" as the
// program directory, as the test at 171 checks; the typed words follow in order.
WordList withProgram(std::initializer_list<const char*> typed) {
  WordList list{"/bbs/koralog"};
  for (const char* w : typed) list.emplace_back(w);
  return list;
}

// The cases show the rules. A word is taken when it is a prefix of the keyword at least minLength
// long: "NOL" with 3. A shorter word is absent. A longer word, or one with "=", is malformed. An
// empty keyword or a minLength of 1 is refused before any word is read.
TEST(TakeFlagWordTest, MinimumLengthsAndMalformedWords) {
  using enum WordMatch;
  struct Case {
    const char* keyword;
    int minLength;
    std::vector<const char*> words;
    WordMatch result;
    // This counts the words after the call, leaving out the program word at the front; only Taken
    // removes a word.
    std::size_t wordsLeft;  // typed words left
  };
  const Case cases[] = {
      {"NOLOCAL", 3, {"NOL"}, Taken, 0},
      {"NOLOCAL", 3, {"NOLOCAL"}, Taken, 0},
      {"NOLOCAL", 3, {"NO"}, Absent, 1},
      {"NOLOCAL", 3, {"NOLOCALX"}, Malformed, 1},
      {"NOLOCAL", 3, {"NOL=1"}, Malformed, 1},
      {"LARGE", 5, {"LAR"}, Absent, 1},
      {"LARGE", 5, {"LARGE"}, Taken, 0},
      {"LARGE", 5, {"LARGEX"}, Malformed, 1},
      // The first word that agrees decides, even when a later one would be fine.
      {"NOLOCAL", 3, {"12/01/91", "NOLX", "NOL"}, Malformed, 3},
      {"NEW", 3, {"12/01/91", "NEW", "NOL"}, Taken, 2},
      {"", 3, {"NEW"}, BadKeyword, 1},
      {"NEW", 1, {"NEW"}, BadKeyword, 1},
  };
  // Each list starts with "koralog" as the program word, which the matchers never take; this is
  // why the check at 130 subtracts one.
  for (const Case& c : cases) {
    WordList list{"koralog"};
    for (const char* w : c.words) list.emplace_back(w);
    SCOPED_TRACE(std::string(c.keyword) + " / " + c.words.front());
    EXPECT_EQ(takeFlagWord(c.keyword, c.minLength, list), c.result);
    EXPECT_EQ(list.size() - 1, c.wordsLeft);
  }
}

TEST(TakeValueWordTest, NumbersAndRefusals) {
  using enum WordMatch;
  struct Case {
    const char* word;
    WordMatch result;
    // 99 is set before each call, so a case expecting 99 shows the call left the value untouched.
    std::int16_t value;  // 99 when left alone
  };
  const Case cases[] = {
      {"MAJ=100", Taken, 100},  {"MAJ=0", Taken, 0},         {"MAJ=-5", Taken, -5},
      {"MAJ=", NoValue, 99},    {"MAJ=1K", BadValue, 99},    {"MAJ=-", BadValue, 99},
      {"MAJ=+5", BadValue, 99}, {"MAJOR=5", Malformed, 99},  {"MAJ", Malformed, 99},
      {"MA=5", Absent, 99},     {"MAJ=99999", Taken, 32767}, {"MAJ=-99999", Taken, -32768},
  };
  for (const Case& c : cases) {
    WordList list{"koralog", c.word};
    std::int16_t value = 99;
    SCOPED_TRACE(c.word);
    EXPECT_EQ(takeValueWord("MAJ", 3, value, list), c.result);
    EXPECT_EQ(value, c.value);
    // Only a taken word leaves the list, so it shrinks from 2 words to 1.
    EXPECT_EQ(list.size(), c.result == Taken ? 1u : 2u);
  }
}

// Jump sizes count kilobytes of 1024 bytes, as the JumpSizes cases show with MAJ=100 giving
// 102400. The defaults are therefore 50, 10 and 8 kilobytes.
TEST(StartOptionsTest, NoWordsGiveTheDefaults) {
  StartOptions o = parseStartOptions({"koralog"});
  EXPECT_EQ(o.jumps.major, 51200);
  EXPECT_EQ(o.jumps.minor, 10240);
  EXPECT_EQ(o.jumps.maxBack, 8192);
  EXPECT_TRUE(o.showLocalCalls);
  EXPECT_EQ(o.firstList, ListKind::Day);
  EXPECT_EQ(o.logIndex, 0u);
  EXPECT_TRUE(o.mouseOn);
  EXPECT_EQ(o.dateWord, "");
  EXPECT_FALSE(o.usageWanted);
  EXPECT_TRUE(o.videoOptions.empty());
}

TEST(StartOptionsTest, WordsAreUpperCasedAndTheFirstLeftIsTheDate) {
  // The words are typed in lower case, yet "new" and "nol" still take effect. The first word no
  // matcher takes, "10/02/91", becomes the date and "extra" is dropped.
  StartOptions o = parseStartOptions(withProgram({"new", "10/02/91", "nol", "extra"}));
  EXPECT_EQ(o.dateWord, "10/02/91");
  EXPECT_FALSE(o.showLocalCalls);
  EXPECT_EQ(o.firstList, ListKind::NewUsers);
  EXPECT_EQ(o.programDirectory, "/bbs/");
}

TEST(StartOptionsTest, RefusedOptionWordsBecomeTheDate) {
  // LARGEX is met first, so the LARGE behind it is never looked at.
  EXPECT_EQ(parseStartOptions(withProgram({"LARGEX", "LARGE"})).jumps.major, 51200);
  // A word longer than a date stays whole, so that it is not found as a date.
  EXPECT_EQ(parseStartOptions(withProgram({"10/02/91X"})).dateWord, "10/02/91X");
  // Each refused word stays in the list ahead of "NOL", so it becomes the date. "NOL" is still
  // taken behind it.
  for (const char* word : {"NO", "LAR", "LARGEX", "MAJ=1K"}) {
    StartOptions o = parseStartOptions(withProgram({word, "NOL"}));
    EXPECT_EQ(o.dateWord, word);
    EXPECT_FALSE(o.showLocalCalls) << word;
  }
}

TEST(StartOptionsTest, JumpSizes) {
  struct Case {
    std::initializer_list<const char*> words;
    JumpSizes want;
  };
  // MAJ=0 leaves major at its default of 51200, and MAJ=-4 after LARGE keeps LARGE's 409600, so a
  // value below 1 changes nothing. MAX=32767 gives 33553408 bytes.
  const Case cases[] = {
      {{"LARGE"}, {409600, 204800, 81920}},
      {{"MAJ=100"}, {102400, 10240, 8192}},
      {{"MAJ=0", "MIN=2", "MAX=3"}, {51200, 2048, 3072}},
      {{"LARGE", "MAJ=-4"}, {409600, 204800, 81920}},
      {{"MAX=32767"}, {51200, 10240, 32767 * 1024}},
  };
  for (const Case& c : cases) {
    StartOptions o = parseStartOptions(withProgram(c.words));
    EXPECT_EQ(o.jumps.major, c.want.major) << *c.words.begin();
    EXPECT_EQ(o.jumps.minor, c.want.minor) << *c.words.begin();
    EXPECT_EQ(o.jumps.maxBack, c.want.maxBack) << *c.words.begin();
    // Words the value matchers took never reach the date.
    EXPECT_EQ(o.dateWord, "");
  }
}

TEST(StartOptionsTest, ViewVideoAndNodeOptions) {
  StartOptions o =
      parseStartOptions(withProgram({"snow", "errors", "virt", "mono", "nom", "node=3"}));
  EXPECT_EQ(o.firstList, ListKind::Critical);
  EXPECT_TRUE(o.allNodes);
  EXPECT_FALSE(o.mouseOn);
  EXPECT_EQ(o.videoOptions, (std::vector<int>{3, 1}));
  EXPECT_EQ(o.nodeNumber, 3);
  // logIndex is the node number minus one: NODE=3 gives 2. The check at 224 shows that NODE=0 and
  // NODE=-2 both fall back to index 0.
  EXPECT_EQ(o.logIndex, 2u);
  // NEW wins over ERRORS for the first list.
  StartOptions both = parseStartOptions(withProgram({"err", "new"}));
  EXPECT_EQ(both.firstList, ListKind::NewUsers);
  for (const char* node : {"NODE=0", "NODE=-2"})
    EXPECT_EQ(parseStartOptions(withProgram({node})).logIndex, 0u) << node;
}

// "?" or "/?" asks for usage only as the first word left after the matchers, so it still works
// behind "NOL" but not behind a date. Asking for usage also turns the mouse off.
TEST(StartOptionsTest, UsageOnlyFromTheFirstWordLeft) {
  struct Case {
    std::initializer_list<const char*> words;
    bool usage;
  };
  const Case cases[] = {
      {{"?"}, true}, {{"/?"}, true}, {{"NOL", "?"}, true}, {{"10/02/91", "?"}, false}, {{}, false}};
  for (const Case& c : cases) {
    StartOptions o = parseStartOptions(withProgram(c.words));
    EXPECT_EQ(o.usageWanted, c.usage);
    EXPECT_EQ(o.mouseOn, !c.usage);
  }
}

// Both '/' and '\\' count as separators, and the cut keeps the last one. A path with neither gives
// "".
TEST(ProgramDirectoryTest, CutAfterTheLastSeparator) {
  struct Case {
    const char* path;
    const char* dir;
  };
  const Case cases[] = {
      {"/usr/local/bin/koralog", "/usr/local/bin/"},
      {"C:\\BBS\\KORALOG.EXE", "C:\\BBS\\"},
      {"./koralog", "./"},
      {"koralog", ""},
      {"", ""},
      {"a\\b/c", "a\\b/"},
      {"/", "/"},
  };
  for (const Case& c : cases) EXPECT_EQ(programDirectoryOf(c.path), c.dir) << c.path;
}

// KORALOG_DIR, when set and not empty, stands for the program's directory; the '/' at its
// end is optional.
TEST(ProgramDirectoryTest, KoralogDirTakesThePlaceOfTheProgramsDirectory) {
  // A nullptr variable stands for KORALOG_DIR being unset.
  struct Case {
    const char* variable;
    const char* dir;
  };
  const Case cases[] = {
      {nullptr, "/bbs/"},
      {"", "/bbs/"},
      {"/etc/koralog", "/etc/koralog/"},
      {"/etc/koralog/", "/etc/koralog/"},
      {"/", "/"},
      {"cfg", "cfg/"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(startFilesDirectory("/bbs/", c.variable), c.dir)
        << (c.variable ? c.variable : "unset");
}

TEST(LongOptionsTest, TakenOutBeforeTheMatchers) {
  // The long options leave the list, so rest keeps only the program word and the short words in
  // order. The value of --print is lower-cased, --name and --find are upper-cased, and the dates
  // stay as typed.
  LongOptions o =
      takeLongOptions({"koralog", "--print=DAY", "nol", "--name=john doe", "--from=01/02/91",
                       "--to=01/05/91", "--find=carrier", "10/01/91"});
  EXPECT_TRUE(o.printGiven);
  EXPECT_EQ(o.print, "day");
  EXPECT_EQ(o.name, "JOHN DOE");
  EXPECT_EQ(o.find, "CARRIER");
  EXPECT_EQ(o.from, "01/02/91");
  EXPECT_EQ(o.to, "01/05/91");
  EXPECT_EQ(o.error, "");
  EXPECT_EQ(o.rest, (WordList{"koralog", "nol", "10/01/91"}));
}

TEST(LongOptionsTest, HelpVersionAndUnknownWords) {
  EXPECT_TRUE(takeLongOptions({"k", "--help"}).help);
  EXPECT_TRUE(takeLongOptions({"k", "--version"}).version);
  // Names match case-sensitively, so "--HELP" is refused. "--print" with no value is refused too,
  // and the error holds the offending word itself.
  for (const char* bad : {"--bogus", "--print", "--", "--HELP"})
    EXPECT_EQ(takeLongOptions({"k", "10/01/91", bad}).error, bad);
  std::ostringstream err;
  writeBadLongOption(err, "--bogus");
  EXPECT_NE(err.str().find("--help"), std::string::npos);
}

// The texts are compared whole, with their leading and trailing newlines.
TEST(StartMessagesTest, ExactTexts) {
  std::ostringstream caller, node, memory, flag;
  writeCallerNotFound(caller);
  writeNodeLogNotFound(node, "NODE2.LOG");
  writeNotEnoughMemory(memory);
  writeFlagLineInvalid(flag, 4);
  EXPECT_EQ(caller.str(),
            "\n\n Cannot find CALLER in current directory\n"
            "\n Create KORALOG.CFG for multi node or alternate log naming (see docs)\n\n\n");
  EXPECT_EQ(node.str(), "\n\nNODE2.LOG not found\n");
  EXPECT_EQ(memory.str(), "\nNot enough memory...Koralog requires 220k\n\n");
  EXPECT_EQ(flag.str(), "\nLine 4 in KORALOG.FLG is invalid\n");
}

}  // namespace
}  // namespace koralog
