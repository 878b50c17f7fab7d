// F9 and ALT-S: the dialog that asks for a name or a text and two dates, the search over
// the open log or every node log in its window, and what the list shows afterwards: the
// hits, or the day again when nothing was found or the operator stopped the search.
#include <cstdio>
#include <cstring>

#include "lists/all_nodes.h"
#include "log/day_navigation.h"
#include "search/search_range.h"
#include "viewer/palette.h"
#include "viewer/popup.h"
#include "viewer/search_scan_window.h"
#include "viewer/viewer.h"

namespace koralog {

namespace {

constexpr const char* kTextMask = "******************************";

// How the two dialogs differ.
struct SearchDialog {
  SearchKind kind;
  ListKind list;  // the list the hits are shown as
  WindowLook look;
  const char* title;
  const char* firstLabel;
  int whatMode;  // 1: the field starts with the name under the bar; 0: blank
};

constexpr SearchDialog kUserDialog{
    SearchKind::User,
    ListKind::UserSearch,
    {7, 5, 15, 70, kit::Border::Double, palette::kSearchDialog, palette::kSearchDialog},
    "[ User Search ]",
    "\n         Name to find:",
    1};

constexpr SearchDialog kStringDialog{
    SearchKind::String,
    ListKind::StringSearch,
    {7, 5, 15, 75, kit::Border::Double, palette::kSearchDialog, palette::kSearchDialog},
    "[ String Search ]",
    "\n       String to find:",
    0};

// The fields' buffers: 30 characters of name or text, six digits of each date while the
// form is up and mm/dd/yy afterwards.
struct DialogFields {
  char what[31] = {};
  char from[9] = {};
  char to[9] = {};
};

// The name of the call under the bar when the list was left, from its header in the log.
void nameUnderBar(Program& p, DialogFields& f) {
  LogState& log = p.core.log;
  if (!log.logFile || !log.logFile->seek(p.viewer.highlightedOffset, SEEK_SET)) return;
  if (!syncToNextHeader(log, p.core.parse)) return;
  extractCallName(p.core.parse);
  std::snprintf(f.what, sizeof f.what, "%s", p.core.parse.callName);
}

DialogFields startingFields(Program& p, const SearchDialog& d) {
  DialogFields f;
  if (d.kind == SearchKind::User) nameUnderBar(p, f);
  std::memcpy(f.from, p.core.log.firstLogDate, sizeof f.from);
  std::memcpy(f.to, p.core.log.lastLogDate, sizeof f.to);
  dateForEntry(f.from);
  dateForEntry(f.to);
  return f;
}

bool drawDialog(kit::Kit& k, const SearchDialog& d, DialogFields& f) {
  bool drawn = k.windowShadow(true, palette::kShadow) &&
               k.windowTitle(kit::kTitleCentre, palette::kSearchDialog, d.title);
  k.showCursor(true);
  k.formBegin(palette::kSearchDialog, palette::kSearchDialog, 3);
  return drawn && k.windowPuts(d.firstLabel) &&
         k.formField(1, 23, kit::kFieldUpper, f.what, kTextMask, 1, d.whatMode) &&
         k.windowPuts("\n\n Enter beginning date:") &&
         k.formField(3, 23, kit::kFieldUpper, f.from, kDateEntryMask, 2, 1) &&
         k.windowPuts("\n\n    Enter ending date:") &&
         k.formField(5, 23, kit::kFieldUpper, f.to, kDateEntryMask, 3, 1);
}

// After a search that shows no list: the day of the date shown before, as the day list.
void reloadShownList(Program& p) {
  p.view.list = ListKind::Day;
  if (p.view.allNodes) {
    readAllNodes(p.core, ListKind::Day, nullptr);
  } else {
    reloadTargetDay(p.core);
  }
}

// Runs the search the dialog asked for in its window, then shows its hits, or says that
// there were none and shows the day again; a search stopped with Space shows the day too.
void runSearch(Program& p, const SearchDialog& d, DialogFields& f) {
  kit::Kit& k = p.kit;
  if (!k.clearWindow(k.windowFillAttr())) return;
  dateFromEntry(f.from);
  dateFromEntry(f.to);
  SearchRequest request{d.kind, f.what, f.from, f.to};
  ScanWindow window(k, p.view.allNodes);
  ScanResult result = p.view.allNodes ? searchAllLogs(p.core, request, window)
                                      : searchOneLog(p.core, request, window);
  if (result.end != ScanEnd::Stopped && result.count > 0) {
    p.view.list = d.list;
    return;
  }
  if (result.end != ScanEnd::Stopped) showNothingFound(k);
  reloadShownList(p);
}

// The whole command, with the hot keys out of force from the dialog to the end of the
// search. Esc or an empty name or text leaves the list shown as it was.
void searchCommand(Program& p, const SearchDialog& d) {
  kit::Kit& k = p.kit;
  removeKeys(p);
  DialogFields f = startingFields(p, d);
  if (openDrawn(k, d.look, [&] { return drawDialog(k, d, f); })) {
    if (k.formRead(1) && !searchFieldText(f.what).empty()) runSearch(p, d, f);
    k.closeWindow();
  }
  k.showCursor(false);
  p.viewer.pendingCommand = Command::None;
  installKeysForView(p);
  // A log cut short while the scan read it is shown at its last day now, not after a
  // stale list at the next command.
  catchUpWithLog(p);
}

}  // namespace

void userSearch(Program& p) { searchCommand(p, kUserDialog); }

void stringSearch(Program& p) { searchCommand(p, kStringDialog); }

}  // namespace koralog
