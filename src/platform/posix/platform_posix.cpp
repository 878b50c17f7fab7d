// The platform interface on POSIX systems (Linux, and any Unix the program is built for).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/platform.h"

namespace koralog::platform {

namespace {

// Closes fd and hands error on, so each refusal below is one line.
FileHandle refuse(int fd, int reason, int& error) {
  ::close(fd);
  error = reason;
  return kNoFile;
}

}  // namespace

// O_NONBLOCK keeps the open of a FIFO without a writer from waiting; it is cleared again
// once the file is known to be regular, where it changes nothing anyway.
FileHandle openRegularFile(const std::string& path, int& error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return kNoFile;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) return refuse(fd, errno, error);
  if (!S_ISREG(st.st_mode)) return refuse(fd, kNotRegularFile, error);
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return refuse(fd, errno, error);
  error = 0;
  return fd;
}

void closeFile(FileHandle file) { ::close(file); }

long long readAt(FileHandle file, char* out, std::size_t n, std::int64_t offset) {
  static_assert(sizeof(off_t) == 8, "file offsets must be 64-bit (_FILE_OFFSET_BITS=64)");
  ssize_t got;
  do {
    got = ::pread(file, out, n, static_cast<off_t>(offset));
  } while (got < 0 && errno == EINTR);
  return got;
}

std::optional<std::int64_t> fileSize(FileHandle file) {
  struct stat st {};
  if (::fstat(file, &st) != 0) return std::nullopt;
  return static_cast<std::int64_t>(st.st_size);
}

std::optional<FileIdentity> fileIdentity(FileHandle file) {
  struct stat st {};
  if (::fstat(file, &st) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

bool isExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// A link placed in a BBS directory must read that directory's files, so the program's path
// is the one it was started by, not the file the system loaded.
std::optional<std::string> modulePath() { return std::nullopt; }

std::vector<std::string> programArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

std::optional<std::string> environmentVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

ProgramStreams::ProgramStreams() = default;
ProgramStreams::~ProgramStreams() = default;

}  // namespace koralog::platform
