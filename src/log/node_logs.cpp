// Reading KORALOG.CFG: the node logs, one path a line, in node order.
#include "log/node_logs.h"

#include <algorithm>
#include <cstring>

#include "log/log_core.h"
#include "log/log_position.h"

namespace koralog {

namespace {

constexpr int kConfigLineLimit = 80;
constexpr std::size_t kLongestPath = 40;
constexpr std::size_t kMostNodeLogs = 99;

// The path is the line cut to 40 characters and at its line end; blanks belong to it.
std::string pathOfLine(const char* line) {
  std::size_t n = strnlen(line, kLongestPath);
  std::size_t end = 0;
  while (end < n && line[end] != '\n' && line[end] != '\r') ++end;
  return std::string(line, end);
}

}  // namespace

// A line naming a file that cannot be opened is reported and takes no node number; lines
// longer than the limit arrive in pieces, each taken as a line of its own.
std::size_t readNodeLogConfig(NodeLogTable& table, const std::string& programDirectory,
                              LogNotices* notices) {
  table.nodeLogs.clear();
  table.nodeLogCount = 0;
  table.longestLogPath = 10;
  std::unique_ptr<LogReader> file = openLogShared(programDirectory + "KORALOG.CFG");
  if (!file) return 0;
  char line[kConfigLineLimit + 1];
  int length = 0;
  while (table.nodeLogCount < kMostNodeLogs &&
         (length = file->readLine(line, kConfigLineLimit)) > 0) {
    if (length <= 1) continue;
    std::string path = pathOfLine(line);
    if (!openLogShared(path)) {
      if (notices != nullptr) notices->nodeLogMissing(path);
      continue;
    }
    table.longestLogPath = std::max(table.longestLogPath, path.size());
    table.nodeLogs.push_back(path);
    ++table.nodeLogCount;
  }
  return table.nodeLogCount;
}

}  // namespace koralog
