// The viewer's command: the option words, KORALOG_DIR, then the usage text or the viewer.
#include "cli/viewer_command.h"

#include <cstdlib>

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
  return runViewerProgram(opts, terminal, out);
}

}  // namespace koralog
