// Reading KORALOG.CFG: the node logs, one path a line, in node order.
#include "log/node_logs.h"

#include <algorithm>
#include <cstring>

#include "log/log_core.h"
#include "log/log_position.h"
#include "log/regular_file.h"

namespace koralog {

namespace {

constexpr int kConfigLineLimit = 80;
constexpr std::size_t kLongestPath = 40;

// The path is the line cut to 40 characters and at its line end; blanks belong to it.
std::string pathOfLine(const char* line) {
  std::size_t n = strnlen(line, kLongestPath);
  std::size_t end = 0;
  while (end < n && line[end] != '\n' && line[end] != '\r') ++end;
  return std::string(line, end);
}

}  // namespace

// A line naming a file that cannot be opened is reported and takes no node number; lines
// longer than the limit arrive in pieces, each taken as a line of its own. A usable line
// beyond the table's room is reported once and ends the reading.
std::size_t readNodeLogConfig(NodeLogTable& table, const std::string& programDirectory,
                              LogNotices* notices, int* configError) {
  table.nodeLogs.clear();
  table.nodeLogCount = 0;
  table.longestLogPath = 10;
  int error = 0;
  std::unique_ptr<LogReader> file = openLogShared(programDirectory + "KORALOG.CFG", &error);
  if (configError != nullptr) *configError = isMissingFile(error) ? 0 : error;
  if (!file) return 0;
  char line[kConfigLineLimit + 1];
  for (int length = 0; (length = file->readLine(line, kConfigLineLimit)) > 0;) {
    if (length <= 1) continue;
    std::string path = pathOfLine(line);
    if (!openLogShared(path, &error)) {
      if (notices != nullptr) notices->nodeLogIgnored(path, error);
      continue;
    }
    if (table.nodeLogCount == kMostNodeLogs) {
      if (notices != nullptr) notices->tooManyNodeLogs(kMostNodeLogs);
      break;
    }
    table.longestLogPath = std::max(table.longestLogPath, path.size());
    table.nodeLogs.push_back(path);
    ++table.nodeLogCount;
  }
  return table.nodeLogCount;
}

std::string nodeLogIgnoredText(const std::string& path, int openError) {
  std::string what = isMissingFile(openError)
                         ? path + " not found"
                         : "Cannot read " + path + ": " + openErrorText(openError);
  return what + "...ignored in KORALOG.CFG";
}

}  // namespace koralog
