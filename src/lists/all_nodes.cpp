// The all-nodes view: every node log positioned on the shown day, its part of the list
// appended by the builder of the list's kind, and the whole merged by time.
#include "lists/all_nodes.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <vector>

#include "lists/sort_orders.h"
#include "lists/special_lists.h"
#include "log/day_load.h"
#include "log/log_scan.h"

namespace koralog {

namespace {

// A time of day as the list lines write it ("hh:mm"); all zero sorts before every time.
using TimeKey = std::array<unsigned char, 5>;

constexpr std::size_t kEntryTimeColumn = 19;

// Where the log of the node that was in use stands on the shown day.
struct DayOffsets {
  FileOffset start = 0;
  FileOffset end = 0;
};

bool isSpecialKind(ListKind kind) {
  return kind == ListKind::Critical || kind == ListKind::NewUsers || isTransferList(kind);
}

// The day's totals start from zero once, before the first node: the nodes' loads add to them.
void zeroTotalsOfList(LogCore& core, ListKind kind) {
  if (kind == ListKind::NewUsers) core.totals.newUsers = 0;
  if (!isSpecialKind(kind)) core.totals = DayTotals{};
}

// Opens node i's log and finds targetDate in it, searching from 2 x minor bytes before its
// end; false when the log cannot be opened or has no call that day.
bool positionOnNode(LogCore& core, std::size_t i) {
  LogState& log = core.log;
  log.logFile.reset();
  log.logFile = openLogShared(core.nodes.nodeLogs[i]);
  if (!log.logFile) return false;
  seekBeforeEnd(*log.logFile, 2 * std::max<FileOffset>(log.jumps.minor, 0));
  return findDate(log, core.parse) == DateSearch::Found;
}

// Appends this node's part of the list at n, from the day's first header that findDate left
// in lineBuffer. Returns the new count.
std::size_t appendNodePart(LogCore& core, ListKind kind, std::size_t n) {
  if (kind == ListKind::NewUsers) return buildNewUserList(core, n, TotalsAtStart::Keep);
  if (!isSpecialKind(kind)) return loadDay(core, n, TotalsAtStart::Keep);
  // The critical-errors and transfer builders read the header themselves.
  if (!core.log.logFile->seek(core.parse.lineOffset, SEEK_SET)) return n;
  if (kind == ListKind::Critical) return buildCriticalList(core, n);
  return buildTransferList(core, kind, n);
}

TimeKey entryTime(const CallRecord& record) {
  TimeKey key{};
  std::size_t length = strnlen(record.text, sizeof record.text);
  for (std::size_t i = 0; i < key.size() && kEntryTimeColumn + i < length; ++i)
    key[i] = static_cast<unsigned char>(record.text[kEntryTimeColumn + i]);
  return key;
}

// The time by which a critical-errors entry merges: its own time column, or for an "=" entry
// the time of the call of the day before that line in the open log (none when there is no
// such call).
TimeKey criticalTime(LogCore& core, const CallRecord& record) {
  if (record.text[0] != '=') return entryTime(record);
  TimeKey key{};
  LogState& log = core.log;
  ParseState& parse = core.parse;
  if (!log.logFile->seek(record.logOffset, SEEK_SET) || !stepBackToPreviousCall(log, parse))
    return key;
  extractCallDate(parse);
  if (dateKey(parse.callDate) != dateKey(log.targetDate)) return key;
  extractCallTime(parse);
  for (std::size_t i = 0; i < key.size() && parse.callTime[i] != '\0'; ++i)
    key[i] = static_cast<unsigned char>(parse.callTime[i]);
  return key;
}

// Orders the first count slots by their keys (keys[i] belongs to slots[i]); equal keys keep
// their order.
void sortByKeys(CallTable& table, const std::vector<TimeKey>& keys) {
  std::vector<std::size_t> order(std::min(keys.size(), table.count));
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<CallRecord*> merged;
  merged.reserve(order.size());
  for (std::size_t i : order) merged.push_back(table.slots[i]);
  std::copy(merged.begin(), merged.end(), table.slots.begin());
}

// Opens the log of the node in use again and gives back its day's offsets.
void returnToSavedNode(LogCore& core, const DayOffsets& offsets) {
  LogState& log = core.log;
  const NodeLogTable& nodes = core.nodes;
  log.currentNode = nodes.savedNode;
  log.logFile.reset();
  if (nodes.savedNode < nodes.nodeLogs.size())
    log.logFile = openLogShared(nodes.nodeLogs[nodes.savedNode]);
  log.dayStartOffset = offsets.start;
  log.dayEndOffset = offsets.end;
}

}  // namespace

std::size_t readAllNodes(LogCore& core, ListKind kind, AllNodesProgress* progress) {
  NodeLogTable& nodes = core.nodes;
  LogState& log = core.log;
  nodes.savedNode = log.currentNode;
  DayOffsets saved{log.dayStartOffset, log.dayEndOffset};
  zeroTotalsOfList(core, kind);
  core.table.cutShort = false;
  core.table.hiddenLocalCalls = 0;
  std::vector<TimeKey> criticalKeys;
  std::size_t n = 0;
  std::size_t nodeCount = std::min(nodes.nodeLogCount, nodes.nodeLogs.size());
  for (std::size_t i = 0; i < nodeCount && !core.table.cutShort; ++i) {
    if (progress != nullptr) progress->readingNode(i + 1);
    if (!positionOnNode(core, i)) continue;
    if (progress != nullptr) progress->dayFound(i + 1);
    log.currentNode = i;
    FileOffset dayStart = core.parse.lineOffset;
    std::size_t from = n;
    n = appendNodePart(core, kind, n);
    for (std::size_t k = from; kind == ListKind::Critical && k < n; ++k)
      criticalKeys.push_back(criticalTime(core, *core.table.slots[k]));
    if (i == nodes.savedNode) saved = {dayStart, log.dayEndOffset};
  }
  core.table.count = n;
  nodes.logIndex = kAllNodesIndex;
  core.sortChoice = 1;
  if (progress != nullptr) progress->sorting();
  if (kind == ListKind::Critical)
    sortByKeys(core.table, criticalKeys);
  else
    sortByChoice(core.table, isSpecialKind(kind) ? kind : ListKind::Day, core.sortChoice);
  returnToSavedNode(core, saved);
  return n;
}

void countAllNodesCallsPerHour(LogCore& core, HourCounts& counts) {
  NodeLogTable& nodes = core.nodes;
  LogState& log = core.log;
  nodes.savedNode = log.currentNode;
  const DayOffsets saved{log.dayStartOffset, log.dayEndOffset};
  const std::size_t nodeCount = std::min(nodes.nodeLogCount, nodes.nodeLogs.size());
  for (std::size_t i = 0; i < nodeCount; ++i) {
    if (!positionOnNode(core, i)) continue;
    log.dayStartOffset = core.parse.lineOffset;
    countCallsPerHour(core, counts);
  }
  returnToSavedNode(core, saved);
}

}  // namespace koralog
