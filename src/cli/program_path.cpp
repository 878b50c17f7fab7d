// Finding the program's own path in PATH, as the shell found it.
#include "cli/program_path.h"

#include <cctype>

namespace koralog {

namespace {

// An empty PATH entry stands for the current directory, so it is joined as "." plus the separator,
// e.g. "./koralog".
std::string joinEntry(const std::string& entry, const std::string& name,
                      const platform::PathRules& rules) {
  if (entry.empty()) return std::string(".") + rules.directorySeparator + name;
  char last = entry.back();
  // An entry already ending in '/' or the platform's separator gets no second one: "/usr/bin/" and
  // "/usr/bin" both give "/usr/bin/koralog".
  bool ended = last == '/' || last == rules.directorySeparator;
  return ended ? entry + name : entry + rules.directorySeparator + name;
}

// The command's file name: with the program suffix when it has none (letters of any case).
std::string programFileName(const std::string& command, const platform::PathRules& rules) {
  std::string suffix = rules.programSuffix;
  if (suffix.empty() || command.size() < suffix.size()) return command + suffix;
  std::string end = command.substr(command.size() - suffix.size());
  // Only the command's end is lowered, so "KORALOG.EXE" keeps its name while "koralog" gains the
  // suffix.
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == suffix ? command : command + suffix;
}

}  // namespace

std::string commandPath(const std::string& command, const std::string& pathVariable,
                        const platform::PathRules& rules) {
  if (command.empty() || command.find_first_of(rules.pathCharacters) != std::string::npos) {
    return command;
  }
  std::string name = programFileName(command, rules);
  std::size_t start = 0;
  for (;;) {
    // When no separator is left, end is npos and substr takes the rest, so the last entry (or an
    // empty variable, as one empty entry) is still tried; "/bin::/usr/bin" tries /bin, the current
    // directory, then /usr/bin.
    std::size_t end = pathVariable.find(rules.listSeparator, start);
    std::string candidate = joinEntry(pathVariable.substr(start, end - start), name, rules);
    if (platform::isExecutableFile(candidate)) return candidate;
    if (end == std::string::npos) return command;
    start = end + 1;
  }
}

std::string programPath(const std::string& command) {
  // The loaded module's path is used when the platform gives one; otherwise PATH is searched,
  // taken as empty when unset.
  if (std::optional<std::string> loaded = platform::modulePath()) return *loaded;
  return commandPath(command, platform::environmentVariable("PATH").value_or(""));
}

}  // namespace koralog
