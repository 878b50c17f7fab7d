// The special lists of the shown day: positioning on the day, the builder, the order.
#include "lists/list_build.h"

#include <cstdio>

#include "lists/sort_orders.h"
#include "lists/special_lists.h"

namespace koralog {

namespace {

bool isSpecialList(ListKind kind) {
  return kind == ListKind::Critical || kind == ListKind::NewUsers || isTransferList(kind);
}

// The date of the shown day's first header becomes targetDate; false when no header is
// there any more.
bool takeShownDate(LogCore& core) {
  LogState& log = core.log;
  if (!log.logFile->seek(log.dayStartOffset, SEEK_SET)) return false;
  if (!syncToNextHeader(log, core.parse)) return false;
  extractCallDate(core.parse);
  setTargetDate(log, core.parse.callDate);
  return true;
}

}  // namespace

std::size_t buildListOfDay(LogCore& core, ListKind kind) {
  LogState& log = core.log;
  if (!log.logFile || !isSpecialList(kind)) return 0;
  if (!log.logFile->seek(log.dayStartOffset, SEEK_SET)) return 0;
  if (kind == ListKind::Critical) return buildCriticalList(core, 0);
  if (kind == ListKind::NewUsers) {
    // The new-users builder starts with the first header read.
    if (!syncToNextHeader(log, core.parse)) return 0;
    return buildNewUserList(core, 0);
  }
  std::size_t n = buildTransferList(core, kind, 0);
  if (n > 0) {
    core.sortChoice = 1;
    sortByChoice(core.table, kind, core.sortChoice);
  }
  return n;
}

std::size_t buildSpecialList(LogCore& core, ListKind kind) {
  LogState& log = core.log;
  auto kept = core.table.count;
  bool keptCutShort = core.table.cutShort;
  if (!log.logFile || !isSpecialList(kind)) return 0;
  if (kind == ListKind::NewUsers && core.totals.newUsers <= 0) return 0;
  if (isTransferList(kind)) {
    // Whatever the search finds, the list is read from the shown day's start below.
    (void)findDate(log, core.parse);
  } else if (!takeShownDate(core)) {
    return 0;
  }
  std::size_t n = buildListOfDay(core, kind);
  if (n == 0) {
    core.table.count = kept;
    core.table.cutShort = keptCutShort;
  }
  return n;
}

const char* specialListStatus(ListKind kind, bool found) {
  switch (kind) {
    case ListKind::Critical:
      return found ? "Critical calls displayed" : "No ERRORS or suspicious activity found";
    case ListKind::NewUsers:
      return found ? "New users displayed" : "No new users found";
    case ListKind::Downloads:
      return found ? "Downloads Displayed" : "No downloads found";
    case ListKind::Uploads:
      return found ? "Uploads Displayed" : "No uploads found";
    default:
      return "";
  }
}

}  // namespace koralog
