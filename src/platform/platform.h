// The operating system behind the program, in one small interface: opening the files it
// reads, positioned reads with 64-bit offsets, a file's size and identity from its handle,
// the program's own path, the rules of PATH, and the standard streams. It is written once
// for POSIX (platform/posix/) and once for Windows (platform/windows/); nothing above this
// layer calls the operating system for these things, so the log core reads a log the same
// way on every system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace koralog::platform {

#if defined(_WIN32)
using FileHandle = std::intptr_t;  // a HANDLE's value
#else
using FileHandle = int;  // a descriptor
#endif
inline constexpr FileHandle kNoFile = -1;

// The error of an open when the path names something other than a regular file (never an
// errno value).
inline constexpr int kNotRegularFile = -1;

// Which file is open: a file written anew under its name is another file, whatever its
// size. POSIX: device and inode; Windows: the volume's serial number and the file index.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Opens path read-only, sharing it with a writer (the BBS appends to its log while the
// program reads it), and keeps it only when it is a regular file. The open never waits on a
// FIFO or a device. Returns the handle, or kNoFile with error set to an errno value
// (ENOENT when nothing is there) or kNotRegularFile. Paths are UTF-8.
FileHandle openRegularFile(const std::string& path, int& error);
void closeFile(FileHandle file);
// Reads up to n bytes at offset without moving any position; several threads may read one
// handle at once. Returns the bytes read (0 at or past the end), or -1 on an error.
long long readAt(FileHandle file, char* out, std::size_t n, std::int64_t offset);
// The file's size now, or nothing when it cannot be told.
std::optional<std::int64_t> fileSize(FileHandle file);
// The file's identity, or nothing when it cannot be told.
std::optional<FileIdentity> fileIdentity(FileHandle file);

// How PATH is read and a program named in it: the separator of its entries, the separator
// used to join an entry and a name, the characters that make a command a path of its own
// (not looked up), and the suffix a program's file carries.
struct PathRules {
  char listSeparator;
  char directorySeparator;
  const char* pathCharacters;
  const char* programSuffix;
};
inline constexpr PathRules kPosixPathRules{':', '/', "/", ""};
inline constexpr PathRules kWindowsPathRules{';', '\\', "/\\:", ".exe"};
#if defined(_WIN32)
inline constexpr PathRules kPathRules = kWindowsPathRules;
#else
inline constexpr PathRules kPathRules = kPosixPathRules;
#endif

// True when c ends a directory in a path on this system ('/' and, on Windows, '\').
constexpr bool isDirectorySeparator(char c) {
  return c == '/' || (kPathRules.directorySeparator == '\\' && c == '\\');
}

// A file the system would run as a program: a regular file that may be executed (POSIX) or
// any file that is not a directory (Windows, where the suffix makes a program).
bool isExecutableFile(const std::string& path);
// The running program's file as the system loaded it (Windows: the module path), or nothing
// where the program's path is only known from how it was started (POSIX).
std::optional<std::string> modulePath();
// The command line's words in UTF-8 (Windows reads them as UTF-16; POSIX takes argv).
std::vector<std::string> programArguments(int argc, char** argv);
// An environment variable in UTF-8, or nothing when it is unset.
std::optional<std::string> environmentVariable(const char* name);

// While it lives, standard output and error carry bytes as written (Windows would turn each
// LF into CR LF) and a Windows console shows them as UTF-8; the console's own code page comes
// back at the end, also when the program is stopped with Ctrl-C or Ctrl-Break.
class ProgramStreams {
 public:
  ProgramStreams();
  ~ProgramStreams();
  ProgramStreams(const ProgramStreams&) = delete;
  ProgramStreams& operator=(const ProgramStreams&) = delete;
};

// The last byte c among p[0..n), or nullptr; the portable loop that memrchr replaces where
// the C library has it.
inline const char* findLastBytePortable(const char* p, char c, std::size_t n) {
  while (n > 0) {
    if (p[--n] == c) return p + n;
  }
  return nullptr;
}

inline const char* findLastByte(const char* p, char c, std::size_t n) {
#if defined(__GLIBC__)
  return static_cast<const char*>(memrchr(p, c, n));
#else
  return findLastBytePortable(p, c, n);
#endif
}

}  // namespace koralog::platform
