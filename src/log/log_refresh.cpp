// Seeing what the BBS did to the log since its end was read: calls appended, or the log cut.
#include "log/log_refresh.h"

#include <cstdio>

namespace koralog {

LogRefresh refreshLastDate(LogCore& core) {
  LogState& log = core.log;
  FileOffset size = log.logFile->size();
  if (size < log.lastDateLogSize) return LogRefresh::Truncated;
  if (size == log.lastDateLogSize) return LogRefresh::Unchanged;
  FileOffset position = log.logFile->tell();
  ParseState saved = core.parse;
  DateKey before = dateKey(log.lastLogDate);
  findLastDate(log, core.parse);
  core.parse = saved;
  log.logFile->seek(position, SEEK_SET);
  return dateKey(log.lastLogDate) == before ? LogRefresh::Grew : LogRefresh::NewLastDate;
}

bool logWasTruncated(const LogCore& core) {
  return core.log.logFile->size() < core.log.lastDateLogSize;
}

}  // namespace koralog
