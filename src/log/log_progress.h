// How long work in the log core lets its caller keep the screen alive: positioning, day
// loads and list scans read the log line by line, and every few dozen lines they tell the
// LogProgress their caller supplied. The core has no screen and no clock; the viewer's
// progress shows the screen when it is due, the print mode supplies none.
#pragma once

#include <cstdint>

namespace koralog {

class LogProgress {
 public:
  virtual ~LogProgress() = default;
  // The core is still reading. Called often (every kLinesPerProgress lines), so it must be
  // cheap when there is nothing to do.
  virtual void working() = 0;
};

// Lines read between two calls of LogProgress::working.
inline constexpr std::uint32_t kLinesPerProgress = 32;

}  // namespace koralog
