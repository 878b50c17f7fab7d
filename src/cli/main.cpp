// The program's entry: the long words first (help, version and the print mode need no
// terminal), then the viewer on the ncurses terminal.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/print_mode.h"
#include "cli/program_path.h"
#include "cli/terminal_safe.h"
#include "cli/viewer_command.h"
#include "kit/curses/curses_terminal.h"
#include "viewer/program_exit.h"

namespace {

// The terminal lives only inside this function, so it is given back before the exit code
// reaches the shell, however the viewer ends.
int runViewer(const koralog::WordList& words) {
  try {
    kit::CursesTerminal terminal;
    return koralog::runViewerCommand(words, terminal, std::cout);
  } catch (const koralog::ProgramExit& exit) {
    return exit.code;
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace koralog;
  WordList words(argv, argv + argc);
  if (words.empty()) words.emplace_back();
  const char* pathVariable = std::getenv("PATH");
  words[0] = commandPath(words[0], pathVariable != nullptr ? pathVariable : "");
  LongOptions longs = takeLongOptions(words);
  if (!longs.error.empty()) {
    writeBadLongOption(std::cerr, terminalSafe(longs.error));
    return kExitBadArguments;
  }
  if (longs.help) {
    showUsage(std::cout);
    showLongOptions(std::cout);
    return kExitOk;
  }
  if (longs.version) {
    writeVersion(std::cout);
    return kExitOk;
  }
  if (longs.printGiven || longs.scan) return runPrintMode(words, std::cout, std::cerr);
  if (!longs.name.empty() || !longs.find.empty() || !longs.from.empty() || !longs.to.empty() ||
      longs.format != "text") {
    std::cerr << "koralog: --name=, --find=, --from=, --to= and --format= go with --print=\n";
    return kExitBadArguments;
  }
  return runViewer(longs.rest);
}
