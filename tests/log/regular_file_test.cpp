// Opening logs and configuration files: only regular files, never a wait on a FIFO or an
// endless read of a device, and each failure told in words with the right message.
#include "log/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "hang_guard.h"
#include "log/day_locate.h"
#include "log/flag_defs.h"
#include "log/log_core.h"
#include "log/log_fixture.h"
#include "log/node_logs.h"
#include "log/start_failures.h"
#include "recording_notices.h"

namespace koralog {
namespace {

using testing::HangGuard;
using testing::TempDir;
using testing::writeFile;

TEST(RegularFileTest, OnlyRegularFilesOpenAndNothingWaits) {
  HangGuard guard;
  TempDir dir;
  writeFile(dir.file("log"), "10-01-91 (08:14)  JOHN DOE (2400)\n");
  ASSERT_TRUE(dir.makeFifo("fifo"));
  std::filesystem::create_directory(dir.file("folder"));
  std::filesystem::create_symlink("/dev/zero", dir.file("zero"));
  std::filesystem::create_symlink(dir.file("log"), dir.file("link"));
  std::filesystem::create_symlink(dir.file("loop"), dir.file("loop"));
  struct Case {
    const char* name;
    int error;  // 0: opens
  } cases[] = {{"log", 0},
               {"link", 0},
               {"missing", ENOENT},
               {"fifo", kNotRegularFile},
               {"folder", kNotRegularFile},
               {"zero", kNotRegularFile},
               {"loop", ELOOP}};
  for (const Case& c : cases) {
    int error = 12345;
    int fd = openRegularFile(dir.file(c.name), error);
    EXPECT_EQ(error, c.error) << c.name;
    EXPECT_EQ(fd >= 0, c.error == 0) << c.name;
    if (fd < 0) continue;
    // Opened without waiting, but read as usual: the descriptor is blocking again.
    EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << c.name;
    close(fd);
  }
  EXPECT_TRUE(isMissingFile(ENOENT));
  EXPECT_FALSE(isMissingFile(kNotRegularFile));
  EXPECT_FALSE(isMissingFile(EACCES));
}

// The messages for each reason, with the errno given as the system would give it (the tests
// run as root, where permissions deny nothing).
TEST(RegularFileTest, MessagesSayWhy) {
  struct Case {
    const char* path;
    int error;
    bool fromConfig;
    const char* message;
  } cases[] = {
      {"CALLER", ENOENT, false,
       "\n\n Cannot find CALLER in current directory\n"
       "\n Create KORALOG.CFG for multi node or alternate log naming (see docs)\n\n\n"},
      {"CALLER", EACCES, false, "\n\nCannot read CALLER: Permission denied\n"},
      {"CALLER", kNotRegularFile, false, "\n\nCannot read CALLER: not a regular file\n"},
      {"NODE2.LOG", ENOENT, true, "\n\nNODE2.LOG not found\n"},
      {"NODE2.LOG", EACCES, true, "\n\nCannot read NODE2.LOG: Permission denied\n"},
      {"NODE2.LOG", kNotRegularFile, true, "\n\nCannot read NODE2.LOG: not a regular file\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    writeLogNotOpened(out, c.path, c.error, c.fromConfig);
    EXPECT_EQ(out.str(), c.message) << c.path << " " << c.error;
  }
  EXPECT_EQ(nodeLogIgnoredText("N3.LOG", ENOENT), "N3.LOG not found...ignored in KORALOG.CFG");
  EXPECT_EQ(nodeLogIgnoredText("N3.LOG", kNotRegularFile),
            "Cannot read N3.LOG: not a regular file...ignored in KORALOG.CFG");
  std::ostringstream config;
  EXPECT_EQ(writeConfigFailure(config, {0, "/bbs/KORALOG.FLG", EACCES}), kExitLogNotFound);
  EXPECT_EQ(config.str(), "\n\nCannot read /bbs/KORALOG.FLG: Permission denied\n");
  std::ostringstream none;
  EXPECT_EQ(writeConfigFailure(none, {}), kExitOk);
  EXPECT_EQ(none.str(), "");
}

// Where permissions do deny (not as root), the system's reason comes through.
TEST(RegularFileTest, UnreadableFileGivesPermissionDenied) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
  TempDir dir;
  writeFile(dir.file("CALLER"), "x\n");
  ASSERT_EQ(chmod(dir.file("CALLER").c_str(), 0), 0);
  int error = 0;
  EXPECT_LT(openRegularFile(dir.file("CALLER"), error), 0);
  EXPECT_EQ(error, EACCES);
  EXPECT_EQ(openErrorText(error), "Permission denied");
}

// A FIFO named in KORALOG.CFG takes no node number and is told; a FIFO in place of either
// configuration file stops the start with its reason; a missing one does not.
TEST(RegularFileTest, FifosAmongTheConfigurationFiles) {
  HangGuard guard;
  TempDir dir;
  std::string log = dir.file("NODE1.LOG");
  writeFile(log, "");
  ASSERT_TRUE(dir.makeFifo("NODE2.LOG"));
  writeFile(dir.file("KORALOG.CFG"), log + "\n" + dir.file("NODE2.LOG") + "\n");
  testing::RecordingNotices notices;
  LogCore core;
  core.notices = &notices;
  ConfigFailure none = readStartFiles(core, dir.path());
  EXPECT_EQ(none.openError, 0);
  EXPECT_EQ(core.nodes.nodeLogs, std::vector<std::string>{log});
  ASSERT_EQ(notices.texts.size(), 1u);
  EXPECT_NE(notices.texts[0].find("NODE2.LOG: not a regular file...ignored"), std::string::npos);

  for (const char* name : {"KORALOG.FLG", "KORALOG.CFG"}) {
    std::filesystem::remove(dir.file(name));
    ASSERT_TRUE(dir.makeFifo(name));
    ConfigFailure failure = readStartFiles(core, dir.path());
    EXPECT_EQ(failure.openError, kNotRegularFile) << name;
    EXPECT_EQ(failure.unreadablePath, dir.file(name));
  }
  int invalid = 0, openError = 0;
  FlagDefTable flags;
  EXPECT_FALSE(loadFlagDefs(flags, dir.path(), invalid, &openError));
  EXPECT_EQ(invalid, 0);
  EXPECT_EQ(openError, kNotRegularFile);
}

}  // namespace
}  // namespace koralog
