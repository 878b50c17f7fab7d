// The all-nodes view: the shown day's list built from every node log named in KORALOG.CFG,
// each node's part appended behind the parts before it, then merged by time. Records keep
// their own node, so the detail view opens each call in the log it came from.
#pragma once

#include <cstddef>

#include "lists/hour_counts.h"
#include "lists/list_kind.h"
#include "log/log_core.h"

namespace koralog {

// What readAllNodes tells while it works: the viewer shows it in its " Reading node %d"
// window, the print mode shows nothing.
class AllNodesProgress {
 public:
  virtual ~AllNodesProgress() = default;
  // The node log with this number (its index + 1) is about to be read, whether or not it
  // opens and has the day.
  virtual void readingNode(std::size_t nodeNumber) = 0;
  // Every node has been read; the table is about to be merged by time.
  virtual void sorting() = 0;
  // The node log with this number holds calls on the day (its part may still be empty).
  virtual void dayFound(std::size_t /*nodeNumber*/) {}
};

// Builds the list of kind (Day, Critical, NewUsers, Downloads or Uploads; a search kind builds
// the day list) of core.log.targetDate from every node log, in node order. Each log is
// opened in turn and the day is found by the date search from 2 x minor bytes before the
// log's end; a log that cannot be opened or has no call that day adds nothing. The merged
// table is ordered by time: the day and new-users lists by their time columns 26-30
// (callListOrder 1), the downloads and uploads lists by theirs, 19-23 (transferListOrder 1),
// the critical-errors list by its time columns 19-23 too, where an "=" entry, a log line
// with no time of its own, takes the time of the call of the day before it in its log. Entries
// of equal time stay in node order and, within a node, in log order.
//
// Afterwards:
//   - table.count is the count returned. When the slots run out, core.notices->outOfSlots()
//     has been told once, table.cutShort is set and the nodes after that one are not read.
//   - The day list's DayTotals are those of every node together, zeroed once before the
//     first; the new-users list's newUsers likewise; other lists leave the totals alone.
//   - sortChoice is 1; nodes.savedNode is currentNode as it was on entry, and currentNode is
//     that again; nodes.logIndex is kAllNodesIndex.
//   - logFile is the log of savedNode, opened again (null when it cannot be opened or
//     savedNode names no entry). dayStartOffset is where that log's day starts when it has
//     the day, and after a day list dayEndOffset is that log's day end too; otherwise both
//     are as they were. node0DayEndOffset is node 1's day end after a day list that read it.
// progress may be null.
std::size_t readAllNodes(LogCore& core, ListKind kind, AllNodesProgress* progress);

// The calls of core.log.targetDate per hour in every node log, each log found and counted as
// readAllNodes finds its day and countCallsPerHour counts one log (headers only, so no slot
// limit applies). Afterwards the log of the node in use is open again and the day's offsets,
// currentNode and nodes.savedNode are as readAllNodes leaves them.
void countAllNodesCallsPerHour(LogCore& core, HourCounts& counts);

}  // namespace koralog
