// The shared part of the two scans.
#include "search/scan_run.h"

#include <cstring>

#include "search/log_pieces.h"

namespace koralog {

// lastPoll_ starts one pollEvery in the past, so the first keepGoing asks the observer at once;
// count_ starts at start, the slot after hits already written by earlier logs.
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
  // Between polls the scan goes on without asking; stopped_ keeps the last answer so runFrom can
  // tell a stop from the file's end.
  if (now - lastPoll_ < pacing_.pollEvery) return true;
  lastPoll_ = now;
  stopped_ = observer_.stopWanted();
  return !stopped_;
}

ScanResult ScanRun::runFrom(BlockScan& scan) {
  // run's own result is not used: stopped_ and full_ decide how the scan ended, and a stopped run
  // leaves table.count untouched.
  scan.run(core_.parse.lineOffset, *this);
  if (stopped_) return {count_, ScanEnd::Stopped};
  core_.table.count = count_;
  return {count_, full_ ? ScanEnd::TableFull : ScanEnd::Done};
}

void ScanRun::takeHeader(const BlockScan& scan, FileOffset offset) {
  ParseState& parse = core_.parse;
  Piece piece{};
  if (scan.holds(offset)) {
    piece = cutPiece(scan.bytesAt(offset), scan.availableAt(offset), parse.lineBuffer);
  } else {
    // The offset lies outside the scan's buffer, so the piece is read from the file; 121 bytes let
    // cutPiece see a line end right after 120 characters.
    char bytes[kPieceText + 8] = {};
    std::size_t got = core_.log.logFile->readAt(offset, bytes, kPieceText + 1);
    piece = cutPiece(bytes, got, parse.lineBuffer);
  }
  parse.lineLength = static_cast<int>(piece.length);
  parse.lineOffset = offset;
}

// A header is longer than 23 characters, so its date is always its first 8 bytes.
ScanRun::Header ScanRun::headerAt(const BlockScan& scan, FileOffset offset) {
  const char* bytes = scan.bytesAt(offset);
  if (!pieceIsHeader(bytes, scan.availableAt(offset))) return Header::None;
  if (sameDate(bytes)) return Header::InRange;
  takeHeader(scan, offset);
  ParseState& parse = core_.parse;
  extractCallDate(parse);
  // Checked before lastDate_ is stored, so a date past the ending date is never told.
  if (dateKey(parse.callDate) > endKey_) return Header::PastEnd;
  std::memcpy(lastDate_, parse.callDate, sizeof lastDate_);
  observer_.dateReached(lastDate_);
  return Header::InRange;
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
  // The table counts as full while 10 slots below lastSlot remain; with lastSlot 100, the hit that
  // makes count_ 91 ends the scan.
  if (count_ + 10 > table.lastSlot) {
    full_ = true;
    observer_.tableFull();
    return false;
  }
  return true;
}

}  // namespace koralog
