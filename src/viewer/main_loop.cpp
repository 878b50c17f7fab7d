// The viewer's main loop: the list of the call table with its highlight bar, the commands
// that the hot keys leave behind, and Esc.
#include <cassert>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "log/day_navigation.h"
#include "log/log_refresh.h"
#include "viewer/palette.h"
#include "viewer/viewer.h"

namespace koralog {

namespace {

// The list window's interior is 78 columns wide; the kit refuses a wider line.
constexpr std::size_t kListWidth = 78;
// How often the list looks at the log while it follows the log.
constexpr int kFollowCheckMillis = 250;

// The null-ended string array the pick list shows: the slots' own texts, except that a line
// too wide for the window is shown cut from a copy.
struct ListLines {
  std::vector<const char*> items;
  std::vector<std::string> cut;
};

ListLines listLines(const CallTable& table, std::size_t count) {
  ListLines lines;
  lines.items.reserve(count + 1);
  lines.cut.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const char* text = table.slots[i]->text;
    std::size_t length = strnlen(text, sizeof(CallRecord::text));
    if (length > kListWidth) {
      lines.cut.emplace_back(text, kListWidth);
      text = lines.cut.back().c_str();
    }
    lines.items.push_back(text);
  }
  lines.items.push_back(nullptr);
  return lines;
}

// The path of the log a record came from; the single log when the table names no such node.
const std::string& nodeLogPath(const Program& p, std::size_t node) {
  const NodeLogTable& nodes = p.core.nodes;
  if (node < nodes.nodeLogs.size()) {
    return nodes.nodeLogs[node];
  }
  return p.viewer.logPath;
}

// The entry the bar starts on, and the list's first row: the last entry after End while
// following (the list scrolls from where it stood to show it, as End does), as they were when
// the same day was read again while following, else the first entry at the top.
std::size_t firstEntry(Program& p, std::size_t count, std::size_t& top) {
  top = 0;
  const bool keepBar = std::exchange(p.viewer.keepBar, false);
  if (std::exchange(p.viewer.barToLastEntry, false)) {
    top = p.viewer.listTop;
    return count > 0 ? count - 1 : 0;
  }
  if (!keepBar) return 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (p.core.table.slots[i]->logOffset == p.viewer.highlightedOffset) {
      top = p.viewer.listTop;
      return i;
    }
  }
  return 0;
}

// The list window over the frame; while the log is followed its key wait looks at the log,
// and so does End.
std::optional<std::size_t> pickFromList(Program& p, const ListLines& lines, std::size_t first,
                                        std::size_t& top) {
  return p.kit.pickList(
      {.top = 4,
       .left = 0,
       .bottom = 20,
       .right = 79,
       .border = kit::Border::Double,
       .borderAttr = palette::kListBorder,
       .fillAttr = palette::kListText,
       .barAttr = palette::kListBar,
       .items = lines.items.data(),
       .first = first,
       .onOpen = [&p] { setHeading(p); },
       .idleMillis = p.viewer.following ? kFollowCheckMillis : 0,
       .onIdle = [&p] { return logChangedWhileFollowing(p); },
       .topEntry = &top,
       .endsOnKey =
           [&p](kit::Key key) { return p.viewer.following && logChangedBeforeEnd(p, key); }});
}

// The log reopened after the list is the one read before: not cut short, not another file.
// In the all-nodes view each record reopens its own node's log, so only the log in use of the
// single-log view is checked.
bool logAsRead(const Program& p) {
  return p.core.log.logFile && (p.view.allNodes || !logWasTruncated(p.core));
}

}  // namespace

const char* headingForView(const Program& p) { return headingFor(p.view.list); }

// Runs as the list window opens: its top border holds every heading.
void setHeading(Program& p) {
  p.viewer.headingLine = headingForView(p);
  [[maybe_unused]] bool written =
      p.kit.borderText(kit::kBorderTop, 2, palette::kListHeading, p.viewer.headingLine);
  assert(written);
}

