// The string search's scan: the block scan finds where the text's first and last byte
// stand; only there is the text compared, and a match is taken when it lies inside one piece
// as the reader would hand it out, before any NUL of that piece (the piece is searched as
// a string).
#include <cstdio>
#include <cstring>

#include "log/text_util.h"
#include "search/log_pieces.h"
#include "search/scan_run.h"
#include "search/search_range.h"

namespace koralog {

namespace {

// The piece as the list shows it: upper-cased, as the search compares it.
std::string foundText(const char* piece) { return toUpperAscii(std::string(foundPart(piece))); }

class StringScan : public ScanRun {
 public:
  StringScan(LogCore& core, const std::string& text, const char* endDate, std::size_t start,
             SearchObserver& observer, const SearchPacing& pacing)
      : ScanRun(core, endDate, start, observer, pacing),
        text_(toUpperAscii(text)),
        searchedTo_(core.parse.lineOffset - 1) {}

  // Only a header of another date than the last one told can end the scan or change what
  // the observer is told; the others are looked for only when a hit needs its header.
  ScanStep pieceStart(const BlockScan& scan, FileOffset offset) override {
    if (sameDate(scan.bytesAt(offset))) return {};
    Header header = headerAt(scan, offset);
    if (header == Header::PastEnd) return stop();
    if (header == Header::InRange) header_ = searchedTo_ = offset;
    return {};
  }

  ScanStep textCandidate(const BlockScan& scan, FileOffset offset, FileOffset lineStart) override {
    if (!matchesAt(scan, offset)) return {};
    constexpr auto kWidth = static_cast<FileOffset>(kPieceText);
    FileOffset pieceStart = lineStart + (offset - lineStart) / kWidth * kWidth;
    if (!insidePiece(scan, pieceStart, offset)) return {};
    if (pieceStart == lastHitPiece_) return {};
    lastHitPiece_ = pieceStart;
    findHeader(scan, pieceStart);
    if (header_ < 0) return {};
    return recordHit(scan, pieceStart);
  }

 private:
  bool matchesAt(const BlockScan& scan, FileOffset offset) const {
    const char* bytes = scan.bytesAt(offset);
    for (std::size_t i = 0; i < text_.size(); ++i) {
      if (toUpperAscii(bytes[i]) != text_[i]) return false;
    }
    return true;
  }

  // The match must end inside the piece's text (a CR of the line end is not in it) and no
  // NUL may stand before its end.
  bool insidePiece(const BlockScan& scan, FileOffset pieceStart, FileOffset offset) const {
    FileOffset end = offset + static_cast<FileOffset>(text_.size());
    if (end > pieceStart + static_cast<FileOffset>(kPieceText)) return false;
    const char* bytes = scan.bytesAt(pieceStart);
    auto span = static_cast<std::size_t>(end - pieceStart);
    if (bytes[span - 1] == '\r' && scan.availableAt(pieceStart) > span && bytes[span] == '\n') {
      return false;
    }
    return std::memchr(bytes, '\0', span) == nullptr;
  }

  // The last call header at or before the piece: searched back to where the last search
  // (or the last header of a new date, or the scan's start) left off, in the scan's bytes
  // while they reach, else in the file.
  void findHeader(const BlockScan& scan, FileOffset pieceStart) {
    FileOffset from = scan.keptFrom();
    FileOffset found =
        lastHeaderIn(scan.bytesAt(from), from, scan.availableAt(from), searchedTo_, pieceStart);
    if (found == kUndecided) found = lastHeaderIn(*core_.log.logFile, searchedTo_, pieceStart);
    if (found >= 0) header_ = found;
    searchedTo_ = pieceStart;
  }

  ScanStep recordHit(const BlockScan& scan, FileOffset pieceStart) {
    CallRecord* record = nextSlot();
    if (record == nullptr) return stop();
    char piece[kPieceText + 2];
    cutPiece(scan.bytesAt(pieceStart), scan.availableAt(pieceStart), piece);
    std::string found = foundText(piece);
    char shown[80];
    std::snprintf(shown, sizeof shown, "%-67.67s ", found.c_str());
    takeHeader(scan, header_);
    ParseState& parse = core_.parse;
    extractCallDate(parse);
    extractCallTime(parse);
    extractCallName(parse);
    parse.callName[13] = '\0';
    int written = std::snprintf(record->text, sizeof record->text, "%8s %5s %-13s %3zu %-45.44s",
                                parse.callDate, parse.callTime, parse.callName,
                                core_.log.currentNode + 1, found.c_str());
    if (written < 0) record->text[0] = '\0';
    record->logOffset = parse.lineOffset;
    record->node = core_.log.currentNode;
    record->date = dateKey(parse.callDate);
    record->foundOffset = pieceStart;
    if (!hitWritten(shown)) return stop();
    return {};
  }

  std::string text_;
  FileOffset header_ = -1;  // the last call header known
  FileOffset searchedTo_;   // no header lies after header_ up to here
  FileOffset lastHitPiece_ = -1;
};

}  // namespace

ScanResult scanForString(LogCore& core, const std::string& text, const char* endDate,
                         std::size_t start, SearchObserver& observer, const SearchPacing& pacing) {
  if (!core.log.logFile) return {start, ScanEnd::Done};
  StringScan run(core, text, endDate, start, observer, pacing);
  TextProbe probe = makeTextProbe(toUpperAscii(text), kPieceText);
  if (text.find('\n') != std::string::npos) probe = TextProbe{};
  BlockScan scan(*core.log.logFile, probe);
  return run.runFrom(scan);
}

}  // namespace koralog
