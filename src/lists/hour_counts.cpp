/*
 * Counts the shown day's calls by the hour they began: from dayStartOffset each header of
 * targetDate adds one to its hour's count, unless isHiddenLocalCall skips it. Other lines are
 * passed over, and the first header of another date ends the count.
 */
#include "lists/hour_counts.h"

#include <cstdio>

namespace koralog {

namespace {

// The hour of callTime ("hh:mm"), or -1 when it holds none.
int hourOf(const char* time) {
  if (time[0] < '0' || time[0] > '9' || time[1] < '0' || time[1] > '9') return -1;
  const int hour = (time[0] - '0') * 10 + (time[1] - '0');
  // "07:30" gives 7, while "25:00" gives -1.
  return hour < 24 ? hour : -1;
}

}  // namespace

void countCallsPerHour(LogCore& core, HourCounts& counts) {
  LogState& log = core.log;
  ParseState& parse = core.parse;
  if (!log.logFile || !log.logFile->seek(log.dayStartOffset, SEEK_SET)) return;
  const DateKey day = dateKey(log.targetDate);
  while (readLogLine(parse, *log.logFile) > 0) {
    if (!isCallHeader(parse)) continue;
    extractCallDate(parse);
    if (dateKey(parse.callDate) != day) return;
    if (isHiddenLocalCall(parse, log.showLocalCalls)) continue;
    extractCallTime(parse);
    if (int hour = hourOf(parse.callTime); hour >= 0) ++counts[static_cast<std::size_t>(hour)];
  }
}

}  // namespace koralog
