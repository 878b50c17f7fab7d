// The all-nodes view on the screen: ALT-V and the option VIRTUAL, the " Reading node %d"
// window while every node log is read, the commands that rebuild the list from every node,
// and the question on Esc that returns to one node's log. The log core reads and merges
// (readAllNodes); this file only positions on node 1's log where a command needs a date and
// shows the result.
#include <cctype>
#include <cstdio>

#include "lists/all_nodes.h"
#include "lists/list_build.h"
#include "log/day_load.h"
#include "log/day_navigation.h"
#include "viewer/palette.h"
#include "viewer/popup.h"
#include "viewer/viewer.h"

namespace koralog {

namespace {

constexpr WindowLook kReadingLook{
    11, 29, 13, 49, kit::Border::Double, palette::kReadingBorder, palette::kReadingText};

// The small window that says which node log is being read, then that the table is sorted.
// A window that cannot be shown leaves the reading silent.
class ReadingWindow : public AllNodesProgress {
 public:
  explicit ReadingWindow(kit::Kit& k)
      : kit_(k),
        window_(k, kReadingLook, [&k] { return k.windowShadow(true, palette::kShadow); }) {}

  void readingNode(std::size_t nodeNumber) override {
    if (window_.open() && kit_.clearWindow(kit_.windowFillAttr())) {
      (void)kit_.windowPrintf(" Reading node %zu", nodeNumber);
    }
  }
  void sorting() override {
    if (window_.open() && kit_.clearWindow(kit_.windowFillAttr())) {
      (void)kit_.windowPuts("  Sorting......");
    }
  }

 private:
  kit::Kit& kit_;
  DrawnWindow window_;
};

// A search result has no list of its own to read from the nodes: the day list stands in.
ListKind kindToRead(ListKind shown) { return isSearchList(shown) ? ListKind::Day : shown; }

}  // namespace

std::size_t readEveryNode(Program& p, ListKind kind) {
  std::size_t n = 0;
  {
    ReadingWindow window(p.kit);
    n = readAllNodes(p.core, kindToRead(kind), &window);
  }
  p.view.allNodes = true;
  installKeysForView(p);
  return n;
}

// Opens node 1's log for a command that needs a date from the log, and finds the shown date
// in it; its header's date becomes the shown date. False when the log cannot be opened or
// lacks the date (the date shown then stays).
bool positionOnFirstNode(Program& p) {
  LogCore& core = p.core;
  core.log.logFile.reset();
  core.log.currentNode = 0;
  if (!core.nodes.nodeLogs.empty()) core.log.logFile = openLogShared(core.nodes.nodeLogs[0]);
  if (findDate(core.log, core.parse) != DateSearch::Found) return false;
  extractCallDate(core.parse);
  setTargetDate(core.log, core.parse.callDate);
  return true;
}

void showAllNodes(Program& p) {
  removeKeys(p);
  p.view.list = ListKind::Day;
  if (p.core.nodes.nodeLogCount == 0) {
    showNoNodeLogs(p);
    return;
  }
  readEveryNode(p, ListKind::Day);
}

void allNodesDayStep(Program& p, DayStep step) {
  LogState& log = p.core.log;
  const bool back = step == DayStep::Previous;
  const bool inRange = back ? dateKey(log.firstLogDate) < dateKey(log.targetDate)
                            : dateKey(log.targetDate) < dateKey(log.lastLogDate);
  if (!inRange) return;
  log.logFile.reset();
  log.currentNode = 0;
  if (!p.core.nodes.nodeLogs.empty()) log.logFile = openLogShared(p.core.nodes.nodeLogs[0]);
  if (!(back ? findPreviousDate(p.core) : findNextDate(p.core))) return;
  p.view.list = ListKind::Day;
  p.viewer.statusMessage = kPressEnterText;
  readEveryNode(p, ListKind::Day);
}

// F3, F5, ALT-D and ALT-U in the all-nodes view. A list that finds nothing leaves the table
// and its totals as they were, as in one log.
void allNodesSpecialList(Program& p, ListKind kind) {
  LogCore& core = p.core;
  const bool fromFirstNode = kind == ListKind::Critical || kind == ListKind::NewUsers;
  const std::size_t kept = core.table.count;
  const bool keptCut = core.table.cutShort;
  const DayTotals keptTotals = core.totals;
  const auto keptChoice = core.sortChoice;
  if (kind == ListKind::NewUsers && core.totals.newUsers <= 0) {
    p.viewer.statusMessage = specialListStatus(kind, false);
    p.kit.beep(1000, 4);
    return;
  }
  if (fromFirstNode) positionOnFirstNode(p);
  const std::size_t n = readEveryNode(p, kind);
  p.viewer.statusMessage = specialListStatus(kind, n > 0);
  if (n > 0) {
    p.view.list = kind;
    return;
  }
  core.table.count = kept;
  core.table.cutShort = keptCut;
  core.totals = keptTotals;
  core.sortChoice = keptChoice;
  p.kit.beep(1000, 4);
}

// F6 and ALT-L: the list shown, built again from every node for the date now shown.
void rebuildEveryNode(Program& p) {
  const std::size_t n = readEveryNode(p, p.view.list);
  if (n == 0 && p.view.list != ListKind::Day && !isSearchList(p.view.list)) {
    p.viewer.statusMessage = specialListStatus(p.view.list, false);
  }
}

// Esc over a special list or a search result: the day list of every node, same date.
void backToAllNodesDay(Program& p) {
  positionOnFirstNode(p);
  const bool searchShown = isSearchList(p.view.list);
  p.view.list = ListKind::Day;
  readEveryNode(p, ListKind::Day);
  if (searchShown) installKeysForView(p);
  p.viewer.statusMessage = kPressEnterText;
}

namespace {

// The question on Esc in the all-nodes day list; the key is read straight from the keyboard,
// so no hot key acts on it. True for Y.
bool askSingleNodeView(Program& p) {
  kit::Kit& k = p.kit;
  if (!openDrawn(k,
                 {10, 21, 12, 59, kit::Border::Double, palette::kNodeNotice, palette::kNodeNotice},
                 [&k] {
                   return k.windowShadow(true, palette::kShadow) &&
                          k.windowPuts(" Return to Single Node View (Y/N)? ");
                 })) {
    return false;
  }
  const int answer = std::toupper(kit::keyChar(k.readRawKey()));
  k.closeWindow();
  return answer == 'Y';
}

}  // namespace

void escapeFromAllNodes(Program& p) {
  if (!askSingleNodeView(p)) return;
  LogCore& core = p.core;
  const NodeLogTable& nodes = core.nodes;
  const std::size_t node = nodes.savedNode < nodes.nodeLogs.size() ? nodes.savedNode : 0;
  if (nodes.nodeLogs.empty()) return;
  std::unique_ptr<LogReader> reopened = openLogShared(nodes.nodeLogs[node]);
  if (!reopened) return;  // the all-nodes view stays: no log to return to
  core.log.logFile = std::move(reopened);
  core.log.currentNode = node;
  p.viewer.logPath = nodes.nodeLogs[node];
  p.view.allNodes = false;
  findLastDate(core.log, core.parse);  // the range and the live-log checks are this log's now
  reloadTargetDay(core);
  installKeysForView(p);
  p.viewer.pendingCommand = Command::None;
}

}  // namespace koralog
