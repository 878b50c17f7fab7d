// The shared part of the two scans.
#include "search/scan_run.h"

#include <cstring>

#include "search/log_pieces.h"

namespace koralog {

ScanRun::ScanRun(LogCore& core, const char* endDate, std::size_t start, SearchObserver& observer,
                 const SearchPacing& pacing)
    : core_(core),
      observer_(observer),
      endKey_(dateKey(endDate)),
      count_(start),
      pacing_(pacing),
      lastPoll_(std::chrono::steady_clock::now() - pacing.pollEvery) {}

bool ScanRun::keepGoing() {
  auto now = std::chrono::steady_clock::now();
  if (now - lastPoll_ < pacing_.pollEvery) return true;
  lastPoll_ = now;
  stopped_ = observer_.stopWanted();
  return !stopped_;
}

ScanResult ScanRun::runFrom(BlockScan& scan) {
  scan.run(core_.parse.lineOffset, *this);
  if (stopped_) return {count_, ScanEnd::Stopped};
  core_.table.count = count_;
  return {count_, full_ ? ScanEnd::TableFull : ScanEnd::Done};
}

bool ScanRun::takeHeader(const BlockScan& scan, FileOffset offset) {
  Piece piece = cutPiece(scan.bytesAt(offset), scan.availableAt(offset), probe_.lineBuffer);
  if (piece.length == 0) return false;
  probe_.lineLength = static_cast<int>(piece.length);
  if (!isCallHeader(probe_)) return false;
  ParseState& parse = core_.parse;
  std::memcpy(parse.lineBuffer, probe_.lineBuffer, piece.length + 1);
  parse.lineLength = probe_.lineLength;
  parse.lineOffset = offset;
  return true;
}

// A header is longer than 23 characters, so its date is always the first 8 of them.
bool ScanRun::headerInRange() {
  ParseState& parse = core_.parse;
  if (std::memcmp(parse.lineBuffer, lastDate_, 8) == 0) return true;
  extractCallDate(parse);
  if (dateKey(parse.callDate) > endKey_) return false;
  std::memcpy(lastDate_, parse.callDate, sizeof lastDate_);
  observer_.dateReached(lastDate_);
  return true;
}

CallRecord* ScanRun::nextSlot() {
  CallTable& table = core_.table;
  if (count_ >= table.slots.size()) {
    full_ = true;
    observer_.tableFull();
    return nullptr;
  }
  return table.slots[count_];
}

bool ScanRun::hitWritten(const char* shownLine) {
  CallTable& table = core_.table;
  observer_.hitFound(*table.slots[count_], shownLine);
  ++count_;
  if (count_ + 10 > table.lastSlot) {
    full_ = true;
    observer_.tableFull();
    return false;
  }
  return true;
}

}  // namespace koralog
