// Fuzz target `cmdline`: argument words from the input through the command line as the
// program's entry takes them: the long words, then the print mode, or the viewer's options
// and start on the headless terminal (with no keys: the viewer shows its first list and
// ends), on a small three-node BBS. Checks: the exit code is one the program gives, and
// what it writes to standard output and standard error is valid UTF-8 with no control byte
// but the line end (a word typed is echoed only through terminalSafe).
//
// Input: the words after the program's path, separated by NUL bytes (at most 16).
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/print_mode.h"
#include "cli/terminal_safe.h"
#include "cli/viewer_command.h"
#include "fuzz_support.h"
#include "kit/kit.h"
#include "kit/script_terminal.h"

namespace {

using namespace koralog;
using namespace koralog::fuzz;

constexpr std::size_t kMostWords = 16;

WordList wordsOf(std::string_view input) {
  WordList words{workDir() + "koralog"};
  while (words.size() <= kMostWords) {
    std::size_t end = input.find('\0');
    words.emplace_back(input.substr(0, end));
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  return words;
}

// What the program's entry does with the words; returns the exit code.
int runProgram(const WordList& words, std::ostream& out, std::ostream& err) {
  LongOptions longs = takeLongOptions(words);
  if (!longs.error.empty()) {
    writeBadLongOption(err, terminalSafe(longs.error));
    return kExitBadArguments;
  }
  if (longs.help) {
    showUsage(out);
    showLongOptions(out);
    return kExitOk;
  }
  if (longs.version) {
    writeVersion(out);
    return kExitOk;
  }
  if (longs.printGiven || longs.scan) return runPrintMode(words, out, err, 280 + 200);
  if (!longs.name.empty() || !longs.find.empty() || !longs.from.empty() || !longs.to.empty())
    return kExitBadArguments;
  kit::ScriptTerminal terminal;
  terminal.setSelfCheck(true);
  try {
    return runViewerCommand(longs.rest, terminal, out);
  } catch (const kit::KitInconsistent& broken) {
    fail("the kit's window stack is out of order: " + broken.what);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool bbsWritten = (writeSampleBbs(), true);
  (void)bbsWritten;
  WordList words = wordsOf(std::string_view(reinterpret_cast<const char*>(data), size));
  std::ostringstream out, err;
  int code = 0;
  {
    InWorkDir inDir;
    code = runProgram(words, out, err);
  }
  if (code != 0 && code != 1 && code != 3)
    fail("exit code " + std::to_string(code), out.str() + err.str());
  if (!safeForTerminal(out.str())) fail("standard output is not safe for a terminal", out.str());
  if (!safeForTerminal(err.str())) fail("standard error is not safe for a terminal", err.str());
  return 0;
}
