// The node logs named by KORALOG.CFG, one path a line, in node order.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace koralog {

class LogNotices;

struct NodeLogTable {
  std::vector<std::string> nodeLogs;  // paths as written, at most kMostNodeLogs
  std::size_t nodeLogCount = 0;
  std::size_t longestLogPath = 10;
  std::size_t logIndex = 0;  // the log in use (the all-nodes view is a flag of the view)
  std::size_t previousLogIndex = 0;
  std::size_t savedNode = 0;
};

// The most node logs the table holds; a further usable KORALOG.CFG line is reported once
// and ignored with every line after it.
inline constexpr std::size_t kMostNodeLogs = 99;

// The number that stands for the all-nodes view where the node logs are shown as a list.
inline constexpr std::size_t kAllNodesIndex = 99;

// Reads programDirectory + "KORALOG.CFG" into the table; a line naming a file that cannot be
// opened (or is no regular file) is reported through notices and takes no node number. Once
// the table holds kMostNodeLogs paths, reading stops at the next usable line, which
// notices->tooManyNodeLogs reports. Returns nodeLogCount. *configError (when given) is 0 when
// the file was read or is missing, else why it cannot be read (see regular_file.h); the table
// is then empty.
std::size_t readNodeLogConfig(NodeLogTable& table, const std::string& programDirectory,
                              LogNotices* notices, int* configError = nullptr);

// The notice for a KORALOG.CFG line that takes no node number: "PATH not found...ignored in
// KORALOG.CFG", or "Cannot read PATH: REASON...ignored in KORALOG.CFG".
std::string nodeLogIgnoredText(const std::string& path, int openError);

}  // namespace koralog
