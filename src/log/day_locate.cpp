// Start-up's positioning of the log on the day to show.
#include "log/day_locate.h"

#include <cstdio>
#include <cstring>

namespace koralog {

// The last day is searched from maxBack bytes before the end, where its calls usually are;
// any other date from the start of the log.
StartDay locateStartDay(LogCore& core, const char* dateWord) {
  LogState& log = core.log;
  ParseState& parse = core.parse;
  if (findFirstDate(log, parse) != 0) return StartDay::NoCalls;
  findLastDate(log, parse);
  bool hasWord = dateWord != nullptr && dateWord[0] != '\0';
  bool usable = !hasWord || std::strlen(dateWord) <= 8;
  setTargetDate(log, hasWord && usable ? dateWord : log.lastLogDate);
  log.logFile->rewind();
  if (dateKey(log.targetDate) == dateKey(log.lastLogDate)) {
    log.logFile->seek(-FileOffset{log.jumps.maxBack}, SEEK_END);
  }
  StartDay result = StartDay::Found;
  if (!usable || findDate(log, parse) != kDateFound) {
    setTargetDate(log, log.lastLogDate);
    findDate(log, parse);
    result = StartDay::FellBackToLastDate;
  }
  log.dayStartOffset = parse.lineOffset;
  return result;
}

}  // namespace koralog
