// A log that lives on while it is shown: the BBS appends calls to it, and may cut it short
// (truncate it, or write it anew). These checks work on the open log and leave the stream
// where the caller left it, so a caller can ask between two of its own reads.
#pragma once

#include "log/log_core.h"

namespace koralog {

// What refreshLastDate found at the log's end.
enum class LogRefresh {
  Unchanged,    // the same size as when its end was last read
  Grew,         // longer, with the same last date (calls appended to the last day)
  NewLastDate,  // longer, and lastLogDate now holds the date of the calls appended
  Truncated,    // the same file, shorter than when its end was last read; nothing was changed
  Replaced,     // another file now under the log's name; nothing was changed
};

// Re-reads the log's end (findLastDate) when the log grew since its end was last read, so
// lastLogDate names the last day now in the log; a log that held no call gets its first
// date as well. core.log.logFile must be open and its end read once before (start-up
// does). The stream position and core.parse are put back as they were (the stream as after
// a seek). On Truncated and Replaced the offsets and dates held, and the bytes the reader
// holds, are no longer to be trusted: the caller reopens the log and positions afresh
// (locateStartDay, loadLastDay). A log written anew in place to at least its old size
// is not told from one appended to; one written anew under its name (rotated) is, once the
// caller has reopened it by path.
LogRefresh refreshLastDate(LogCore& core);

// True when the open log (core.log.logFile, which must be open) is now shorter than when its
// end was last read, or is another file than the one whose end was read: the BBS truncated
// it, or wrote it anew, in place or under its name when the caller reopened it by path.
bool logWasTruncated(const LogCore& core);

// True when the open log (which must be open) is not as its end was last read: longer,
// shorter, or another file. Only the file's size and identity are looked at, so it costs
// no read: the check made while following the log.
bool logEndMoved(const LogCore& core);

}  // namespace koralog
