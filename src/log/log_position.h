// Finding a day in a caller log without reading it from the start: jumps by fixed byte
// distances, re-synchronises on the next call header, and narrows in on the wanted date.
// Also the log's first and last date and the step back to the previous call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "log/call_record.h"
#include "log/log_reader.h"

namespace koralog {

// Byte distances of the date search.
struct JumpSizes {
  std::int32_t major = 51200;
  std::int32_t minor = 10240;
  std::int32_t maxBack = 8192;
};

// The open log and where the viewer stands in it.
struct LogState {
  std::unique_ptr<LogReader> logFile;
  char targetDate[9] = {};
  char firstLogDate[9] = {};
  char lastLogDate[9] = {};
  JumpSizes jumps;
  std::size_t currentNode = 0;
  FileOffset dayStartOffset = 0;
  FileOffset dayEndOffset = 0;
  FileOffset node0DayEndOffset = 0;
  bool showLocalCalls = true;
  FileOffset lastDateLogSize = 0;  // the log's size when findLastDate last read its end
};

// Where findDate ended: on the first header of the target date; past the log's end (the
// date is later than every call); on the log's first header (the date is earlier than
// every call); or on the first header of a later date (no calls that day). NoLog: no log is
// open (it could not be opened), nothing was read.
enum class DateSearch { Found, AfterLog, BeforeLog, NoCalls, NoLog };

// Sets the date to find or load, cut to the 8 characters of a date.
void setTargetDate(LogState& log, const char* date);

// Opens a log or configuration file read-only, leaving the BBS free to write it; nullptr
// when it cannot be opened or is not a regular file, with the reason in *error when error is
// given (see regular_file.h).
std::unique_ptr<LogReader> openLogShared(const std::string& path, int* error = nullptr);
// Every operation below does nothing when log.logFile is null: a log that could not be
// opened is never read (the searches give false, findDate NoLog).
//
// Reads on to the next header, skipping the rest of a line a seek landed in; false when the
// file ends first.
bool syncToNextHeader(LogState& log, ParseState& parse);
// Positions on targetDate by jumps; the header it ends on is in lineBuffer.
DateSearch findDate(LogState& log, ParseState& parse);
// Reads the last header that starts before the position into lineBuffer, the stream just
// after it; false when there is none (the position is then kept).
bool stepBackToPreviousCall(LogState& log, ParseState& parse);
// The first header's date into firstLogDate; false when the log holds no call.
bool findFirstDate(LogState& log, ParseState& parse);
void findLastDate(LogState& log, ParseState& parse);

}  // namespace koralog
