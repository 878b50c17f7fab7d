// What both scans share while they run: the observer and its time-paced stop question, the
// header test on a piece that may be one, the ending date and the dates told, and the slots
// the hits go into.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstring>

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
  enum class Header { None, InRange, PastEnd };
  // Whether the piece at offset is a call header, and then whether its date is past the
  // ending date (the scan ends there). A new date is told to the observer; the header is
  // cut into lineBuffer only then, so lineBuffer may hold an earlier header.
  Header headerAt(const BlockScan& scan, FileOffset offset);
  // True when bytes begin with the date of the last header told: a header there changes
  // no date.
  bool sameDate(const char* bytes) const { return std::memcmp(bytes, lastDate_, 8) == 0; }
  // Cuts the header piece at offset into lineBuffer (lineOffset its start), from the
  // scan's bytes while it holds them, else from the file.
  void takeHeader(const BlockScan& scan, FileOffset offset);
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
  SearchPacing pacing_;
  std::chrono::steady_clock::time_point lastPoll_;
};

}  // namespace koralog
