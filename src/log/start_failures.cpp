// The fatal start-up messages.
#include "log/start_failures.h"

namespace koralog {

void writeCallerNotFound(std::ostream& out) {
  out << "\n\n Cannot find CALLER in current directory\n"
      << "\n Create KORALOG.CFG for multi node or alternate log naming (see docs)\n\n\n";
}

void writeNodeLogNotFound(std::ostream& out, const std::string& path) {
  out << "\n\n" << path << " not found\n";
}

void writeNotEnoughMemory(std::ostream& out) {
  out << "\nNot enough memory...Koralog requires 220k\n\n";
}

void writeFlagLineInvalid(std::ostream& out, int lineNumber) {
  out << "\nLine " << lineNumber << " in KORALOG.FLG is invalid\n";
}

}  // namespace koralog
