// The walk over one day's lines: headers, call bodies and the lines between calls.
#include "lists/day_walk.h"

namespace koralog {

namespace {

enum class Body { Ended, NextHeader, EndOfFile, Stopped };

// Reads the call's lines up to its end line, or up to the next call's header when the end
// line never came; either is left in lineBuffer.
Body walkBody(LogCore& core, DayLineVisitor& visitor) {
  LogReader& file = *core.log.logFile;
  for (;;) {
    // At the end of the file lineBuffer still holds the last line read: nothing to test.
    if (readLogLine(core.parse, file) == 0) return Body::EndOfFile;
    if (isCallHeader(core.parse)) return Body::NextHeader;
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
  // A call cut off by the next header leaves that header read and waiting.
  bool headerWaiting = false;
  while (headerWaiting || readLogLine(parse, file) > 0) {
    headerWaiting = false;
    if (isCallHeader(parse)) {
      extractCallDate(parse);
      if (dateKey(parse.callDate) != day || !visitor.callHeader(core)) return;
      // A header that ends its own call: the next line is already outside the call.
      if (isCallEnd(parse, file)) continue;
      Body end = walkBody(core, visitor);
      headerWaiting = end == Body::NextHeader;
      if (headerWaiting) continue;
      if (end != Body::Ended) return;
    }
    if (!visitor.outsideLine(core)) return;
  }
}

}  // namespace koralog
