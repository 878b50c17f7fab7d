// F2, the change to another node log: the pick-log menu of the paths KORALOG.CFG names, the
// windows of a log that cannot be opened or holds no call, and the notice that there are no
// node logs. A chosen log is tried before anything is given up, so a change that fails leaves
// the view shown (one log, or the all-nodes view) exactly as it was.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "log/day_load.h"
#include "log/day_locate.h"
#include "viewer/palette.h"
#include "viewer/popup.h"
#include "viewer/viewer.h"

namespace koralog {

namespace {

// What a chosen log gave when it was tried.
enum class LogTry { Usable, NotFound, NoActivity };

constexpr WindowLook kBackdropLook{
    10, 10, 15, 70, kit::Border::None, palette::kPickLogBackdrop, palette::kPickLogBackdrop};

// The menu's rows: centred on row 10 for a few logs, from row 2 to row 20 at most.
std::optional<std::size_t> pickFromMenu(Program& p, const std::vector<const char*>& items) {
  const NodeLogTable& nodes = p.core.nodes;
  const int n = static_cast<int>(items.size() - 1);
  const int top = std::max(2, 10 - n / 2);
  const int bottom = std::min(20, top + n + 1);
  kit::Kit& k = p.kit;
  return k.pickList(
      {.top = top,
       .left = 25,
       .bottom = bottom,
       .right = static_cast<int>(nodes.longestLogPath) + 28,
       .border = kit::Border::Double,
       .borderAttr = palette::kPickLogBorder,
       .fillAttr = palette::kPickLogText,
       .barAttr = palette::kPickLogBar,
       .items = items.data(),
       .first = nodes.logIndex,
       .onOpen = [&k] {
         if (k.windowTitle(kit::kTitleCentre, palette::kPickLogTitle, "[ Pick log ]")) {
           (void)k.windowShadow(true, palette::kShadow);
         }
       }});
}

}  // namespace

// The node log chosen in the menu "[ Pick log ]", nothing on Esc. The bar starts on logIndex,
// or on the first log when that names none (the all-nodes view).
std::optional<std::size_t> pickLogMenu(Program& p) {
  const NodeLogTable& nodes = p.core.nodes;
  std::vector<const char*> items;
  const std::size_t n = std::min(nodes.nodeLogCount, nodes.nodeLogs.size());
  for (std::size_t i = 0; i < n; ++i) items.push_back(nodes.nodeLogs[i].c_str());
  items.push_back(nullptr);
  const bool backdrop = openDrawn(p.kit, kBackdropLook, [] { return true; });
  std::optional<std::size_t> picked = pickFromMenu(p, items);
  if (backdrop) p.kit.closeWindow();
  if (picked && *picked >= n) return std::nullopt;
  return picked;
}

void showNoNodeLogs(Program& p) {
  kit::Kit& k = p.kit;
  if (openDrawn(k, {10, 0, 12, 36, kit::Border::Double, palette::kNodeNotice, palette::kNodeNotice},
                [&k] {
                  return k.centreWindow(3) && k.windowShadow(true, palette::kShadow) &&
                         k.putsCentred("KORALOG.CFG not found...see docs");
                })) {
    k.waitKey(-1);
    k.closeWindow();
  }
  installKeysForView(p);
  p.viewer.pendingCommand = Command::None;
  p.core.log.currentNode = 0;
}

namespace {

// The path of a log that cannot be opened, under the title "Not found", until a key.
void showLogNotFound(Program& p, const std::string& path) {
  kit::Kit& k = p.kit;
  if (openDrawn(k,
                {10, 20, 12, 62, kit::Border::Double, palette::kLogNotFoundBorder,
                 palette::kLogNotFoundFill},
                [&k, &path] {
                  return k.windowShadow(true, palette::kLogNotFoundShadow) &&
                         k.windowTitle(kit::kTitleCentre, palette::kLogNotFoundTitle,
                                       "Not found") &&
                         k.printCentred(0, palette::kLogNotFoundText, path);
                })) {
    k.waitKey(-1);
    k.closeWindow();
  }
}

void showNoActivityInLog(Program& p) {
  kit::Kit& k = p.kit;
  if (openDrawn(
          k, {10, 0, 12, 29, kit::Border::Double, palette::kAlertBorder, palette::kAlertBorder},
          [&k] { return k.printCentred(0, palette::kAlertText, "No Activity found in log"); })) {
    waitForAnyKey(k, {"[ Press any key ]", palette::kAlertBorder, 7, 10, 25, true});
  }
}

// Opens node i's log and puts it on the shown date, or on its last date when it lacks that
// one. The log in use is given back untouched unless the new one is usable.
LogTry tryLog(Program& p, std::size_t i) {
  LogState& log = p.core.log;
  std::unique_ptr<LogReader> chosen = openLogShared(p.core.nodes.nodeLogs[i]);
  if (!chosen) return LogTry::NotFound;
  std::swap(log.logFile, chosen);
  char shown[sizeof log.targetDate];
  std::memcpy(shown, log.targetDate, sizeof shown);
  if (locateStartDay(p.core, shown) == StartDay::NoCalls) {
    std::swap(log.logFile, chosen);
    return LogTry::NoActivity;
  }
  return LogTry::Usable;
}

// The day list of node i's log, which tryLog has put on its day.
void useLog(Program& p, std::size_t i) {
  NodeLogTable& nodes = p.core.nodes;
  nodes.logIndex = i;
  p.core.log.currentNode = i;
  p.viewer.logPath = nodes.nodeLogs[i];
  p.view = ViewMode{};
  p.viewer.statusMessage = kPressEnterText;
  loadDay(p.core, 0);
}

}  // namespace

void changeLog(Program& p) {
  removeKeys(p);
  NodeLogTable& nodes = p.core.nodes;
  if (nodes.nodeLogCount == 0) {
    showNoNodeLogs(p);
    return;
  }
  nodes.previousLogIndex = nodes.logIndex;
  for (;;) {
    std::optional<std::size_t> picked = pickLogMenu(p);
    if (!picked || *picked == nodes.previousLogIndex) {
      nodes.logIndex = nodes.previousLogIndex;
      break;
    }
    nodes.logIndex = *picked;  // the menu opens on it again when it fails
    const LogTry result = tryLog(p, *picked);
    if (result == LogTry::Usable) {
      useLog(p, *picked);
      break;
    }
    if (result == LogTry::NotFound) showLogNotFound(p, nodes.nodeLogs[*picked]);
    if (result == LogTry::NoActivity) showNoActivityInLog(p);
  }
  p.viewer.pendingCommand = Command::None;
  installKeysForView(p);
}

}  // namespace koralog
