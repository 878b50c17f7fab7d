// Node logs: reading KORALOG.CFG into the node-log table.
#include "log/node_logs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log/log_core.h"
#include "log/log_fixture.h"
#include "recording_notices.h"

namespace koralog {
namespace {

using testing::RecordingNotices;

using testing::joinLines;
using testing::TempDir;
using testing::writeFile;

// Runs with CRLF and with LF line ends; of the six config lines, only the two existing files
// within 40 characters are kept, in order, while the blank line is skipped without a notice and
// the missing, unusable and overlong entries are reported.
TEST(NodeLogsTest, ReadsUsableLines) {
  for (bool crlf : {true, false}) {
    TempDir dir;
    // A directory longer than 28 characters would push the 10-character file names past the
    // 40-character limit this test depends on.
    if (dir.path().size() > 28) GTEST_SKIP() << "temp dir too long for 40-character paths";
    std::string first = dir.file("node1.log");
    std::string second = dir.file("Node 2.Log");  // case and blanks are kept
    writeFile(first, "");
    writeFile(second, "");
    std::string missing = dir.file("NODE3.LOG");
    // Thirty characters after the directory always make the path longer than 40, so it is reported
    // cut to its first 40 characters.
    std::string tooLong = dir.file(std::string(30, 'n'));
    writeFile(tooLong, "");
    writeFile(dir.file("KORALOG.CFG"), joinLines({first, "", missing, "x", second, tooLong}, crlf));
    NodeLogTable table;
    RecordingNotices notices;
    ASSERT_EQ(readNodeLogConfig(table, dir.path(), &notices), 2u);
    EXPECT_EQ(table.nodeLogCount, 2u);
    EXPECT_EQ(table.nodeLogs, (std::vector<std::string>{first, second}));
    // longestLogPath is the length of the longer kept path; "Node 2.Log" is one character longer
    // than "node1.log".
    EXPECT_EQ(table.longestLogPath, static_cast<std::int16_t>(second.size()));
    std::vector<std::string> reported{missing, "x", tooLong.substr(0, 40)};
    EXPECT_EQ(notices.missing, reported);
  }
}

TEST(NodeLogsTest, MissingConfigAndLimit) {
  TempDir dir;
  NodeLogTable table;
  RecordingNotices notices;
  EXPECT_EQ(readNodeLogConfig(table, dir.path(), &notices), 0u);
  // With no KORALOG.CFG nothing is read and nothing is reported, and longestLogPath is left at 10.
  EXPECT_EQ(table.longestLogPath, 10);
  EXPECT_TRUE(notices.missing.empty());

  std::string log = dir.file("A");
  writeFile(log, "");
  std::vector<std::string> lines(120, log);
  lines.push_back(dir.file("MISSING"));  // beyond the 99th: never tried
  writeFile(dir.file("KORALOG.CFG"), joinLines(lines, true));
  // A null notices pointer is accepted; reading stops after 99 usable entries, so the missing path
  // placed 121st is never checked.
  EXPECT_EQ(readNodeLogConfig(table, dir.path(), nullptr), 99u);
  EXPECT_EQ(table.nodeLogs.size(), 99u);
  // Reading again into the same table still gives 99, so the table is filled afresh rather than
  // added to.
  EXPECT_EQ(readNodeLogConfig(table, dir.path(), &notices), 99u);
  EXPECT_TRUE(notices.missing.empty());
  EXPECT_EQ(notices.tooMany, std::vector<std::size_t>{99}) << "told once";
}

// Only a usable line beyond the 99th is too many: exactly 99, followed by empty lines and a
// missing file, are all used without that notice.
TEST(NodeLogsTest, NinetyNineUsableLinesAreNotTooMany) {
  TempDir dir;
  if (dir.path().size() > 32) GTEST_SKIP() << "temp dir too long for 40-character paths";
  std::string log = dir.file("A");
  writeFile(log, "");
  std::vector<std::string> lines(99, log);
  // Blank lines among or after the 99 usable ones do not count toward the limit, so the missing
  // file after them is still tried and reported.
  lines.insert(lines.begin() + 50, "");
  lines.push_back("");
  lines.push_back(dir.file("MISSING"));
  writeFile(dir.file("KORALOG.CFG"), joinLines(lines, false));
  NodeLogTable table;
  RecordingNotices notices;
  EXPECT_EQ(readNodeLogConfig(table, dir.path(), &notices), 99u);
  EXPECT_TRUE(notices.tooMany.empty());
  EXPECT_EQ(notices.missing, std::vector<std::string>{dir.file("MISSING")});
}

}  // namespace
}  // namespace koralog
