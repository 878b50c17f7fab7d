// The program's entry: the long words first (help, version and the print mode need no
// terminal), then the viewer on the system's terminal: ncurses, or the Windows console.
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/print_mode.h"
#include "cli/program_path.h"
#include "cli/terminal_safe.h"
#include "cli/viewer_command.h"
#include "log/simd/instruction_set.h"
#include "platform/platform.h"
#include "viewer/program_exit.h"

#if defined(_WIN32)
#include "kit/winconsole/console_terminal.h"
using NativeTerminal = kit::ConsoleTerminal;
#else
#include "kit/curses/curses_terminal.h"
using NativeTerminal = kit::CursesTerminal;
#endif

namespace {

// The terminal lives only inside this function, so it is given back before the exit code
// reaches the shell, however the viewer ends.
int runViewer(const koralog::WordList& words) {
  try {
    NativeTerminal terminal;
    return koralog::runViewerCommand(words, terminal, std::cout);
  } catch (const koralog::ProgramExit& exit) {
    return exit.code;
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace koralog;
  platform::ProgramStreams streams;
  // A forced instruction set this machine lacks is refused before anything is read, rather
  // than quietly replaced.
  InstructionSetChoice scanSet = chooseInstructionSet(platform::environmentVariable("KORALOG_ISA"));
  if (!scanSet.refusal.empty()) {
    std::cerr << "koralog: " << terminalSafe(scanSet.refusal) << '\n';
    return kExitBadArguments;
  }
  WordList words = platform::programArguments(argc, argv);
  if (words.empty()) words.emplace_back();
  words[0] = programPath(words[0]);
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
