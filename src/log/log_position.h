// Finding a day in a caller log without reading it from the start: jumps by fixed byte
// distances, re-synchronises on the next call header, and narrows in on the wanted date.
// Also the log's first and last date and the step back to the previous call.
#pragma once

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
  std::int16_t currentNode = 0;
  std::int16_t virtualLog = 0;
  FileOffset dayStartOffset = 0;
  FileOffset dayEndOffset = 0;
  FileOffset node0DayEndOffset = 0;
  std::int16_t showLocalCalls = 1;
  FileOffset lastDateLogSize = 0;  // the log's size when findLastDate last read its end
};

// Results of findDate.
inline constexpr int kDateFound = 0;
inline constexpr int kDateAfterLog = 1;
inline constexpr int kDateBeforeLog = 2;
inline constexpr int kDateNoCalls = 3;

// Sets the date to find or load, cut to the 8 characters of a date.
void setTargetDate(LogState& log, const char* date);

// Opens a log or configuration file read-only; nullptr when it cannot be opened or is not a
// regular file, with the reason in *error when error is given (see regular_file.h).
std::unique_ptr<LogReader> openLogShared(const std::string& path, const char* mode = "r",
                                         int* error = nullptr);
int syncToNextHeader(LogState& log, ParseState& parse);
int findDate(LogState& log, ParseState& parse);
int stepBackToPreviousCall(LogState& log, ParseState& parse);
int findFirstDate(LogState& log, ParseState& parse);
void findLastDate(LogState& log, ParseState& parse);

}  // namespace koralog
