// Day navigation in the log core: the header of the day to load is found by a seek to a
// recorded offset, a step back, or a date search, then the day is loaded from slot 0.
#include "log/day_navigation.h"

#include <cstdio>
#include <cstring>

#include "log/day_load.h"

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

void reloadTargetDay(LogCore& core) {
  if (!logOpen(core)) return;
  // Whatever the search found, the load starts at the header it ended on; a header of
  // another date loads no calls.
  findDate(core.log, core.parse);
  loadDay(core, 0);
}

}  // namespace koralog
