// The call sweep: lines found from the blocks' masks, each handed to the day load's steps.
#include "log/call_sweep.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "log/call_body.h"
#include "log/simd/instruction_set.h"

namespace koralog {

namespace {

// The longest line text (without its line end) the reader delivers whole: it gives at most
// 120 characters at a time, the '\n' included.
constexpr std::size_t kLongestWholeLine = 119;
constexpr std::size_t kPieceLength = kLongestWholeLine + 1;
// Blocks whose masks are made at a time.
constexpr std::size_t kBatchBlocks = 64;

class Sweep {
 public:
  Sweep(const char* bytes, FileOffset base, FileOffset stopAt, const SweepSettings& settings,
        SweptCallSink& sink)
      : bytes_(bytes),
        base_(base),
        stopAt_(stopAt),
        showLocalCalls_(settings.showLocalCalls),
        flags_(settings.flags != nullptr && !settings.flags->flagDefs.empty() ? settings.flags
                                                                              : nullptr),
        watch_(settings.watch),
        sink_(sink) {}

  // One line: bytes [start, newline), newline the index of its '\n'; nul: it holds a NUL
  // byte; places: where a phrase may start, from the line's start (those below
  // kLongestWholeLine + 2). False ends the sweep (result_ says why).
  bool line(std::size_t start, std::size_t newline, bool nul, const std::uint8_t* places,
            std::size_t placeCount) {
    std::size_t textEnd = newline > start && bytes_[newline - 1] == '\r' ? newline - 1 : newline;
    if (textEnd - start <= kLongestWholeLine) {
      // Places at the CR are outside the text; no phrase starts there anyway.
      while (placeCount > 0 && places[placeCount - 1] >= textEnd - start) --placeCount;
      return piece(start, textEnd - start, true, nul ? nullptr : places, placeCount);
    }
    return longLine(start, newline);
  }

  bool inCall() const { return inCall_; }
  bool stop(SweepEnd end) {
    result_.end = end;
    return false;
  }
  SweepResult result() const { return result_; }

 private:
  // A line the reader delivers in pieces of kPieceLength characters, the last with the line
  // end; the parser takes each piece as a line of its own. Rare: each piece is looked at whole.
  bool longLine(std::size_t start, std::size_t newline) {
    bool cr = bytes_[newline - 1] == '\r';
    for (std::size_t at = start;; at += kPieceLength) {
      std::size_t rest = newline - at;
      std::size_t text = cr && rest > 0 ? rest - 1 : rest;
      // The reader looks for the line end among the next kPieceLength + 1 bytes.
      if (rest <= kPieceLength && text < kPieceLength) return piece(at, text, true, nullptr, 0);
      if (!piece(at, kPieceLength, false, nullptr, 0)) return false;
    }
  }

  // One line as the parser gets it: bytes [start, start + length), then a '\n' when ends.
  // places null: the line is looked at whole (it holds a NUL, or is a piece of a long line).
  bool piece(std::size_t start, std::size_t length, bool ends, const std::uint8_t* places,
             std::size_t placeCount) {
    text_ = bytes_ + start;
    start_ = start;
    length_ = length;
    ends_ = ends;
    copied_ = false;
    // A call whose end line never came ends where the next call's header starts.
    if (inCall_ && mayBeHeader()) {
      copy();
      if (isCallHeader(parse_)) endCall();
    }
    if (!inCall_) return outsideLine(places, placeCount);
    unsigned found = phrases(places, placeCount);
    bool noteDue = parse_.callIsNewUser && parse_.newUserNote[0] == '\0';
    bool last = endsCall(found);
    // The line that ends a call is outside it for the day walk.
    bool hasMark = !last && marked();
    bool watched = last ? leadsOutside() : (found & watch_.phrases) != 0 || hasMark;
    if ((found & ~kCallEnd) != 0 || noteDue || flags_ != nullptr || watched) copy();
    if (noteDue) takeNewUserNote(parse_);
    if ((found & ~kCallEnd) != 0) countKeywords(parse_, copiedText(places), found, totals_);
    if (flags_ != nullptr) matchFlags(*flags_, parse_);
    if (watched && !last) sink_.bodyLine(parse_, found, hasMark);
    if (last) endCall();
    if (watched && last) sink_.outsideLine(parse_);
    return true;
  }

  // Only a line with '-' in column 2 can be a header: the others are never copied to be
  // tested.
  bool mayBeHeader() const { return length_ >= 3 && text_[2] == '-'; }

  // The piece begins with the byte the watch names for lines outside calls.
  bool leadsOutside() const {
    return watch_.outsideLead != '\0' && length_ > 0 && text_[0] == watch_.outsideLead;
  }

  // A mark falls on the piece; the marks before it are passed for good.
  bool marked() {
    while (nextMark_ < watch_.markCount && watch_.marks[nextMark_] < start_) ++nextMark_;
    return nextMark_ < watch_.markCount && watch_.marks[nextMark_] < start_ + length_;
  }

  // A line outside any call that is no header: the sink's when the watch names it and the
  // sweep has met a header (before it the bytes may lie inside a call begun earlier).
  bool betweenCalls() {
    if (result_.firstHeader < 0 || !leadsOutside()) return true;
    copy();
    sink_.outsideLine(parse_);
    return true;
  }

