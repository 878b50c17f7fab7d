// The viewer's main loop: the list of the call table with its highlight bar, the commands
// that the hot keys leave behind, and Esc.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "lists/list_headings.h"
#include "viewer/viewer.h"

namespace koralog {

using kit::Attr;

namespace {

// The list window's interior is 78 columns wide; the kit refuses a wider line.
constexpr std::size_t kListWidth = 78;

// The null-ended string array the pick list shows: the slots' own texts, except that a line
// too wide for the window is shown cut from a copy.
struct ListLines {
  std::vector<const char*> items;
  std::vector<std::string> cut;
};

ListLines listLines(const CallTable& table, std::int16_t count) {
  ListLines lines;
  lines.items.reserve(static_cast<std::size_t>(count) + 1);
  lines.cut.reserve(static_cast<std::size_t>(count));
  for (std::int16_t i = 0; i < count; ++i) {
    const char* text = table.slots[static_cast<std::size_t>(i)]->text;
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
const std::string& nodeLogPath(const Program& p, std::int16_t node) {
  const NodeLogTable& nodes = p.core.nodes;
  if (node >= 0 && static_cast<std::size_t>(node) < nodes.nodeLogs.size()) {
    return nodes.nodeLogs[static_cast<std::size_t>(node)];
  }
  return p.viewer.logPath;
}

bool anySpecialList(const ViewMode& v) {
  return v.criticalShown || v.newUsersShown || v.downloadsShown || v.uploadsShown ||
         v.userSearchShown || v.stringSearchShown;
}

}  // namespace

const char* headingForView(const Program& p) {
  const ViewMode& v = p.view;
  if (v.userSearchShown == 1) return heading::kUserSearch;
  if (v.stringSearchShown == 1) return heading::kStringSearch;
  if (v.downloadsShown == 1) return heading::kDownloads;
  if (v.uploadsShown == 1) return heading::kUploads;
  if (v.newUsersShown == 1) return heading::kNewUsers;
  if (v.criticalShown == 1) return heading::kCritical;
  return heading::kDayList;
}

void setHeading(Program& p) {
  p.viewer.headingLine = headingForView(p);
  p.kit.borderText(kit::kBorderTop, 2, Attr{0x1E}, p.viewer.headingLine);
}

// The log is closed while the list waits, and reopened afterwards on the node of the call
// under the bar. Enter shows the call and puts the bar on the next one. An empty table
// still takes every key; Enter on it does nothing.
std::int16_t browseList(Program& p, std::int16_t count) {
  ListLines lines = listLines(p.core.table, count);
  int i = 0;
  for (;;) {
    p.core.log.logFile.reset();
    i = p.kit.pickList(4, 0, 20, 79, 1, Attr{0x1F}, Attr{0x1F}, Attr{0x70},
                       lines.items.data(), i, [&p] { setHeading(p); });
    const CallRecord* call = (i >= 0 && i < count) ? p.core.table.slots[i] : nullptr;
    if (call != nullptr) p.viewer.logPath = nodeLogPath(p, call->node);
    p.core.log.logFile = openLogShared(p.viewer.logPath, "r");
    if (p.viewer.pendingCommand != command::None || i < 0) break;
    if (call != nullptr) {
      showCallDetail(p, call->logOffset);
      if (i < count - 1) ++i;
    }
  }
  if (i < 0) return -1;
  if (i < count) p.viewer.highlightedOffset = p.core.table.slots[i]->logOffset;
  return 0;
}

[[noreturn]] void runViewer(Program& p) {
  for (;;) {
    updateStatusLines(p);
    p.viewer.pendingCommand = command::None;
    if (browseList(p, p.core.table.count) == -1) {
      escapeFromList(p);
    } else {
      carryOutCommand(p);
    }
  }
}

void carryOutCommand(Program& p) {
  switch (p.viewer.pendingCommand) {
    case command::GoToDate: goToDate(p); break;
    case command::PreviousDay: previousDay(p); break;
    case command::NextDay: nextDay(p); break;
    case command::Quit: shutDown(p);
    case command::LocalCalls: toggleLocalCalls(p); break;
    case command::None: break;
    default: p.viewer.statusMessage = kNotAvailableText; break;
  }
}

// Back from a special list or a search result to the day list of the same date.
void escapeFromList(Program& p) {
  if (!anySpecialList(p.view)) {
    if (p.core.log.virtualLog == 0) shutDown(p);
    p.viewer.statusMessage = kNotAvailableText;
    return;
  }
  LogState& log = p.core.log;
  if (!log.logFile) return;
  log.logFile->seek(log.dayStartOffset, SEEK_SET);
  syncToNextHeader(log, p.core.parse);
  extractCallDate(p.core.parse);
  setTargetDate(log, p.core.parse.callDate);
  bool searchShown = p.view.userSearchShown || p.view.stringSearchShown;
  p.view = ViewMode{};
  if (searchShown) installKeysForView(p);
  loadShownDay(p);
  p.viewer.statusMessage = kPressEnterText;
}

}  // namespace koralog
