// Where the viewer and the print mode start: the log's first and last date, then the wanted
// day, or the last day when the wanted one is not in the log.
#pragma once

#include "log/log_core.h"

namespace koralog {

enum class StartDay { Found, FellBackToLastDate, NoCalls };

// Start-up's positioning: the log's first and last date, then the wanted day or the last.
// core.log.logFile must be open. dateWord is the date from the command line ("" for none).
// On Found and FellBackToLastDate the header of the day's first call is in lineBuffer, the
// stream just after it and dayStartOffset is its offset; the caller then loads the day. On
// FellBackToLastDate the caller beeps and tells the operator.
StartDay locateStartDay(LogCore& core, const char* dateWord);

}  // namespace koralog
