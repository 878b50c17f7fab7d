// Flag definitions: reading KORALOG.FLG and marking calls whose lines hold a phrase.
#include "log/flag_defs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log/call_record.h"
#include "log/log_fixture.h"

namespace koralog {
namespace {

using testing::joinLines;
using testing::TempDir;
using testing::writeFile;

TEST(FlagDefsTest, LoadsDefinitions) {
  // Each pass writes the same definitions once with CR LF and once with LF line ends, so every
  // check below must hold for both line endings.
  for (bool crlf : {true, false}) {
    TempDir dir;
    // The letter and the phrase come out upper-cased, so "d" gives 'D'. Any text outside the
    // quotes is ignored. The 70-character phrase checks how long a kept phrase may be.
    writeFile(dir.file("KORALOG.FLG"),
              joinLines({"d \"download\"", "", "   ", "X  ignored \"Access Denied\" ignored too",
                         "P \"" + std::string(70, 'p') + "\""},
                        crlf));
    FlagDefTable table;
    int invalid = 0;
    ASSERT_TRUE(loadFlagDefs(table, dir.path(), invalid));
    // The empty line and the blank-only line give no definition and are not counted as invalid, so
    // the load still succeeds.
    EXPECT_EQ(table.flagDefCount, 3u);
    EXPECT_EQ(table.flagDefs[0].letter, 'D');
    EXPECT_STREQ(table.flagDefs[0].phrase, "DOWNLOAD");
    EXPECT_STREQ(table.flagDefs[1].phrase, "ACCESS DENIED");
    // Only the first 59 characters of the 70-character phrase are kept, upper-cased like the rest.
    EXPECT_EQ(std::string(table.flagDefs[2].phrase), std::string(59, 'P'));
  }
}

TEST(FlagDefsTest, InvalidLineGivesItsNumber) {
  const char* cases[] = {
      "DX \"PHRASE\"",     // no blank in column 2
      " D \"PHRASE\"",     // a blank in column 1
      "D \"PHRASE",        // one double quote
      "D \"PH\"RA\"SE\"",  // three (four) double quotes
      "D \"PH\"RASE\"",    // three double quotes
      "D \"\"",            // four characters
  };
  for (const char* line : cases) {
    TempDir dir;
    // The bad line is the third line of the file because the empty second line is counted. So
    // invalid holds the 1-based line number with blank lines included.
    writeFile(dir.file("KORALOG.FLG"), joinLines({"A \"ONE\"", "", line, "B \"TWO\""}, true));
    FlagDefTable table;
    int invalid = 0;
    EXPECT_FALSE(loadFlagDefs(table, dir.path(), invalid)) << line;
    EXPECT_EQ(invalid, 3) << line;
  }
}

TEST(FlagDefsTest, MissingFileAndLimit) {
  TempDir dir;
  FlagDefTable table;
  int invalid = 0;
  // A missing KORALOG.FLG is not an error; it simply gives an empty table.
  EXPECT_TRUE(loadFlagDefs(table, dir.path(), invalid));
  EXPECT_EQ(table.flagDefCount, 0u);

  std::vector<std::string> lines;
  // 120 definitions are followed by a bad 121st line. The load still succeeds, which shows reading
  // stops at the limit before that line is reached.
  for (int i = 0; i < 120; ++i) lines.push_back("A \"PHRASE " + std::to_string(i) + "\"");
  lines.push_back("not a definition");  // beyond the 99th: never read
  writeFile(dir.file("KORALOG.FLG"), joinLines(lines, true));
  EXPECT_TRUE(loadFlagDefs(table, dir.path(), invalid));
  // The count and the vector's size agree at the limit of 99.
  EXPECT_EQ(table.flagDefCount, 99u);
  EXPECT_EQ(table.flagDefs.size(), 99u);
}

// Builds a definition directly, without loading a file. snprintf cuts a phrase that is too long to
// the buffer and always ends it with a terminator.
FlagDef def(char letter, const char* phrase) {
  FlagDef d;
  d.letter = letter;
  std::snprintf(d.phrase, sizeof d.phrase, "%s", phrase);
  return d;
}

TEST(FlagDefsTest, MatchFlags) {
  FlagDefTable table;
  for (FlagDef d : {def('A', "ALPHA"), def('B', "BRAVO"), def('C', "CHARLIE"), def('D', "DELTA"),
                    def('E', "ECHO"), def('F', "FOXTROT"), def('B', "BEE")}) {
    table.flagDefs.push_back(d);
  }
  // The count is kept equal to the vector's size, as loadFlagDefs leaves them.
  table.flagDefCount = table.flagDefs.size();
  // The second case shows the letters keep the order in which they are first matched across lines,
  // and a repeated match adds nothing. "Alpha" matching ALPHA shows case does not matter. After
  // four letters, a fifth distinct one is shown as '*'. BRAVO and BEE share 'B', which is added
  // only once.
  struct Case {
    std::vector<std::string> lines;
    const char* flags;
  } cases[] = {
      {{"alpha bravo charlie delta echo foxtrot"}, "ABCD*"},
      {{"delta", "Alpha", "delta", "foxtrot", "echo", "bee"}, "DAFE*"},
      {{"alpha", "alpha", "alpha"}, "A"},
      {{"bee", "bravo"}, "B"},
      {{"nothing here"}, ""},
  };
  for (const Case& c : cases) {
    // Each case starts from a new ParseState, so its callFlags begins empty, as the "nothing here"
    // case shows.
    ParseState parse;
    for (const std::string& line : c.lines) {
      // Each line is given a trailing newline, in the form the log reader delivers lines.
      std::snprintf(parse.lineBuffer, sizeof parse.lineBuffer, "%s\n", line.c_str());
      // Calls add to parse.callFlags one line at a time, so the result covers every line of the
      // call.
      matchFlags(table, parse);
    }
    EXPECT_STREQ(parse.callFlags, c.flags) << c.lines[0];
  }
}

}  // namespace
}  // namespace koralog
