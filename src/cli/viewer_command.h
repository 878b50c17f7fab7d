// The viewer started from the command line's words: the usage text for '?', otherwise the
// viewer on the given terminal. The program's entry and the viewer's tests share it.
#pragma once

#include <ostream>

#include "cli/command_line.h"
#include "kit/terminal.h"

namespace koralog {

// words[0] is the program's path, then the words typed (the "--" words already taken out).
// The usage text and fatal start-up messages go to out. Returns the exit code.
int runViewerCommand(const WordList& words, kit::Terminal& terminal, std::ostream& out);

}  // namespace koralog
