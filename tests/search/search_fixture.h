// Test helpers for the searches: an observer that records what it is told, and a core with
// a log open and its slots reserved.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log/day_load.h"
#include "log/log_core.h"
#include "search/search_observer.h"
#include "search_reference.h"

namespace koralog::testing {

class RecordingObserver : public SearchObserver {
 public:
  void logStarted(std::size_t node, const std::string& path) override {
    logs.push_back(std::to_string(node) + " " + path);
  }
  void dateReached(const char* date) override { result.dates.push_back(date); }
  void hitFound(const CallRecord& record, const char* shownLine) override {
    result.hits.push_back({record.text, record.logOffset, record.node, shownLine});
  }
  bool stopWanted() override {
    ++asked;
    return stopOnAsk > 0 && asked >= stopOnAsk;
  }
  void tableFull() override { ++full; }

  RefResult result;
  std::vector<std::string> logs;
  int asked = 0;
  int stopOnAsk = 0;  // stop on this question (0: never)
  int full = 0;
};

// The table's records from slot 0 to count, as the reference holds hits (without the
// window line, which only the observer sees).
inline std::vector<std::string> tableTexts(const LogCore& core) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < core.table.count; ++i) texts.push_back(core.table.slots[i]->text);
  return texts;
}

inline std::vector<std::string> hitTexts(const RefResult& result) {
  std::vector<std::string> texts;
  for (const RefHit& hit : result.hits) texts.push_back(hit.text);
  return texts;
}

// A core on the log at path with its slots reserved.
inline void openSearchCore(LogCore& core, const std::string& path, std::size_t slots = kMostSlots) {
  core.log.logFile = LogReader::open(path);
  ASSERT_NE(core.log.logFile, nullptr) << path;
  ASSERT_TRUE(reserveSlots(core.table, slots));
}

}  // namespace koralog::testing
