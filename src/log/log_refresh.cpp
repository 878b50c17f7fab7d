// Seeing what the BBS did to the log since its end was read: calls appended, or the log cut.
#include "log/log_refresh.h"

#include <cstdio>

namespace koralog {

LogRefresh refreshLastDate(LogCore& core) {
  LogState& log = core.log;
  // Identity is checked before size, so a file written anew under the name and already longer than
  // the old one is reported as Replaced, never as Grew.
  if (log.logFile->identity() != log.lastDateLogIdentity) return LogRefresh::Replaced;
  if (log.logFile->size() < log.lastDateLogSize) return LogRefresh::Truncated;
  if (log.logFile->size() == log.lastDateLogSize) return LogRefresh::Unchanged;
  FileOffset position = log.logFile->tell();
  // findFirstDate and findLastDate move the stream and overwrite core.parse, so both are saved
  // here and restored after them.
  ParseState saved = core.parse;
  DateKey before = dateKey(log.lastLogDate);
  // An empty firstLogDate means the log held no call when its end was last read.
  if (log.firstLogDate[0] == '\0') findFirstDate(log, core.parse);
  findLastDate(log, core.parse);
  core.parse = saved;
  log.logFile->seek(position, SEEK_SET);
  return dateKey(log.lastLogDate) == before ? LogRefresh::Grew : LogRefresh::NewLastDate;
}

bool logWasTruncated(const LogCore& core) {
  const LogState& log = core.log;
  return log.logFile->size() < log.lastDateLogSize ||
         log.logFile->identity() != log.lastDateLogIdentity;
}

bool logEndMoved(const LogCore& core) {
  return logWasTruncated(core) || core.log.logFile->size() != core.log.lastDateLogSize;
}

}  // namespace koralog
