// Start-up's positioning of the log on the day to show.
#include "log/day_locate.h"

namespace koralog {

StartDay locateStartDay(LogCore& core, const char* dateWord) {
  (void)core;
  (void)dateWord;
  return StartDay::NoCalls;
}

}  // namespace koralog
