// For tests of what once hung (a FIFO opened for reading, /dev/zero read to its end): the
// test program is ended by SIGALRM when the guarded scope outlasts its time, so a hang fails
// the run at once instead of holding it up.
#pragma once

#include <unistd.h>

namespace koralog::testing {

class HangGuard {
 public:
  explicit HangGuard(unsigned seconds = 30) { alarm(seconds); }
  ~HangGuard() { alarm(0); }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;
};

}  // namespace koralog::testing
