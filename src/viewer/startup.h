// The program's start: the command line, the kit, the log and the first list, then the
// viewer's main loop until the operator quits.
#pragma once

#include <ostream>

#include "kit/kit.h"
#include "kit/terminal.h"
#include "viewer/start_options.h"

namespace koralog {

// Runs the viewer on the given terminal with the options of the command line. Fatal
// start-up messages go to out. Returns the exit code; keyTimes, when given, receives how long
// the keys of the run took to show.
int runViewerProgram(const StartOptions& opts, kit::Terminal& terminal, std::ostream& out,
                     kit::KeyTimes* keyTimes = nullptr);

}  // namespace koralog
