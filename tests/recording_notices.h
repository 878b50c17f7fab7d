// What the log core told, kept for the tests to look at: how often the slots ran out, the
// KORALOG.CFG lines ignored (path and the notice's words) and the too-many-logs notices.
#pragma once

#include <string>
#include <vector>

#include "log/log_core.h"
#include "log/node_logs.h"

namespace koralog::testing {

struct RecordingNotices : LogNotices {
  int slotsOut = 0;
  std::vector<std::string> missing;  // the paths of the ignored lines
  std::vector<std::string> texts;    // their notices' words
  std::vector<std::size_t> tooMany;
  void outOfSlots() override { ++slotsOut; }
  void nodeLogIgnored(const std::string& path, int openError) override {
    missing.push_back(path);
    texts.push_back(nodeLogIgnoredText(path, openError));
  }
  void tooManyNodeLogs(std::size_t kept) override { tooMany.push_back(kept); }
};

}  // namespace koralog::testing
