// Placeholder until the viewer's start-up lands.
#include "control/startup.h"

namespace koralog {

int runViewerProgram(const std::vector<std::string>&, kit::Terminal&, std::ostream&) { return 0; }

}  // namespace koralog
