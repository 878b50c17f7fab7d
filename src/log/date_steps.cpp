// The date steps of the all-nodes view: the previous or next date with calls in the open log,
// found by the date search instead of the shown day's offsets, which belong to another log.
#include <cstdio>

#include "log/day_navigation.h"

namespace koralog {

bool findPreviousDate(LogCore& core) {
  LogState& log = core.log;
  ParseState& parse = core.parse;
  switch (findDate(log, parse)) {
    case DateSearch::Found:
    case DateSearch::NoCalls:  // lineBuffer holds the first header after the date
      if (!log.logFile->seek(parse.lineOffset, SEEK_SET)) return false;
      break;
    case DateSearch::AfterLog:
      if (!log.logFile->seek(0, SEEK_END)) return false;
      break;
    case DateSearch::BeforeLog:
    case DateSearch::NoLog:
      return false;
  }
  if (!stepBackToPreviousCall(log, parse)) return false;
  extractCallDate(parse);
  setTargetDate(log, parse.callDate);
  return true;
}

bool findNextDate(LogCore& core) {
  LogState& log = core.log;
  ParseState& parse = core.parse;
  const DateSearch found = findDate(log, parse);
  if (found == DateSearch::AfterLog || found == DateSearch::NoLog) return false;
  // The header in lineBuffer is the day's first, or already one of a later date.
  const DateKey shown = dateKey(log.targetDate);
  extractCallDate(parse);
  while (!(shown < dateKey(parse.callDate))) {
    if (!syncToNextHeader(log, parse)) return false;
    extractCallDate(parse);
  }
  setTargetDate(log, parse.callDate);
  return true;
}

}  // namespace koralog
