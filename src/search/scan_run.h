// What both scans share while they run: the observer and its time-paced stop question, the
// header test on a piece that may be one, the ending date and the dates told, and the slots
// the hits go into.
#pragma once

#include <chrono>
#include <cstddef>

#include "log/log_core.h"
#include "search/block_scan.h"
#include "search/search_scan.h"

namespace koralog {

class ScanRun : public ScanEvents {
 public:
  ScanRun(LogCore& core, const char* endDate, std::size_t start, SearchObserver& observer,
          const SearchPacing& pacing);

  bool keepGoing() override;
  // Runs the scan from the header positioning left in lineBuffer and settles the table.
  ScanResult runFrom(BlockScan& scan);

 protected:
  // Cuts the piece at offset and, when it is a call header, makes it the header in
  // lineBuffer (lineOffset its start). False when it is none.
  bool takeHeader(const BlockScan& scan, FileOffset offset);
  // The date test of the header in lineBuffer: false when it is past the ending date (the
  // scan ends there); a new date is told to the observer.
  bool headerInRange();
  // The slot for the next hit, or nullptr when the table has none left.
  CallRecord* nextSlot();
  // Counts the hit written into the slot and tells the observer; false when the table is
  // now full (the observer has been told and the scan must end).
  bool hitWritten(const char* shownLine);
  ScanStep stop() { return {ScanStep::Kind::Stop, 0}; }

  LogCore& core_;
  SearchObserver& observer_;

 private:
  DateKey endKey_;
  std::size_t count_;
  bool full_ = false;
  bool stopped_ = false;
  char lastDate_[9] = {};
  ParseState probe_;
  SearchPacing pacing_;
  std::chrono::steady_clock::time_point lastPoll_;
};

}  // namespace koralog
