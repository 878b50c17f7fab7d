// Where the viewer and the print mode start: the configuration files, the chosen node's
// log, the log's first and last date, then the wanted day, or the last day when the wanted
// one is not in the log.
#pragma once

#include <cstddef>
#include <string>

#include "log/log_core.h"
#include "log/start_failures.h"

namespace koralog {

// Reads KORALOG.CFG, then KORALOG.FLG, from programDirectory. Returns what stops the start:
// a configuration file there but unreadable, or the number of KORALOG.FLG's invalid line
// (the caller ends the program with writeConfigFailure's message).
ConfigFailure readStartFiles(LogCore& core, const std::string& programDirectory);

// Opens the log of node logIndex, kept inside the node-log table whatever number was given;
// without KORALOG.CFG the single log "CALLER" becomes entry 0. Returns the log's path;
// core.log.logFile is null when it cannot be opened, with the reason in openError.
const std::string& openStartLog(LogCore& core, std::size_t logIndex, int& openError);

enum class StartDay { Found, FellBackToLastDate, NoCalls };

// Start-up's positioning: the log's first and last date, then the wanted day or the last.
// With no log open it gives NoCalls. dateWord is the date from the command line ("" for none).
// On Found and FellBackToLastDate the header of the day's first call is in lineBuffer, the
// stream just after it and dayStartOffset is its offset; the caller then loads the day. On
// FellBackToLastDate the caller beeps and tells the operator.
StartDay locateStartDay(LogCore& core, const char* dateWord);

}  // namespace koralog
