// The viewer's main loop: the list of the call table with its highlight bar, the commands
// that the hot keys leave behind, and Esc.
#include <cassert>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "log/day_navigation.h"
#include "viewer/palette.h"
#include "viewer/viewer.h"

namespace koralog {

namespace {

// The list window's interior is 78 columns wide; the kit refuses a wider line.
constexpr std::size_t kListWidth = 78;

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
// under the bar. Enter shows the call and puts the bar on the next one. An empty table
// still takes every key; Enter on it does nothing. A list that cannot be shown ends as Esc.
ListExit browseList(Program& p, std::size_t count) {
  ListLines lines = listLines(p.core.table, count);
  std::optional<std::size_t> chosen = 0;
  for (;;) {
    p.core.log.logFile.reset();
    chosen = p.kit.pickList({.top = 4,
                             .left = 0,
                             .bottom = 20,
                             .right = 79,
                             .border = kit::Border::Double,
                             .borderAttr = palette::kListBorder,
                             .fillAttr = palette::kListText,
                             .barAttr = palette::kListBar,
                             .items = lines.items.data(),
                             .first = *chosen,
                             .onOpen = [&p] { setHeading(p); }});
    const CallRecord* call = chosen && *chosen < count ? p.core.table.slots[*chosen] : nullptr;
    if (call != nullptr) p.viewer.logPath = nodeLogPath(p, call->node);
    p.core.log.logFile = openLogShared(p.viewer.logPath);
    if (p.viewer.pendingCommand != Command::None || !chosen) break;
    if (call != nullptr) {
      showCallDetail(p, call->logOffset);
      if (*chosen + 1 < count) ++*chosen;
    }
  }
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

void carryOutCommand(Program& p) {
  switch (p.viewer.pendingCommand) {
    case Command::GoToDate:
      goToDate(p);
      break;
    case Command::PreviousDay:
      previousDay(p);
      break;
    case Command::NextDay:
      nextDay(p);
      break;
    case Command::Quit:
      shutDown(p);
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
    case Command::None:
      break;
    default:
      p.viewer.statusMessage = kNotAvailableText;
      break;
  }
}

// Back from a special list or a search result to the day list of the same date; when that
// day cannot be read again (no log open, the log cut) the list stays as it is.
void escapeFromList(Program& p) {
  if (p.view.list == ListKind::Day) {
    if (!p.view.allNodes) shutDown(p);
    p.viewer.statusMessage = kNotAvailableText;
    return;
  }
  if (reloadShownDay(p.core) != DayMove::Loaded) return;
  bool searchShown = isSearchList(p.view.list);
  p.view.list = ListKind::Day;
  if (searchShown) installKeysForView(p);
  p.viewer.statusMessage = kPressEnterText;
}

}  // namespace koralog
