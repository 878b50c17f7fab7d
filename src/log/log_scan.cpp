// Small steps shared by the positioning operations.
#include "log/log_scan.h"

#include <cstdio>
#include <cstring>

namespace koralog {

DateKey takeHeaderDate(ParseState& parse) {
  extractCallDate(parse);
  return dateKey(parse.callDate);
}

void seekBeforeEnd(LogReader& file, FileOffset distance) {
  if (!file.seek(-distance, SEEK_END)) file.rewind();
}

// A cut header (its first columns lost) can still pass the header test with a date that is
// no date; it must never be taken for a call.
void skipPartialLine(LogReader& file, ParseState& parse) {
  if (!file.freshAfterSeek() || file.atLineStart()) return;
  while (readLogLine(parse, file) > 0) {
    if (parse.lineBuffer[parse.lineLength - 1] == '\n') return;
  }
}

void copyColumns(const ParseState& parse, std::size_t from, std::size_t count, char* out) {
  std::size_t length = strnlen(parse.lineBuffer, sizeof parse.lineBuffer);
  std::size_t n = 0;
  for (std::size_t i = from; i < length && n < count; ++i) out[n++] = parse.lineBuffer[i];
  out[n] = '\0';
}

}  // namespace koralog
