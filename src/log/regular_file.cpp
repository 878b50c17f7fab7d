// The reasons a log or configuration file could not be opened, in words.
#include "log/regular_file.h"

#include <cerrno>
#include <cstring>

namespace koralog {

bool isMissingFile(int error) { return error == ENOENT; }

std::string openErrorText(int error) {
  if (error == kNotRegularFile) return "not a regular file";
  return std::strerror(error);
}

}  // namespace koralog
