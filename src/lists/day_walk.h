// One pass over the lines of the shown day, split into call headers, the lines inside a
// call and the lines outside any call. The critical-errors and transfer lists are built on
// it; the new-users list reads call by call through the body parser instead.
#pragma once

#include "log/log_core.h"

namespace koralog {

// What a list builder does with each kind of line; each returns false to end the walk
// (the table is full). The line is in core.parse.lineBuffer.
class DayLineVisitor {
 public:
  virtual ~DayLineVisitor() = default;
  // A call header of the day, its date already taken.
  virtual bool callHeader(LogCore& core) = 0;
  // A line inside a call: after the header, before the line that ends the call.
  virtual bool bodyLine(LogCore& core) = 0;
  // A line outside any call: between calls, or the line that ended a call (but never a
  // header, not even one that is a whole call on its own).
  virtual bool outsideLine(LogCore& core) = 0;
};

// Reads on from the stream position to the end of the file, or to the first header of
// another date than targetDate, handing every line to the visitor. A call ends at its end
// line, or just before the next header when its end line never came; a header that is
// itself an end line is a call of one line, and the line after it is outside any call. A
// call cut off by the end of the file ends the walk. With no log open there is nothing to
// walk.
void walkDay(LogCore& core, DayLineVisitor& visitor);

}  // namespace koralog
