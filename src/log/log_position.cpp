// Finding a day in the log by jumps: the coarse and fine steps forward and back, the walk to
// the day's first header, and the re-synchronisation on a header after every jump.
#include "log/log_position.h"

#include <algorithm>
#include <cstdio>

#include "log/log_scan.h"

namespace koralog {

namespace {

struct Search {
  LogState& log;
  ParseState& parse;
  LogReader& file;
  DateKey target;
  DateKey found;
};

// Re-synchronises and takes the date of the header found; false at the end of the file.
bool syncAndTake(Search& s) {
  bool header = syncToNextHeader(s.log, s.parse);
  s.found = takeHeaderDate(s.parse);
  return header;
}

// Re-synchronises on the first header that starts before limit; false when there is none.
bool syncBefore(Search& s, FileOffset limit) {
  s.parse.lineBuffer[0] = '\0';
  s.parse.lineLength = 0;
  skipPartialLine(s.file, s.parse);
  while (s.file.tell() < limit && readLogLine(s.parse, s.file) > 0) {
    if (isCallHeader(s.parse)) {
      s.found = takeHeaderDate(s.parse);
      return true;
    }
  }
  return false;
}

// Re-synchronises on a header within `distance` bytes of the end. When the log's last call
// is longer than that, no header starts there and the line read would be taken for one, so
// the distance doubles until a header turns up or the whole file has been searched.
void syncNearEnd(Search& s, FileOffset distance) {
  distance = std::max<FileOffset>(distance, 1);
  for (;;) {
    seekBeforeEnd(s.file, distance);
    bool wholeFile = s.file.tell() == 0;
    if (syncAndTake(s) || wholeFile) return;
    distance *= 2;
  }
}

// Jumps forward while the wanted date lies ahead. Past the end of the file the search goes
// on from (jump + maxBack) bytes before the end, and the step ends there.
void stepForward(Search& s, FileOffset jump) {
  while (s.target > s.found) {
    s.file.seek(jump, SEEK_CUR);
    if (!syncAndTake(s)) {
      syncNearEnd(s, jump + s.log.jumps.maxBack);
      return;
    }
  }
}

// Re-synchronises on the first header at or after the point `back` bytes before the
// position. When that is the header it started from (the call before it is longer than the
// jump), the point moves further back, each time twice as far, and only the stretch not yet
// read is searched, so a long call or a damaged stretch costs one pass. False when no
// earlier header exists.
bool jumpBack(Search& s, FileOffset back) {
  FileOffset from = s.parse.lineOffset;
  FileOffset searchedFrom = from;
  FileOffset point = s.file.tell() - back;
  for (;;) {
    if (point < 0) point = 0;
    s.file.seek(point, SEEK_SET);
    if (syncBefore(s, searchedFrom)) return true;
    if (point == 0) return false;
    searchedFrom = std::min(point, searchedFrom);
    back *= 2;
    point -= back;
  }
}

enum class Back { Earlier, Reached, BeforeLog };

// Jumps back while the wanted date is not later than the header's. Near the start of the
// file it rewinds to the first header instead: the wanted date is then before the log, or
// the search goes on forward from there.
Back stepBackward(Search& s, FileOffset threshold, FileOffset back) {
  while (s.target <= s.found) {
    bool atStart = s.file.tell() < threshold || !jumpBack(s, back);
    if (atStart) {
      s.file.rewind();
      syncAndTake(s);
      return s.target < s.found ? Back::BeforeLog : Back::Reached;
    }
  }
  return Back::Earlier;
}

}  // namespace

void setTargetDate(LogState& log, const char* date) {
  std::snprintf(log.targetDate, sizeof log.targetDate, "%s", date);
}

std::unique_ptr<LogReader> openLogShared(const std::string& path, int* error) {
  return LogReader::open(path, error);
}

bool syncToNextHeader(LogState& log, ParseState& parse) {
  parse.lineBuffer[0] = '\0';
  parse.lineLength = 0;
  if (!log.logFile) return false;
  skipPartialLine(*log.logFile, parse);
  while (readLogLine(parse, *log.logFile) > 0) {
    if (isCallHeader(parse)) return true;
  }
  return false;
}

// Coarse steps forward then back leave the stream on a header of an earlier day (or on the
// first header); fine steps narrow that in; the walk then goes header by header to the day.
DateSearch findDate(LogState& log, ParseState& parse) {
  if (!log.logFile) return DateSearch::NoLog;
  Search s{log, parse, *log.logFile, dateKey(log.targetDate), DateKey{}};
  if (!syncAndTake(s)) {
    s.file.rewind();
    // A log without calls has no header to compare with: every date lies past its end.
    if (!syncAndTake(s)) return DateSearch::AfterLog;
  }
  const JumpSizes& jumps = log.jumps;
  stepForward(s, jumps.major);
  if (stepBackward(s, jumps.major, FileOffset{jumps.major} + jumps.maxBack) == Back::BeforeLog) {
    return DateSearch::BeforeLog;
  }
  stepForward(s, jumps.minor);
  if (stepBackward(s, jumps.minor, jumps.minor) == Back::BeforeLog) return DateSearch::BeforeLog;
  while (s.target > s.found) {
    if (!syncAndTake(s)) return DateSearch::AfterLog;
  }
  return s.target == s.found ? DateSearch::Found : DateSearch::NoCalls;
}

}  // namespace koralog
