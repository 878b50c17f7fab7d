// The search drivers: positioning on the beginning date in each log, the scan to the ending
// date, and the order of the hits from several logs.
#include "search/search_range.h"

#include <cstring>

#include "lists/sort_orders.h"
#include "log/log_scan.h"
#include "log/text_util.h"

namespace koralog {

namespace {

// Puts targetDate back however the search ends.
class TargetDateKept {
 public:
  explicit TargetDateKept(LogState& log) : log_(log) {
    std::memcpy(saved_, log.targetDate, sizeof saved_);
  }
  ~TargetDateKept() { std::memcpy(log_.targetDate, saved_, sizeof saved_); }
  TargetDateKept(const TargetDateKept&) = delete;
  TargetDateKept& operator=(const TargetDateKept&) = delete;

 private:
  LogState& log_;
  char saved_[sizeof LogState::targetDate];
};

// Positions the open log on the beginning date; false when every call is before it. Any
// other answer leaves the header to start from in lineBuffer.
bool positionOnBeginning(LogCore& core, const SearchRequest& request) {
  setTargetDate(core.log, request.fromDate.c_str());
  return findDate(core.log, core.parse) != DateSearch::AfterLog;
}

ScanResult scanLog(LogCore& core, const SearchRequest& request, const std::string& what,
                   std::size_t start, SearchObserver& observer, const SearchPacing& pacing) {
  const char* to = request.toDate.c_str();
  if (request.kind == SearchKind::User) {
    return scanForUser(core, what, to, start, observer, pacing);
  }
  return scanForString(core, what, to, start, observer, pacing);
}

// The hits of several logs merged by date and time; the logs' own order stays among hits of
// the same minute.
void orderHits(LogCore& core, SearchKind kind) {
  if (kind == SearchKind::String) core.sortChoice = 3;
  if (core.table.count <= 1) return;
  if (kind == SearchKind::User) {
    sortTable(core.table,
              [](const CallRecord& a, const CallRecord& b) { return userSearchOrder(a, b); });
    return;
  }
  sortTable(core.table,
            [](const CallRecord& a, const CallRecord& b) { return stringSearchOrder(a, b); });
}

// Opens node log i in place of the open log; false (the open log kept) when it cannot be.
bool openNodeLog(LogCore& core, std::size_t i) {
  std::unique_ptr<LogReader> file = openLogShared(core.nodes.nodeLogs[i]);
  if (!file) return false;
  core.log.logFile = std::move(file);
  seekBeforeEnd(*core.log.logFile, 2 * FileOffset{core.log.jumps.minor});
  return true;
}

}  // namespace

std::string searchFieldText(const std::string& typed) {
  std::string text = toUpperAscii(typed);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.pop_back();
  return text;
}

std::string_view foundPart(const char* piece) {
  return trimmed(std::string_view(piece, strnlen(piece, 80)));
}

ScanResult searchOneLog(LogCore& core, const SearchRequest& request, SearchObserver& observer,
                        const SearchPacing& pacing) {
  std::string what = searchFieldText(request.what);
  if (what.empty() || !core.log.logFile) return {};
  TargetDateKept kept(core.log);
  if (request.kind == SearchKind::User) core.totals = DayTotals{};
  if (!positionOnBeginning(core, request)) {
    core.table.count = 0;
    return {};
  }
  return scanLog(core, request, what, 0, observer, pacing);
}

ScanResult searchAllLogs(LogCore& core, const SearchRequest& request, SearchObserver& observer,
                         const SearchPacing& pacing) {
  std::string what = searchFieldText(request.what);
  if (what.empty()) return {};
  TargetDateKept kept(core.log);
  if (request.kind == SearchKind::User) core.totals = DayTotals{};
  std::size_t savedNode = core.log.currentNode;
  core.nodes.savedNode = savedNode;
  ScanResult result;
  const std::size_t last = core.nodes.nodeLogCount;
  for (std::size_t i = 0; i < last && i < core.nodes.nodeLogs.size(); ++i) {
    if (!openNodeLog(core, i) || !positionOnBeginning(core, request)) continue;
    core.log.currentNode = i;
    observer.logStarted(i, core.nodes.nodeLogs[i]);
    result = scanLog(core, request, what, result.count, observer, pacing);
    // A table with little room left still takes the next log: its first hit, if any, ends
    // the search as the table full, so no log goes unsearched without the user being told.
    if (result.end != ScanEnd::Done) break;
  }
  core.log.currentNode = savedNode;
  if (result.end == ScanEnd::Stopped) return result;
  core.table.count = result.count;
  orderHits(core, request.kind);
  return result;
}

}  // namespace koralog
