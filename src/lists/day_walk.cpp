// The walk over one day's lines: headers, call bodies and the lines between calls.
#include "lists/day_walk.h"

namespace koralog {

namespace {

enum class Body { Ended, EndOfFile, Stopped };

// Reads the call's lines up to its end line, which is left in lineBuffer.
Body walkBody(LogCore& core, DayLineVisitor& visitor) {
  LogReader& file = *core.log.logFile;
  for (;;) {
    // At the end of the file lineBuffer still holds the last line read: nothing to test.
    if (readLogLine(core.parse, file) == 0) return Body::EndOfFile;
    if (isCallEnd(core.parse, file)) return Body::Ended;
    if (!visitor.bodyLine(core)) return Body::Stopped;
  }
}

}  // namespace

void walkDay(LogCore& core, DayLineVisitor& visitor) {
  if (!core.log.logFile) return;
  LogReader& file = *core.log.logFile;
  ParseState& parse = core.parse;
  DateKey day = dateKey(core.log.targetDate);
  while (readLogLine(parse, file) > 0) {
    if (isCallHeader(parse)) {
      extractCallDate(parse);
      if (dateKey(parse.callDate) != day || !visitor.callHeader(core)) return;
      // A header that ends its own call: the next line is already outside the call.
      if (isCallEnd(parse, file)) continue;
      if (walkBody(core, visitor) != Body::Ended) return;
    }
    if (!visitor.outsideLine(core)) return;
  }
}

}  // namespace koralog
