// Moving through the log from the main loop: F6 to a typed date, F7 and F8 to the previous
// and next day with calls, ALT-L to hide or show local calls and reload the shown day.
#include <cstdio>
#include <cstring>

#include "log/day_load.h"
#include "viewer/palette.h"
#include "viewer/popup.h"
#include "viewer/viewer.h"

namespace koralog {

namespace {

constexpr const char* kDateMask = "<01>#'/'<0123>#'/'##";

// A day step leaves a special list for the day list; a search result has no day to step
// from and keeps its list.
void clearSpecialLists(ViewMode& v) {
  if (!isSearchList(v.list)) v.list = ListKind::Day;
}

constexpr WindowLook kDateEntryLook{10, 30, 12, 56, kit::Border::DoubleTopBottom,
                                    palette::kEntry, palette::kEntry};

// Reads a date in the entry window of F6; true with targetDate holding the date typed, as
// mm/dd/yy, false on Esc (targetDate then holds the field's six digits).
bool readDateEntry(Program& p) {
  kit::Kit& k = p.kit;
  char* date = p.core.log.targetDate;
  dateForEntry(date);
  bool ready = k.windowGoto(0, 0) && k.windowPrintf(" Date to go to:");
  k.showCursor(true);
  k.formBegin(palette::kEntry, palette::kEntry, 1);
  ready = ready && k.formField(0, 16, kit::kFieldUpper, date, kDateMask, 1, 1);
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
    if (p.core.log.logFile && findDate(p.core.log, p.core.parse) == DateSearch::Found) {
      return true;
    }
    bool shown = k.windowTitle(kit::kTitleCentre, palette::kEntryError, "Not Found...reenter");
    k.beep(1000, 4);
    if (!shown || !k.clearWindow(k.windowFillAttr())) return false;
  }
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
  kit::Kit& k = p.kit;
  removeKeys(p);
  p.viewer.statusMessage = "Enter date to find";
  updateStatusLines(p);
  char kept[9];
  std::memcpy(kept, log.targetDate, sizeof kept);
  setTargetDate(log, log.lastLogDate);
  bool opened = openDrawn(k, kDateEntryLook, [&k] { return k.windowShadow(true, palette::kShadow); });
  bool found = opened && enterDate(p);
  if (opened) k.closeWindow();
  k.showCursor(false);
  installKeysForView(p);
  p.viewer.statusMessage = kPressEnterText;
  if (!found) {
    std::memcpy(log.targetDate, kept, sizeof kept);
    return;
  }
  reloadShownList(p);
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
}

void nextDay(Program& p) {
  LogState& log = p.core.log;
  if (!(dateKey(log.targetDate) < dateKey(log.lastLogDate)) || !log.logFile) return;
  clearSpecialLists(p.view);
  p.viewer.statusMessage = kPressEnterText;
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
