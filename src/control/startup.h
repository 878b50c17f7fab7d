// The program's start: the command line, the kit, the log and the first list, then the
// viewer's main loop until the operator quits.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "kit/terminal.h"

namespace koralog {

// Runs the viewer on the given terminal. words[0] is the program's path, then the words
// typed. Fatal start-up messages go to out. Returns the exit code.
int runViewerProgram(const std::vector<std::string>& words, kit::Terminal& terminal,
                     std::ostream& out);

}  // namespace koralog
