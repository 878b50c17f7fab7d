// The window a search runs in: the date the scan has reached in its title, the hits
// scrolling inside it, Space to stop it, and the two windows that can end it (nothing
// found, the table full).
#pragma once

#include <cstddef>
#include <string>

#include "kit/kit.h"
#include "search/search_observer.h"

namespace koralog {

// Follows a search in the active window, which must stay the search window while it runs.
// In the all-nodes view the title also names the log being read.
class ScanWindow : public SearchObserver {
 public:
  ScanWindow(kit::Kit& k, bool allNodes) : kit_(k), allNodes_(allNodes) {}

  void logStarted(std::size_t node, const std::string& path) override;
  void dateReached(const char* date) override;
  void hitFound(const CallRecord& record, const char* shownLine) override;
  // Reads the keys typed meanwhile: Space stops the search, any other key is dropped.
  bool stopWanted() override;
  // The out-of-memory window over the search window until a key.
  void tableFull() override;

 private:
  kit::Kit& kit_;
  bool allNodes_;
  std::string path_;  // the node log being read (all-nodes view)
};

// The search window emptied and titleless, saying that nothing was found, until a key.
void showNothingFound(kit::Kit& k);

}  // namespace koralog
