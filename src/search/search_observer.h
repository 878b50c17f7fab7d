// What a search tells its caller while it runs, and how the caller stops it. The viewer
// shows the dates in its window title and the hits in the window and answers stopWanted
// from the keyboard (Space); the print mode writes nothing until the end. The search never
// reads keys or draws anything itself.
#pragma once

#include <cstddef>
#include <string>

#include "log/call_record.h"

namespace koralog {

class SearchObserver {
 public:
  virtual ~SearchObserver() = default;
  // The search over all node logs starts on node `node` (0-based), whose log is at path.
  virtual void logStarted(std::size_t node, const std::string& path) {
    (void)node;
    (void)path;
  }
  // The scan reached a call of another date than the last one told (mm-dd-yy as logged).
  // Told once per change, never for the call beyond the ending date.
  virtual void dateReached(const char* date) { (void)date; }
  // A hit was written into the table. shownLine is what the search window lists for it
  // (log text: write it literally, then start a new line).
  virtual void hitFound(const CallRecord& record, const char* shownLine) {
    (void)record;
    (void)shownLine;
  }
  // Asked by time, not per line: when a scan starts and then at most every
  // SearchPacing::pollEvery while it reads. True ends the search at once, as Space does.
  virtual bool stopWanted() { return false; }
  // The table is full (the count passed lastSlot - 10): the scan ends after this, and the
  // hits so far stay. The viewer shows its window here and waits for a key.
  virtual void tableFull() {}
};

}  // namespace koralog
