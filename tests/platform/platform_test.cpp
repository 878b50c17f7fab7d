// The platform layer on the system it is built for (Linux here, Windows under Wine): files
// opened shared and only when regular, positioned reads past 4 GiB, a file's identity from
// its handle, the last-byte search, PATH and the files directory by the system's rules.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "cli/command_line.h"
#include "cli/program_path.h"
#include "log/log_watch.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace koralog::platform {
namespace {

namespace fs = std::filesystem;

// A fresh directory for one test, removed with everything in it at the end.
class ScratchDir {
 public:
  ScratchDir() {
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = fs::temp_directory_path() / ("koralog-platform-" + std::to_string(stamp));
    fs::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  std::string write(const std::string& name, const std::string& bytes) const {
    std::ofstream(file(name), std::ios::binary) << bytes;
    return file(name);
  }

 private:
  fs::path path_;
};

// Opens path, expecting it to open.
FileHandle openOrFail(const std::string& path) {
  int error = 12345;
  FileHandle file = openRegularFile(path, error);
  EXPECT_NE(file, kNoFile) << path;
  EXPECT_EQ(error, 0) << path;
  return file;
}

std::string readString(FileHandle file, std::int64_t offset, std::size_t n) {
  std::string out(n, '\0');
  long long got = readAt(file, out.data(), n, offset);
  out.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
  return out;
}

TEST(PlatformTest, LastByteSearchAgreesWithTheLoop) {
  struct Case {
    std::string bytes;
    std::size_t n;
    long expected;  // index, -1 for none
  } cases[] = {{"", 0, -1},
               {"\n", 1, 0},
               {"ab\ncd\nef", 8, 5},
               {"ab\ncd\nef", 5, 2},
               {"ab\ncd\nef", 2, -1},
               {std::string("\n\0\0", 3), 3, 0},
               {"no line end here", 16, -1}};
  for (const Case& c : cases) {
    const char* p = c.bytes.data();
    const char* expected = c.expected < 0 ? nullptr : p + c.expected;
    EXPECT_EQ(findLastBytePortable(p, '\n', c.n), expected) << c.bytes;
    EXPECT_EQ(findLastByte(p, '\n', c.n), expected) << c.bytes;
  }
}

TEST(PlatformTest, OnlyRegularFilesOpen) {
  ScratchDir dir;
  dir.write("CALLER", "10-01-91 (08:14)  JOHN DOE (2400)\r\n");
  fs::create_directory(dir.file("folder"));
  struct Case {
    std::string path;
    int error;
  } cases[] = {
    {dir.file("CALLER"), 0},
    {dir.file("missing"), ENOENT},
    {dir.file("nofolder") + "/CALLER", ENOENT},
    {dir.file("folder"), kNotRegularFile},
#if defined(_WIN32)
    {"NUL", kNotRegularFile},
#else
    {"/dev/null", kNotRegularFile},
#endif
  };
  for (const Case& c : cases) {
    int error = 12345;
    FileHandle file = openRegularFile(c.path, error);
    EXPECT_EQ(error, c.error) << c.path;
    EXPECT_EQ(file != kNoFile, c.error == 0) << c.path;
    if (file != kNoFile) closeFile(file);
  }
}

// The BBS appends while the log is open here, and may rename or delete it (a rotated log):
// neither is refused, the size follows the writes, and a file written anew under the name
// is another file.
TEST(PlatformTest, SharedWithAWriterAndKnownByItsIdentity) {
  ScratchDir dir;
  std::string path = dir.write("CALLER", "first\n");
  FileHandle log = openOrFail(path);
  FileHandle again = openOrFail(path);
  { std::ofstream(path, std::ios::binary | std::ios::app) << "second\n"; }
  EXPECT_EQ(fileSize(log), std::optional<std::int64_t>(13));
  EXPECT_EQ(readString(log, 6, 100), "second\n");
  EXPECT_EQ(readString(log, 13, 10), "");
  EXPECT_EQ(readString(log, 1000, 10), "");
  ASSERT_TRUE(fileIdentity(log).has_value());
  EXPECT_EQ(fileIdentity(log), fileIdentity(again));
  closeFile(again);

  std::error_code renamed;
  fs::rename(path, dir.file("CALLER.OLD"), renamed);
  EXPECT_FALSE(renamed) << renamed.message();
  dir.write("CALLER", "another\n");
  FileHandle fresh = openOrFail(path);
  EXPECT_NE(fileIdentity(log), fileIdentity(fresh));
  EXPECT_EQ(readString(log, 0, 6), "first\n");
  closeFile(fresh);
  closeFile(log);
}

#if defined(_WIN32)
// A writer that lets others only read (as a BBS opens its log) does not keep the log from
// opening, and the open does not keep the writer from writing.
TEST(PlatformTest, OpensBesideAWriterThatSharesOnlyReading) {
  ScratchDir dir;
  std::string path = dir.write("CALLER", "");
  std::wstring wide = fs::path(path).wstring();
  HANDLE writer = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  FileHandle log = openOrFail(path);
  DWORD wrote = 0;
  EXPECT_TRUE(WriteFile(writer, "call\r\n", 6, &wrote, nullptr));
  EXPECT_EQ(readString(log, 0, 10), "call\r\n");
  closeFile(log);
  CloseHandle(writer);
}
#endif

// Offsets and sizes are 64-bit: a sparse file whose last bytes lie past 4 GiB, read through
// its handle, and its size as the log's snapshot by path takes it (stat's st_size, which the
// build makes 64-bit on 32-bit systems and under mingw-w64).
TEST(PlatformTest, ReadsPastFourGibibytes) {
  ScratchDir dir;
  std::string path = dir.write("BIG", "");
  constexpr std::int64_t kFar = (std::int64_t{5} << 30) + 7;
  std::error_code resized;
  fs::resize_file(path, static_cast<std::uintmax_t>(kFar), resized);
  if (resized) GTEST_SKIP() << "no room for a sparse file: " << resized.message();
  { std::ofstream(path, std::ios::binary | std::ios::app) << "tail\n"; }
  FileHandle file = openOrFail(path);
  EXPECT_EQ(fileSize(file), std::optional<std::int64_t>(kFar + 5));
  EXPECT_EQ(readString(file, kFar, 100), "tail\n");
  EXPECT_EQ(readString(file, kFar - 2, 3), std::string("\0\0t", 3));
  closeFile(file);
  LogSnapshot snapshot = snapshotLog(path);
  EXPECT_TRUE(snapshot.present);
  EXPECT_EQ(snapshot.size, kFar + 5);
}

#if defined(_WIN32)
// PATH by Windows' rules: ';' between entries, ".exe" added to a bare name, and a name with
// a drive or a backslash taken as a path.
TEST(PlatformTest, WindowsPathRules) {
  ScratchDir dir;
  fs::create_directory(dir.file("bin"));
  fs::create_directory(dir.file("empty"));
  std::string program = dir.write("bin/koralog.exe", "MZ");
  fs::permissions(program, fs::perms::owner_all);
  std::string bin = dir.file("bin");
  std::string empty = dir.file("empty");
  struct Case {
    std::string command, path, expected;
  } cases[] = {
      {"koralog", empty + ";" + bin, bin + "\\koralog.exe"},
      {"KORALOG.EXE", empty + ";" + bin + "\\", bin + "\\KORALOG.EXE"},
      {"koralog", empty + ":" + bin, "koralog"},  // ':' does not split the list
      {"koralog", empty, "koralog"},
      {"C:koralog", bin, "C:koralog"},
      {"bin\\koralog", bin, "bin\\koralog"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(commandPath(c.command, c.path, kWindowsPathRules), c.expected)
        << c.command << " in " << c.path;
  }
}
#endif

// KORALOG_DIR written without its last separator gets the system's own.
TEST(PlatformTest, FilesDirectoryGetsTheSystemsSeparator) {
  EXPECT_EQ(startFilesDirectory("prog/", "/bbs/"), "/bbs/");
#if defined(_WIN32)
  EXPECT_EQ(startFilesDirectory("", "C:\\BBS"), "C:\\BBS\\");
  EXPECT_EQ(startFilesDirectory("", "C:\\BBS\\"), "C:\\BBS\\");
  EXPECT_EQ(startFilesDirectory("", "C:/BBS/"), "C:/BBS/");
#else
  EXPECT_EQ(startFilesDirectory("", "/bbs"), "/bbs/");
  EXPECT_EQ(startFilesDirectory("", "C:\\BBS"), "C:\\BBS/");
#endif
}

// The program's own file: the module the system loaded (Windows), or nothing where the
// command line tells it (POSIX keeps a link's directory).
TEST(PlatformTest, ModulePathNamesTheProgram) {
  std::optional<std::string> path = modulePath();
#if defined(_WIN32)
  ASSERT_TRUE(path.has_value());
  EXPECT_TRUE(path->ends_with("platform_tests.exe")) << *path;
  EXPECT_TRUE(fs::exists(*path));
#else
  EXPECT_FALSE(path.has_value());
#endif
}

}  // namespace
}  // namespace koralog::platform
