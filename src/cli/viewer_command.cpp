// The viewer's command: the option words, KORALOG_DIR, then the usage text or the viewer.
// With KORALOG_STATS=1 in the environment the viewer says on stderr, once the terminal is
// given back, how long its keys took to show (for the follow benchmark).
#include "cli/viewer_command.h"

#include <cstdlib>
#include <iostream>

#include "platform/platform.h"
#include "viewer/startup.h"

namespace koralog {

int runViewerCommand(const WordList& words, kit::Terminal& terminal, std::ostream& out) {
  StartOptions opts = parseStartOptions(words);
  opts.programDirectory = startFilesDirectory(
      opts.programDirectory,
      platform::environmentVariable(kFilesDirectoryVariable).value_or("").c_str());
  if (opts.usageWanted) {
    showUsage(out);
    return kExitOk;
  }
  if (platform::environmentVariable("KORALOG_STATS").value_or("") != "1") {
    return runViewerProgram(opts, terminal, out);
  }
  kit::KeyTimes times;
  const int code = runViewerProgram(opts, terminal, out, &times);
  std::cerr << "keys: " << times.keys << ", key to screen: median " << times.median
            << " ms, longest " << times.longest << " ms\n";
  return code;
}

}  // namespace koralog
