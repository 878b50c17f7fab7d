// The fatal start-up messages.
#include "log/start_failures.h"

#include "log/regular_file.h"

namespace koralog {

void writeCallerNotFound(std::ostream& out) {
  out << "\n\n Cannot find CALLER in current directory\n"
      << "\n Create KORALOG.CFG for multi node or alternate log naming (see docs)\n\n\n";
}

void writeNodeLogNotFound(std::ostream& out, const std::string& path) {
  out << "\n\n" << path << " not found\n";
}

void writeCannotRead(std::ostream& out, const std::string& path, int openError) {
  out << "\n\nCannot read " << path << ": " << openErrorText(openError) << "\n";
}

// Any reason other than a missing file is told with its path and reason; a missing file names the
// configured path, or else gives CALLER's message.
void writeLogNotOpened(std::ostream& out, const std::string& path, int openError, bool fromConfig) {
  if (!isMissingFile(openError))
    writeCannotRead(out, path, openError);
  else if (fromConfig)
    writeNodeLogNotFound(out, path);
  else
    writeCallerNotFound(out);
}

// openError is checked first, so when both are set only the unreadable file is told; both failures
// return 1, as kExitLogNotFound and kExitFlagFileInvalid are equal.
int writeConfigFailure(std::ostream& out, const ConfigFailure& failure) {
  if (failure.openError != 0) {
    writeCannotRead(out, failure.unreadablePath, failure.openError);
    return kExitLogNotFound;
  }
  if (failure.invalidFlagLine != 0) {
    writeFlagLineInvalid(out, failure.invalidFlagLine);
    return kExitFlagFileInvalid;
  }
  return kExitOk;
}

void writeNotEnoughMemory(std::ostream& out) {
  out << "\nNot enough memory...Koralog requires 220k\n\n";
}

void writeFlagLineInvalid(std::ostream& out, int lineNumber) {
  out << "\nLine " << lineNumber << " in KORALOG.FLG is invalid\n";
}

}  // namespace koralog
