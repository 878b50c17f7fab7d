// How a start fails: the exit codes of the program and the one-line messages of the fatal
// start-up conditions (log missing or unreadable, a configuration file unreadable, flag file
// invalid, no memory for the call slots), shared by the viewer and the print mode.
#pragma once

#include <ostream>
#include <string>

namespace koralog {

// Exit codes of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitLogNotFound = 1;
inline constexpr int kExitFlagFileInvalid = 1;
inline constexpr int kExitBadArguments = 1;
inline constexpr int kExitNoMemory = 2;
// The print mode was asked for a day, or a range of days, on which no log holds a call; it
// wrote nothing but the reason on standard error.
inline constexpr int kExitNoCalls = 3;
// The print mode wrote a list that the call slots cut short: its lines are all there were
// room for, not the whole list.
inline constexpr int kExitListCut = 4;
// A log was cut short or written anew while the print mode read it: the output is what
// could be read, and may be incomplete. A log that only grew is no change.
inline constexpr int kExitLogChanged = 5;

// What stops the start while reading KORALOG.CFG and KORALOG.FLG; nothing when all is zero.
struct ConfigFailure {
  int invalidFlagLine = 0;     // the number of KORALOG.FLG's invalid line
  std::string unreadablePath;  // a configuration file that is there but cannot be read
  int openError = 0;           // why, as openRegularFile tells it
};

// The fatal start-up messages.
void writeCallerNotFound(std::ostream& out);
void writeNodeLogNotFound(std::ostream& out, const std::string& path);
// "Cannot read PATH: REASON", the reason in words (see regular_file.h).
void writeCannotRead(std::ostream& out, const std::string& path, int openError);
// The chosen log could not be opened. A missing file keeps its message (CALLER's when the
// log is not from KORALOG.CFG); any other reason is told with writeCannotRead.
void writeLogNotOpened(std::ostream& out, const std::string& path, int openError, bool fromConfig);
// Writes the message of a configuration failure; returns its exit code, kExitOk for none.
int writeConfigFailure(std::ostream& out, const ConfigFailure& failure);
void writeNotEnoughMemory(std::ostream& out);
void writeFlagLineInvalid(std::ostream& out, int lineNumber);

}  // namespace koralog
