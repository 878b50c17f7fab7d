// The program's path when started through PATH: the entry that holds it, searched as a shell
// searches; and the real binary, started by name, reading the files beside it.
#include "cli/program_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "viewer/temp_bbs.h"

namespace koralog {
namespace {

using testing::TempBbs;

void writeProgram(const TempBbs& bbs, const std::string& path, mode_t mode) {
  bbs.writeDos(path, "#!/bin/sh\n");
  ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

// In the test's directory (the current one): plain/ holds a file that may not be executed,
// folder/ a directory of the name, bin/ the program, link/ a link to it, and the current
// directory a program of its own.
TEST(CommandPathTest, SearchedAsTheShellSearches) {
  TempBbs bbs;
  std::string here = bbs.program().substr(0, bbs.program().size() - 7);
  for (const char* dir : {"plain", "folder", "bin", "link"}) std::filesystem::create_directory(dir);
  writeProgram(bbs, "plain/koralog", 0644);
  std::filesystem::create_directory("folder/koralog");
  writeProgram(bbs, "bin/koralog", 0755);
  std::filesystem::create_symlink(here + "bin/koralog", "link/koralog");
  writeProgram(bbs, "koralog", 0755);
  struct Case {
    std::string command, path, expected;
  } cases[] = {
      {"koralog", here + "plain:" + here + "folder:" + here + "bin", here + "bin/koralog"},
      {"koralog", "plain:bin/:link", "bin/koralog"},
      {"koralog", "plain:link:bin", "link/koralog"},  // the link's directory, not its target's
      {"koralog", "plain::bin", "./koralog"},         // an empty entry is the current directory
      {"koralog", "bin:", "bin/koralog"},
      {"koralog", "plain:", "./koralog"},
      {"koralog", "", "./koralog"},
      {"koralog", "plain:folder:/nonexistent", "koralog"},  // not found: as typed
      {"./koralog", "bin", "./koralog"},                    // a '/' in the command: as typed
      {"bin/koralog", "link", "bin/koralog"},
      {"", "bin", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(commandPath(c.command, c.path), c.expected) << c.command << " in " << c.path;
}

// The shell finds koralog in bin/, where KORALOG.CFG names the log; the current directory
// holds no CALLER.
TEST(CommandPathTest, BinaryStartedByNameReadsTheFilesBesideIt) {
  TempBbs bbs;
  std::string here = bbs.program().substr(0, bbs.program().size() - 7);
  std::filesystem::create_directory("bin");
  std::filesystem::create_directory("work");
  std::filesystem::create_symlink(std::string(KORALOG_BINARY_DIR) + "/koralog", "bin/koralog");
  bbs.writeDos("NODE1.LOG", "10-01-91 (09:00)  MARY SMITH (2400)\n      Minutes Used:    10\n");
  bbs.writeDos("bin/KORALOG.CFG", "../NODE1.LOG\n");  // from the current directory
  std::string command = "cd " + here + "work && PATH=" + here + "bin:\"$PATH\" koralog " +
                        "--print=day >../out.txt 2>../err.txt";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << bbs.read("err.txt");
  EXPECT_NE(bbs.read("out.txt").find("Mary Smith"), std::string::npos) << bbs.read("out.txt");
}

}  // namespace
}  // namespace koralog
