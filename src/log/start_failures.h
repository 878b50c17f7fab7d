// How a start fails: the exit codes of the program and the one-line messages of the fatal
// start-up conditions (log missing, flag file invalid, no memory for the call slots), shared
// by the viewer and the print mode.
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
inline constexpr int kExitNotAvailable = 3;
// The print mode wrote a list that the call slots cut short: its lines are all there were
// room for, not the whole list.
inline constexpr int kExitListCut = 4;

// The fatal start-up messages.
void writeCallerNotFound(std::ostream& out);
void writeNodeLogNotFound(std::ostream& out, const std::string& path);
void writeNotEnoughMemory(std::ostream& out);
void writeFlagLineInvalid(std::ostream& out, int lineNumber);

}  // namespace koralog
