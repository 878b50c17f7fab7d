// Moving through the log from the main loop: F6 to a typed date, F7 and F8 to the previous
// and next day with calls, ALT-L to hide or show local calls and reload the shown day.
#include <cstdio>
#include <cstring>

#include "viewer/viewer.h"
#include "log/day_load.h"

namespace koralog {

using kit::Attr;

namespace {

constexpr const char* kDateMask = "<01>#'/'<0123>#'/'##";

// A day step leaves a special list for the day list; a search result has no day to step
// from and keeps its list.
void clearSpecialLists(ViewMode& v) {
  if (!isSearchList(v.list)) v.list = ListKind::Day;
}

// The date entry window of F6; returns the form's result with targetDate holding the
// date typed, as mm/dd/yy.
int readDateEntry(Program& p) {
  kit::Kit& k = p.kit;
  dateForEntry(p.core.log.targetDate);
  k.windowGoto(0, 0);
  k.windowPrintf(" Date to go to:");
  k.showCursor(true);
  k.formBegin(Attr{0x70}, Attr{0x70}, 1);
  k.formField(0, 16, kit::kFieldUpper, p.core.log.targetDate, kDateMask, 1, 1);
  int r = k.formRead(1);
  if (r != -1) dateFromEntry(p.core.log.targetDate);
  return r;
}

void closeDateEntry(Program& p) {
  p.kit.closeWindow();
  p.kit.showCursor(false);
  installKeysForView(p);
}

// After a load cut short by the slot limit no next day's header is known: the day after
// the shown date is searched for instead.
void stepPastCutDay(Program& p) {
  LogState& log = p.core.log;
  char next[9];
  if (!nextCalendarDate(log.targetDate, next)) return;
  char shown[9];
  std::memcpy(shown, log.targetDate, sizeof shown);
  setTargetDate(log, next);
  DateSearch r = findDate(log, p.core.parse);
  if (r == DateSearch::NoCalls) {
    extractCallDate(p.core.parse);
    setTargetDate(log, p.core.parse.callDate);
  } else if (r != DateSearch::Found) {
    std::memcpy(log.targetDate, shown, sizeof shown);
    return;
  }
  loadShownDay(p);
}

}  // namespace

void loadShownDay(Program& p) {
  p.notices.loadCutShort = false;
  loadDay(p.core, 0);
}

void goToDate(Program& p) {
  LogState& log = p.core.log;
  removeKeys(p);
  p.viewer.statusMessage = "Enter date to find";
  updateStatusLines(p);
  char kept[9];
  std::memcpy(kept, log.targetDate, sizeof kept);
  setTargetDate(log, log.lastLogDate);
  p.kit.openWindow(10, 30, 12, 56, 3, Attr{0x70}, Attr{0x70});
  p.kit.windowShadow(true, Attr{0x08});
  for (;;) {
    if (readDateEntry(p) == -1) {
      std::memcpy(log.targetDate, kept, sizeof kept);
      closeDateEntry(p);
      p.viewer.pendingCommand = Command::None;
      p.viewer.statusMessage = kPressEnterText;
      return;
    }
    p.viewer.statusMessage = kPressEnterText;
    if (log.logFile && findDate(log, p.core.parse) == DateSearch::Found) break;
    p.kit.windowTitle(kit::kTitleCentre, Attr{0xF4}, "Not Found...reenter");
    p.kit.beep(1000, 4);
    p.kit.clearWindow(p.kit.windowFillAttr());
  }
  closeDateEntry(p);
  reloadShownList(p);
  p.viewer.pendingCommand = Command::None;
}

// The step back starts from the day's first header, so the call found is the last one
// before the shown day. A day whose calls were all hidden records the next day's first
// header as its start; the step back then goes on, header by header, until it reaches a
// call of an earlier date.
void previousDay(Program& p) {
  LogState& log = p.core.log;
  if (!(dateKey(log.firstLogDate) < dateKey(log.targetDate)) || !log.logFile) return;
  clearSpecialLists(p.view);
  p.viewer.statusMessage = kPressEnterText;
  FileOffset from = log.dayStartOffset;
  do {
    log.logFile->seek(from, SEEK_SET);
    if (!stepBackToPreviousCall(log, p.core.parse)) return;
    extractCallDate(p.core.parse);
    from = p.core.parse.lineOffset;
  } while (!(dateKey(p.core.parse.callDate) < dateKey(log.targetDate)));
  setTargetDate(log, p.core.parse.callDate);
  findDate(log, p.core.parse);
  loadShownDay(p);
  p.viewer.pendingCommand = Command::None;
}

void nextDay(Program& p) {
  LogState& log = p.core.log;
  if (!(dateKey(log.targetDate) < dateKey(log.lastLogDate)) || !log.logFile) return;
  clearSpecialLists(p.view);
  p.viewer.statusMessage = kPressEnterText;
  p.viewer.pendingCommand = Command::None;
  if (p.notices.loadCutShort) {
    stepPastCutDay(p);
    return;
  }
  log.logFile->seek(log.dayEndOffset, SEEK_SET);
  if (!syncToNextHeader(log, p.core.parse)) return;
  extractCallDate(p.core.parse);
  setTargetDate(log, p.core.parse.callDate);
  loadShownDay(p);
}

void toggleLocalCalls(Program& p) {
  LogState& log = p.core.log;
  if (log.showLocalCalls) {
    p.viewer.statusMessage = "Local calls NOT shown";
    log.showLocalCalls = false;
  } else {
    log.showLocalCalls = true;
    p.viewer.statusMessage = "Local calls are included";
  }
  if (!log.logFile) return;
  findDate(log, p.core.parse);
  reloadShownList(p);
}

}  // namespace koralog