// The log is closed while the list waits, and reopened afterwards on the node of the call
// under the bar. Enter shows the call and puts the bar on the next one; when the log was cut
// short meanwhile the list ends instead, so that the main loop shows the log's last day. An
// empty table still takes every key; Enter on it does nothing. A list that cannot be shown
// ends as Esc.
ListExit browseList(Program& p, std::size_t count) {
  ListLines lines = listLines(p.core.table, count);
  std::size_t top = 0;
  std::optional<std::size_t> chosen = firstEntry(p, count, top);
  for (;;) {
    p.core.log.logFile.reset();
    chosen = pickFromList(p, lines, *chosen, top);
    const CallRecord* call = chosen && *chosen < count ? p.core.table.slots[*chosen] : nullptr;
    if (call != nullptr) p.viewer.logPath = nodeLogPath(p, call->node);
    p.core.log.logFile = openLogShared(p.viewer.logPath);
    if (p.viewer.pendingCommand != Command::None || !chosen) break;
    if (call != nullptr && !logAsRead(p)) break;
    if (call != nullptr) {
      showCallDetail(p, call->logOffset);
      if (*chosen + 1 < count) ++*chosen;
    }
  }
  p.viewer.listTop = top;
  if (!chosen) return ListExit::Escape;
  if (*chosen < count) p.viewer.highlightedOffset = p.core.table.slots[*chosen]->logOffset;
  return ListExit::Command;
}

[[noreturn]] void runViewer(Program& p) {
  for (;;) {
    updateStatusLines(p);
    p.viewer.pendingCommand = Command::None;
    if (browseList(p, p.core.table.count) == ListExit::Escape) {
      escapeFromList(p);
    } else {
      carryOutCommand(p);
    }
  }
}

// Any command but ALT-F ends follow mode; every command but quitting first looks at the
// log's end (a log cut short is shown at its last day instead of the command).
void carryOutCommand(Program& p) {
  const Command command = p.viewer.pendingCommand;
  if (command == Command::Quit) shutDown(p);
  const bool ownCommand =
      command == Command::None || command == Command::Follow || command == Command::FollowLog;
  if (p.viewer.following && !ownCommand) stopFollowing(p);
  if (!catchUpWithLog(p)) return;
  switch (command) {
    case Command::GoToDate:
      goToDate(p);
      break;
    case Command::PreviousDay:
      previousDay(p);
      break;
    case Command::NextDay:
      nextDay(p);
      break;
    case Command::Follow:
      toggleFollowing(p);
      break;
    case Command::FollowLog:
      followLog(p);
      break;
    case Command::LocalCalls:
      toggleLocalCalls(p);
      break;
    case Command::CriticalList:
      showSpecialList(p, ListKind::Critical);
      break;
    case Command::NewUserList:
      showSpecialList(p, ListKind::NewUsers);
      break;
    case Command::Downloads:
      showSpecialList(p, ListKind::Downloads);
      break;
    case Command::Uploads:
      showSpecialList(p, ListKind::Uploads);
      break;
    case Command::SortOrder:
      chooseSortOrder(p);
      break;
    case Command::HourChart:
      showHourChart(p);
      break;
    case Command::Report:
      showReport(p);
      break;
    case Command::ChangeLog:
      changeLog(p);
      break;
    case Command::AllNodes:
      showAllNodes(p);
      break;
    case Command::UserSearch:
      userSearch(p);
      break;
    case Command::StringSearch:
      stringSearch(p);
      break;
    case Command::None:
    case Command::Quit:  // ended the program above
      break;
  }
}

// Esc ends the program in one log's day list and asks whether to return to one node in the
// all-nodes day list. Elsewhere it goes back from a special list or a search result to the day
// list of the same date; a log cut short shows its last day instead, and when the day cannot
// be read again the list stays as it is.
void escapeFromList(Program& p) {
  if (p.view.list == ListKind::Day) {
    if (!p.view.allNodes) shutDown(p);
    escapeFromAllNodes(p);
    return;
  }
  if (p.view.allNodes) {
    backToAllNodesDay(p);
    return;
  }
  if (!catchUpWithLog(p)) return;
  if (reloadShownDay(p.core) != DayMove::Loaded) return;
  bool searchShown = isSearchList(p.view.list);
  p.view.list = ListKind::Day;
  if (searchShown) installKeysForView(p);
  p.viewer.statusMessage = kPressEnterText;
}

}  // namespace koralog
