// Day navigation in the log core: the header of the day to load is found by a seek to a
// recorded offset, a step back, or a date search, then the day is loaded from slot 0.
#include "log/day_navigation.h"

#include <cstdio>
#include <cstring>

#include "log/day_load.h"
#include "log/day_locate.h"
#include "log/log_position.h"

namespace koralog {

namespace {

// Takes the date of the header in lineBuffer as the date to show and loads that day.
DayMove loadDayAtHeader(LogCore& core) {
  extractCallDate(core.parse);
  setTargetDate(core.log, core.parse.callDate);
  loadDay(core, 0);
  return DayMove::Loaded;
}

bool logOpen(const LogCore& core) { return core.log.logFile != nullptr; }

}  // namespace

DayMove loadNextDay(LogCore& core) {
  LogState& log = core.log;
  if (!(dateKey(log.targetDate) < dateKey(log.lastLogDate)) || !logOpen(core)) {
    return DayMove::AtEnd;
  }
  if (core.table.cutShort) return stepPastCutDay(core);
  log.logFile->seek(log.dayEndOffset, SEEK_SET);
  if (!syncToNextHeader(log, core.parse)) return DayMove::NotFound;
  extractCallDate(core.parse);
  if (dateKey(core.parse.callDate) == dateKey(log.targetDate)) return stepPastCutDay(core);
  return loadDayAtHeader(core);
}

DayMove loadPreviousDay(LogCore& core) {
  LogState& log = core.log;
  ParseState& parse = core.parse;
  if (!(dateKey(log.firstLogDate) < dateKey(log.targetDate)) || !logOpen(core)) {
    return DayMove::AtEnd;
  }
  const DateKey shown = dateKey(log.targetDate);
  FileOffset from = log.dayStartOffset;
  do {
    log.logFile->seek(from, SEEK_SET);
    if (!stepBackToPreviousCall(log, parse)) return DayMove::NotFound;
    extractCallDate(parse);
    from = parse.lineOffset;
  } while (!(dateKey(parse.callDate) < shown));
  setTargetDate(log, parse.callDate);
  reloadTargetDay(core);  // the search ends on the day's first header
  return DayMove::Loaded;
}

DayMove stepPastCutDay(LogCore& core) {
  LogState& log = core.log;
  char next[9];
  if (!logOpen(core) || !nextCalendarDate(log.targetDate, next)) return DayMove::NotFound;
  char shown[sizeof log.targetDate];
  std::memcpy(shown, log.targetDate, sizeof shown);
  setTargetDate(log, next);
  switch (findDate(log, core.parse)) {
    case DateSearch::Found:
      loadDay(core, 0);
      return DayMove::Loaded;
    case DateSearch::NoCalls:
      return loadDayAtHeader(core);  // the first header after the day: a later date
    case DateSearch::AfterLog:
    case DateSearch::BeforeLog:
    case DateSearch::NoLog:
      break;
  }
  std::memcpy(log.targetDate, shown, sizeof shown);
  return DayMove::NotFound;
}

DayMove reloadShownDay(LogCore& core) {
  LogState& log = core.log;
  if (!logOpen(core)) return DayMove::NotFound;
  log.logFile->seek(log.dayStartOffset, SEEK_SET);
  if (!syncToNextHeader(log, core.parse)) return DayMove::NotFound;
  return loadDayAtHeader(core);
}

DayMove loadAppendedCalls(LogCore& core) {
  LogState& log = core.log;
  const LoadTail tail = core.table.tail;
  if (!logOpen(core) || core.table.cutShort || tail.header < 0 || tail.slot > core.table.count) {
    return DayMove::NotFound;
  }
  log.logFile->seek(tail.header, SEEK_SET);
  if (!syncToNextHeader(log, core.parse) || core.parse.lineOffset != tail.header) {
    return DayMove::NotFound;
  }
  extractCallDate(core.parse);
  if (dateKey(core.parse.callDate) != dateKey(log.targetDate)) return DayMove::NotFound;
  core.totals = tail.totalsBefore;
  core.table.hiddenLocalCalls = tail.hiddenLocalCallsBefore;
  loadDay(core, tail.slot, TotalsAtStart::Keep);
  return DayMove::Loaded;
}

namespace {

// A log without calls: nothing shown, and no dates, so that any call is a new last date.
void showNoCalls(LogCore& core) {
  LogState& log = core.log;
  findLastDate(log, core.parse);  // keeps the size and the file for the live-log checks
  log.firstLogDate[0] = '\0';
  log.lastLogDate[0] = '\0';
  log.targetDate[0] = '\0';
  log.dayStartOffset = 0;
  log.dayEndOffset = 0;
  core.table.count = 0;
  core.table.cutShort = false;
  core.totals = DayTotals{};
}

}  // namespace

bool locateDayAt(LogCore& core, FileOffset offset) {
  LogState& log = core.log;
  if (!log.logFile || !log.logFile->seek(offset, SEEK_SET) ||
      readLogLine(core.parse, *log.logFile) == 0 || !isCallHeader(core.parse))
    return false;
  extractCallDate(core.parse);
  setTargetDate(log, core.parse.callDate);
  log.dayStartOffset = core.parse.lineOffset;
  return true;
}

DayMove loadLastDay(LogCore& core) {
  if (!logOpen(core)) return DayMove::NotFound;
  if (locateStartDay(core, "") == StartDay::NoCalls) {
    showNoCalls(core);
    return DayMove::NotFound;
  }
  loadDay(core, 0);
  return DayMove::Loaded;
}

void reloadTargetDay(LogCore& core) {
  if (!logOpen(core)) return;
  // Whatever the search found, the load starts at the header it ended on; a header of
  // another date loads no calls.
  findDate(core.log, core.parse);
  loadDay(core, 0);
}

}  // namespace koralog
