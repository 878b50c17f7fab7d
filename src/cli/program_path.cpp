// Finding the program's own path in PATH, as the shell found it.
#include "cli/program_path.h"

#include <sys/stat.h>
#include <unistd.h>

namespace koralog {

namespace {

// What the shell would run: a regular file (a link to one counts) that may be executed.
bool isExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string joinEntry(const std::string& entry, const std::string& name) {
  if (entry.empty()) return "./" + name;
  return entry.back() == '/' ? entry + name : entry + "/" + name;
}

}  // namespace

std::string commandPath(const std::string& command, const std::string& pathVariable) {
  if (command.empty() || command.find('/') != std::string::npos) return command;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = pathVariable.find(':', start);
    std::string entry = pathVariable.substr(start, end - start);
    std::string candidate = joinEntry(entry, command);
    if (isExecutableFile(candidate)) return candidate;
    if (end == std::string::npos) return command;
    start = end + 1;
  }
}

}  // namespace koralog