  bool outsideLine(const std::uint8_t* places, std::size_t placeCount) {
    if (!mayBeHeader()) return betweenCalls();
    copy();
    if (!isCallHeader(parse_)) return betweenCalls();
    FileOffset offset = base_ + static_cast<FileOffset>(start_);
    if (offset >= stopAt_) {
      result_.next = offset;
      return stop(SweepEnd::NextHeader);
    }
    if (result_.firstHeader < 0) result_.firstHeader = offset;
    headerOffset_ = offset;
    extractCallDate(parse_);
    sink_.header(parse_, offset);
    parseCallHeader(parse_, showLocalCalls_);
    startCallBody(parse_, totals_);
    unsigned found = phrases(places, placeCount);
    if (flags_ != nullptr) matchFlags(*flags_, parse_);
    inCall_ = true;
    if (endsCall(found)) endCall();
    return true;
  }

  unsigned phrases(const std::uint8_t* places, std::size_t placeCount) {
    if (places != nullptr) return keywordsAt(std::string_view(text_, length_), places, placeCount);
    // The parser sees a line only up to its first NUL: such a line is looked at as it does.
    copy();
    return keywordsIn(lineText(parse_));
  }

  // The line into the line buffer as the reader delivers it.
  void copy() {
    if (copied_) return;
    std::memcpy(parse_.lineBuffer, text_, length_);
    std::size_t n = length_;
    if (ends_) parse_.lineBuffer[n++] = '\n';
    parse_.lineBuffer[n] = '\0';
    parse_.lineLength = static_cast<int>(n);
    parse_.lineOffset = base_ + static_cast<FileOffset>(start_);
    copied_ = true;
  }

  // The copied line as the parser sees it; its length is known unless it may hold a NUL.
  std::string_view copiedText(const std::uint8_t* places) const {
    if (places == nullptr) return lineText(parse_);
    return {parse_.lineBuffer, static_cast<std::size_t>(parse_.lineLength)};
  }

  void endCall() {
    finishCall(parse_);
    inCall_ = false;
    sink_.call(parse_, headerOffset_);
  }

  const char* bytes_;
  FileOffset base_;
  FileOffset stopAt_;
  bool showLocalCalls_;
  const FlagDefTable* flags_;  // null when no flags are defined
  LineWatch watch_;
  std::size_t nextMark_ = 0;  // the first of watch_.marks not passed yet
  SweptCallSink& sink_;
  ParseState parse_;
  DayTotals totals_;
  bool inCall_ = false;
  // The line being looked at: its bytes, where it starts, its length and whether a '\n'
  // ends it; copied_ once it is in the line buffer.
  const char* text_ = nullptr;
  std::size_t start_ = 0;
  std::size_t length_ = 0;
  bool ends_ = true;
  bool copied_ = false;
  FileOffset headerOffset_ = 0;
  SweepResult result_;
};

}  // namespace

SweepResult sweepCalls(const char* bytes, std::size_t size, FileOffset base, bool endsFile,
                       FileOffset stopAt, const SweepSettings& settings, SweptCallSink& sink) {
  static const LineMaskFunction masksOf = kernelsFor(scanInstructionSet()).lineMasks;
  Sweep sweep(bytes, base, stopAt, settings, sink);
  LineMasks masks[kBatchBlocks];
  // The line being gathered: where it starts, whether it holds a NUL, its phrase places
  // (those a whole line can have: a longer line is irregular anyway).
  std::size_t lineStart = 0;
  bool nul = false;
  std::uint8_t places[kLongestWholeLine + 2];
  std::size_t placeCount = 0;
  std::size_t blocks = (size + 63) / 64;
  for (std::size_t first = 0; first < blocks; first += kBatchBlocks) {
    std::size_t batch = std::min(kBatchBlocks, blocks - first);
    masksOf(bytes + first * 64, batch, masks);
    for (std::size_t b = 0; b < batch; ++b) {
      std::size_t blockStart = (first + b) * 64;
      std::uint64_t valid = size - blockStart >= 64 ? ~std::uint64_t{0}
                                                    : (std::uint64_t{1} << (size - blockStart)) - 1;
      std::uint64_t newlines = masks[b].newlines & valid;
      std::uint64_t nuls = masks[b].nuls & valid;
      std::uint64_t phraseBits = masks[b].phrases & valid;
      for (;;) {
        // The bits of the current line in this block: up to its '\n' or the block's end.
        std::uint64_t upTo = newlines != 0 ? (newlines & -newlines) - 1 : ~std::uint64_t{0};
        nul = nul || (nuls & upTo) != 0;
        for (std::uint64_t p = phraseBits & upTo; p != 0; p &= p - 1) {
          std::size_t at = blockStart + static_cast<std::size_t>(std::countr_zero(p)) - lineStart;
          if (at < sizeof places) places[placeCount++] = static_cast<std::uint8_t>(at);
        }
        if (newlines == 0) break;
        std::size_t end = blockStart + static_cast<std::size_t>(std::countr_zero(newlines));
        if (!sweep.line(lineStart, end, nul, places, placeCount)) return sweep.result();
        std::uint64_t through = (newlines & -newlines) | upTo;
        newlines &= ~through;
        nuls &= ~through;
        phraseBits &= ~through;
        lineStart = end + 1;
        nul = false;
        placeCount = 0;
      }
    }
  }
  // A line left without its line end, or a call without its end line: the day load would
  // go on reading (the file may have grown) or take them as they are.
  if (lineStart < size || sweep.inCall() || !endsFile)
    sweep.stop(SweepEnd::Irregular);
  else
    sweep.stop(SweepEnd::EndOfLog);
  return sweep.result();
}

}  // namespace koralog
