// Building a special list of the shown day, as the viewer's keys and the print mode ask for
// it: where the log is put first, which builder runs, and the order the list comes out in.
#pragma once

#include <cstddef>

#include "lists/list_kind.h"
#include "log/log_core.h"

namespace koralog {

// The list of kind (Critical, NewUsers, Downloads or Uploads; any other kind builds
// nothing) from the day that starts at log.dayStartOffset, whose date targetDate holds, in
// one pass over the day. A transfer list is then sorted by its time column (sortChoice 1).
// Writes the slots from index 0 on and sets table.count. Returns the count.
std::size_t buildListOfDay(LogCore& core, ListKind kind);

// A special-list key of the single-log view, on the shown day (dayStartOffset):
//   Critical  - the date of the day's first header becomes targetDate, then the list;
//   NewUsers  - only when the last day load counted new users (totals.newUsers > 0), else
//               nothing is read; the date of the day's first header becomes targetDate;
//   Downloads, Uploads - findDate on targetDate first, then the list, sorted by time with
//               sortChoice = 1.
// Returns the new count; 0 means nothing was found: then no slot was written and
// table.count and table.cutShort are put back as they were, so the caller keeps the list it showed
// (a caller that wants the day list back reloads it). The all-nodes view runs the builders of
// special_lists.h once per node log instead (readAllNodes, all_nodes.h).
std::size_t buildSpecialList(LogCore& core, ListKind kind);

// The status-line text of a special list: found (n > 0) or not.
const char* specialListStatus(ListKind kind, bool found);

// What an empty day list says when the day has calls but all are local ones, hidden.
inline constexpr const char* kOnlyHiddenLocalCallsText =
    "No calls to show: local calls are hidden (ALT-L shows them)";
// True when the day list in the table is empty only because its local calls are hidden.
inline bool onlyHiddenLocalCalls(const CallTable& table) {
  return table.count == 0 && table.hiddenLocalCalls > 0;
}

}  // namespace koralog
