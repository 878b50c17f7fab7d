// Snapshots of a log by path: a log that grew is unchanged; one cut short, written anew
// under its name or gone has changed.
#include "log/log_watch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "log_fixture.h"

namespace koralog {
namespace {

using testing::TempDir;
using testing::writeFile;

// Each case writes an 11-byte file, snapshots it by path, applies one change and checks
// logChangedSince against the expected flag; a grown file, or one rewritten in place at the same
// length, still counts as unchanged.
TEST(LogWatchTest, OnlyACutOrAnotherFileIsAChange) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> change;
    bool changed;
  } cases[] = {
      {"untouched", [](const std::string&) {}, false},
      {"grown", [](const std::string& p) { std::ofstream(p, std::ios::app) << "more\n"; }, false},
      {"rewritten in place, as long", [](const std::string& p) { writeFile(p, "0123456789\n"); },
       false},
      {"truncated", [](const std::string& p) { std::filesystem::resize_file(p, 3); }, true},
      {"written anew under its name",
       [](const std::string& p) {
         // The new file is longer than the old one, so this change is found because it is another
         // file, not because of its size.
         writeFile(p + ".new", "0123456789 and more\n");
         std::filesystem::rename(p + ".new", p);
       },
       true},
      {"removed", [](const std::string& p) { std::filesystem::remove(p); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::string path = dir.file("CALLER");
    writeFile(path, "0123456789\n");
    LogSnapshot before = snapshotLog(path);
    ASSERT_TRUE(before.present);
    c.change(path);
    EXPECT_EQ(logChangedSince(before), c.changed);
    // OTHER never exists; its snapshot, taken after the change, adds nothing, so a file that stays
    // absent is no change, and the list's answer follows the real log.
    EXPECT_EQ(anyLogChanged({snapshotLog(dir.file("OTHER")), before}), c.changed);
  }
}

}  // namespace
}  // namespace koralog
