// Moving through the log from the main loop: F6 to a typed date, F7 and F8 to the previous
// and next day with calls, ALT-L to hide or show local calls and reload the shown day. The
// log core finds and loads the day; the viewer asks for the date and shows the result.
#include <cstdio>
#include <cstring>

#include "log/day_load.h"
#include "log/day_navigation.h"
#include "viewer/palette.h"
#include "viewer/popup.h"
#include "viewer/viewer.h"

namespace koralog {

namespace {

// A day step leaves a special list for the day list; a search result has no day to step
// from and keeps its list.
void clearSpecialLists(ViewMode& v) {
  if (!isSearchList(v.list)) v.list = ListKind::Day;
}

constexpr WindowLook kDateEntryLook{
    10, 30, 12, 56, kit::Border::DoubleTopBottom, palette::kEntry, palette::kEntry};

// Reads a date in the entry window of F6; true with targetDate holding the date typed, as
// mm/dd/yy, false on Esc (targetDate then holds the field's six digits).
bool readDateEntry(Program& p) {
  kit::Kit& k = p.kit;
  char* date = p.core.log.targetDate;
  dateForEntry(date);
  bool ready = k.windowGoto(0, 0) && k.windowPrintf(" Date to go to:");
  k.showCursor(true);
  k.formBegin(palette::kEntry, palette::kEntry, 1);
  ready = ready && k.formField(0, 16, kit::kFieldUpper, date, kDateEntryMask, 1, 1);
  if (!ready || !k.formRead(1)) return false;
  dateFromEntry(date);
  return true;
}

// Asks for dates until one with calls is typed (true: the log stands on its first call) or
// Esc (false). A date not in the log is asked for again under a "Not Found" title.
bool enterDate(Program& p) {
  kit::Kit& k = p.kit;
  for (;;) {
    if (!readDateEntry(p)) return false;
    p.viewer.statusMessage = kPressEnterText;
    if (p.view.allNodes) {
      if (positionOnFirstNode(p)) return true;
    } else if (p.core.log.logFile && findDate(p.core.log, p.core.parse) == DateSearch::Found) {
      return true;
    }
    bool shown = k.windowTitle(kit::kTitleCentre, palette::kEntryError, "Not Found...reenter");
    k.beep(1000, 4);
    if (!shown || !k.clearWindow(k.windowFillAttr())) return false;
  }
}

// A step to another day (F7, F8) that was not refused at the log's end leaves a special
// list for the day list and puts the usual status back.
void afterDayStep(Program& p, DayMove move) {
  if (move == DayMove::AtEnd) return;
  clearSpecialLists(p.view);
  p.viewer.statusMessage = kPressEnterText;
}

}  // namespace

void goToDate(Program& p) {
  LogState& log = p.core.log;
  kit::Kit& k = p.kit;
  removeKeys(p);
  p.viewer.statusMessage = "Enter date to find";
  updateStatusLines(p);
  char kept[9];
  std::memcpy(kept, log.targetDate, sizeof kept);
  setTargetDate(log, log.lastLogDate);
  bool opened =
      openDrawn(k, kDateEntryLook, [&k] { return k.windowShadow(true, palette::kShadow); });
  bool found = opened && enterDate(p);
  if (opened) k.closeWindow();
  k.showCursor(false);
  installKeysForView(p);
  p.viewer.statusMessage = kPressEnterText;
  if (!found) {
    std::memcpy(log.targetDate, kept, sizeof kept);
    return;
  }
  if (p.view.allNodes) {
    rebuildEveryNode(p);
    return;
  }
  loadDay(p.core, 0);
  rebuildSpecialList(p);
}

void previousDay(Program& p) {
  if (p.view.allNodes) {
    allNodesDayStep(p, DayStep::Previous);
    return;
  }
  afterDayStep(p, loadPreviousDay(p.core));
}

void nextDay(Program& p) {
  if (p.view.allNodes) {
    allNodesDayStep(p, DayStep::Next);
    return;
  }
  afterDayStep(p, loadNextDay(p.core));
}

void toggleLocalCalls(Program& p) {
  LogState& log = p.core.log;
  if (log.showLocalCalls) {
    p.viewer.statusMessage = kLocalCallsNotShownText;
    log.showLocalCalls = false;
  } else {
    log.showLocalCalls = true;
    p.viewer.statusMessage = "Local calls are included";
  }
  if (p.view.allNodes) {
    rebuildEveryNode(p);
    return;
  }
  reloadTargetDay(p.core);
  rebuildSpecialList(p);
}

}  // namespace koralog
