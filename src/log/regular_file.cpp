// Opening a log or configuration file without blocking, and only when it is a regular file.
#include "log/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace koralog {

namespace {

// Closes fd and hands error on, so each refusal below is one line.
int refuse(int fd, int reason, int& error) {
  ::close(fd);
  error = reason;
  return -1;
}

}  // namespace

// O_NONBLOCK keeps the open of a FIFO without a writer from waiting; it is cleared again
// once the file is known to be regular, where it changes nothing anyway.
int openRegularFile(const std::string& path, int& error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) return refuse(fd, errno, error);
  if (!S_ISREG(st.st_mode)) return refuse(fd, kNotRegularFile, error);
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return refuse(fd, errno, error);
  error = 0;
  return fd;
}

bool isMissingFile(int error) { return error == ENOENT; }

std::string openErrorText(int error) {
  if (error == kNotRegularFile) return "not a regular file";
  return std::strerror(error);
}

}  // namespace koralog
