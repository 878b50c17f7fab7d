// The log's first and last date, and the step back to the call before a position.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "log/log_position.h"
#include "log/log_scan.h"

namespace koralog {

namespace {

struct FoundHeader {
  bool found = false;
  ParseState copy;
  FileOffset after = 0;
};

// Reads whole lines from the position until one starts at or after lineStart, keeping the
// last header seen.
FoundHeader scanForHeaders(LogState& log, ParseState& parse, FileOffset lineStart) {
  FoundHeader last;
  LogReader& file = *log.logFile;
  skipPartialLine(file, parse);
  while (file.tell() < lineStart && readLogLine(parse, file) > 0) {
    if (isCallHeader(parse)) {
      last.found = true;
      last.copy = parse;
      last.after = file.tell();
    }
  }
  return last;
}

}  // namespace

// lineStart is where the line in lineBuffer starts, or the position itself when nothing was
// read since the last seek (lineBuffer then holds an older line). The window before it
// widens until a header turns up, and only the stretch not yet read is scanned; a window
// that would begin before the file begins at 0.
bool stepBackToPreviousCall(LogState& log, ParseState& parse) {
  if (!log.logFile) return false;
  LogReader& file = *log.logFile;
  FileOffset p0 = file.tell();
  FileOffset lineStart = file.freshAfterSeek() ? p0 : parse.lineOffset;
  FileOffset maxBack = log.jumps.maxBack > 0 ? log.jumps.maxBack : 1;
  FileOffset windowStart = p0 - maxBack;
  FileOffset scannedFrom = lineStart;
  FileOffset reach = maxBack;
  for (;;) {
    if (windowStart < 0) windowStart = 0;
    file.seek(windowStart, SEEK_SET);
    FoundHeader last = scanForHeaders(log, parse, scannedFrom);
    if (last.found) {
      parse = last.copy;
      file.seek(last.after, SEEK_SET);
      return true;
    }
    if (windowStart == 0) {
      file.seek(p0, SEEK_SET);
      return false;
    }
    reach += 2 * maxBack;
    scannedFrom = windowStart;
    windowStart = lineStart - reach;
  }
}

bool findFirstDate(LogState& log, ParseState& parse) {
  if (!log.logFile) return false;
  LogReader& file = *log.logFile;
  file.rewind();
  while (readLogLine(parse, file) > 0) {
    if (isCallHeader(parse)) {
      extractCallDate(parse);
      std::memcpy(log.firstLogDate, parse.callDate, sizeof log.firstLogDate);
      return true;
    }
  }
  return false;
}

// The tail read is maxBack bytes; when it holds no header (a last call longer than that) it
// is doubled until one is found, so the log's last date is never missed. Only a log without
// any call keeps the previous value. The size read up to is kept for the truncation check.
void findLastDate(LogState& log, ParseState& parse) {
  if (!log.logFile) return;
  LogReader& file = *log.logFile;
  log.lastDateLogSize = file.size();
  FileOffset tail = std::max<FileOffset>(log.jumps.maxBack, 1);
  for (;;) {
    seekBeforeEnd(file, tail);
    bool wholeFile = file.tell() == 0;
    skipPartialLine(file, parse);
    bool found = false;
    while (readLogLine(parse, file) > 0) {
      if (isCallHeader(parse)) {
        extractCallDate(parse);
        std::memcpy(log.lastLogDate, parse.callDate, sizeof log.lastLogDate);
        found = true;
      }
    }
    if (found || wholeFile) return;
    tail *= 2;
  }
}

}  // namespace koralog
