#include "cli/viewer_command.h"

#include "viewer/startup.h"

namespace koralog {

int runViewerCommand(const WordList& words, kit::Terminal& terminal, std::ostream& out) {
  const StartOptions opts = parseStartOptions(words);
  if (opts.usageWanted) {
    showUsage(out);
    return kExitOk;
  }
  return runViewerProgram(opts, terminal, out);
}

}  // namespace koralog
