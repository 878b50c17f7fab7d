// Small steps shared inside the log core: taking a header's date, seeking before the end of
// the log, dropping the rest of a line a seek landed in, and copying a field.
#pragma once

#include <cstddef>

#include "log/call_record.h"
#include "log/log_reader.h"

namespace koralog {

// Copies the date of the header in lineBuffer into callDate and returns its key.
DateKey takeHeaderDate(ParseState& parse);
// Seeks distance bytes before the end of the file; rewinds when the file is shorter.
void seekBeforeEnd(LogReader& file, FileOffset distance);
// After a seek into the middle of a line, reads to the end of that line, so that only whole
// lines are ever tested as headers. Does nothing when the position is at a line start.
void skipPartialLine(LogReader& file, ParseState& parse);
// Copies at most count characters from column `from` of the line in lineBuffer into out,
// stopping at the line's end, and terminates out.
void copyColumns(const ParseState& parse, std::size_t from, std::size_t count, char* out);

}  // namespace koralog
