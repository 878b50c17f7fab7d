// The block scan: blocks read with positioned reads, 64-byte bit masks of line ends, dashes
// in column 2 and the text's first and last byte, and the events in file order.
#include "search/block_scan.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

#include "search/log_pieces.h"

namespace koralog {

namespace {

// Each read brings this much; small enough to stay in the processor's cache while scanned.
constexpr std::size_t kChunk = 256 * 1024;
// Zeros behind the valid bytes, so that the block compares may always load whole groups.
constexpr std::size_t kPad = 512;
constexpr std::size_t kBlock = 64;

unsigned char foldFor(unsigned char c) { return c >= 'A' && c <= 'Z' ? 0x20 : 0; }

// Bit i set when p[i] equals c, for i in 0..63.
inline std::uint64_t equalMask(const char* p, __m128i c) {
  std::uint64_t mask = 0;
  for (int g = 0; g < 4; ++g) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * g));
    auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, c)));
    mask |= std::uint64_t{bits} << (16 * g);
  }
  return mask;
}

// Bit i set when p[i] matches the probe's first byte and p[i + length - 1] its last.
inline std::uint64_t probeMask(const char* p, const TextProbe& probe) {
  __m128i firstFold = _mm_set1_epi8(static_cast<char>(probe.firstFold));
  __m128i firstValue = _mm_set1_epi8(static_cast<char>(probe.firstValue));
  __m128i lastFold = _mm_set1_epi8(static_cast<char>(probe.lastFold));
  __m128i lastValue = _mm_set1_epi8(static_cast<char>(probe.lastValue));
  const char* last = p + probe.length - 1;
  std::uint64_t mask = 0;
  for (int g = 0; g < 4; ++g) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * g));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(last + 16 * g));
    __m128i both = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, firstFold), firstValue),
                                 _mm_cmpeq_epi8(_mm_or_si128(b, lastFold), lastValue));
    auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(both));
    mask |= std::uint64_t{bits} << (16 * g);
  }
  return mask;
}

int highestBit(std::uint64_t mask) { return 63 - __builtin_clzll(mask); }

}  // namespace

TextProbe makeTextProbe(const std::string& text) {
  TextProbe probe;
  if (text.empty() || text.size() > kPieceText) return probe;
  probe.length = text.size();
  auto first = static_cast<unsigned char>(text.front());
  auto last = static_cast<unsigned char>(text.back());
  probe.firstFold = foldFor(first);
  probe.firstValue = static_cast<unsigned char>(first | probe.firstFold);
  probe.lastFold = foldFor(last);
  probe.lastValue = static_cast<unsigned char>(last | probe.lastFold);
  return probe;
}

struct BlockScan::Masks {
  std::uint64_t newlines;    // bit i: byte i is '\n'
  std::uint64_t lineStarts;  // bit i: a line starts at byte i
  std::uint64_t pieces;      // bit i: a piece that may be a header starts at byte i
  std::uint64_t texts;       // bit i: the text may start at byte i
  std::uint64_t valid;       // bit i: byte i is in the file
};

BlockScan::BlockScan(LogReader& file, const TextProbe& probe)
    : file_(file),
      probe_(probe),
      buffer_(std::make_unique<char[]>(kBehind + kBlock + kAhead + kChunk + kPad)) {}

BlockScan::~BlockScan() = default;

// The buffer is kept when from lies in it; the line the start continues is looked up only
// when the byte before it is no line end.
void BlockScan::startAt(FileOffset from) {
  if (from < bufferStart_ || from > bufferEnd()) {
    bufferStart_ = from;
    length_ = 0;
    atEnd_ = false;
  }
  position_ = from;
  bool afterNewline = from == 0 || (from > bufferStart_ && *bytesAt(from - 1) == '\n');
  lineStart_ = afterNewline ? from : lineStartOf(file_, from);
  FileOffset into = from - lineStart_;
  FileOffset pieces =
      (into + static_cast<FileOffset>(kPieceText) - 1) / static_cast<FileOffset>(kPieceText);
  boundary_ = lineStart_ + std::max<FileOffset>(pieces, 1) * static_cast<FileOffset>(kPieceText);
  lineStartCarry_ = lineStart_ == from ? 1 : 0;
}

// Keeps the bytes the events may still look back at and appends the next block of the file.
void BlockScan::refill() {
  FileOffset keepFrom = std::max(bufferStart_, position_ - static_cast<FileOffset>(kBehind));
  auto keep = static_cast<std::size_t>(bufferEnd() - keepFrom);
  std::memmove(buffer_.get(), bytesAt(keepFrom), keep);
  bufferStart_ = keepFrom;
  length_ = keep;
  std::size_t got = file_.readAt(bufferEnd(), buffer_.get() + length_, kChunk);
  length_ += got;
  atEnd_ = got < kChunk;
  std::memset(buffer_.get() + length_, 0, kPad);
}

// Makes sure the block and the bytes after it are buffered; false at the end of the file.
bool BlockScan::ensureBlock(ScanEvents& events, bool& stopped) {
  auto needed = static_cast<FileOffset>(kBlock + kAhead);
  if (!atEnd_ && position_ + needed > bufferEnd()) {
    refill();
    if (!events.keepGoing()) {
      stopped = true;
      return false;
    }
  }
  return position_ < bufferEnd();
}

BlockScan::Masks BlockScan::blockMasks() const {
  const char* p = bytesAt(position_);
  std::size_t valid = availableAt(position_);
  std::uint64_t keep = valid >= kBlock ? ~std::uint64_t{0} : (std::uint64_t{1} << valid) - 1;
  Masks m{};
  m.valid = keep;
  m.newlines = equalMask(p, _mm_set1_epi8('\n')) & keep;
  m.lineStarts = ((m.newlines << 1) | lineStartCarry_) & keep;
  m.pieces = m.lineStarts & equalMask(p + 2, _mm_set1_epi8('-'));
  if (probe_.length > 0) m.texts = probeMask(p, probe_) & keep;
  return m;
}

// A line longer than a read continues in pieces every 120 bytes from its start; the one
// boundary a block can hold is added to the pieces when the line is still open there.
ScanStep BlockScan::visitBlock(const Masks& m, ScanEvents& events) {
  std::uint64_t pieces = m.pieces;
  std::uint64_t later = m.lineStarts & ~std::uint64_t{1};
  if (m.lineStarts & 1) {
    lineStart_ = position_;
    boundary_ = position_ + static_cast<FileOffset>(kPieceText);
  }
  if (boundary_ < position_ + static_cast<FileOffset>(kBlock)) {
    auto at = static_cast<int>(boundary_ - position_);
    if (later == 0 || at < __builtin_ctzll(later)) pieces |= std::uint64_t{1} << at;
  }
  pieces &= m.valid;
  std::uint64_t all = pieces | m.texts;
  while (all != 0) {
    int at = __builtin_ctzll(all);
    all &= all - 1;
    FileOffset offset = position_ + at;
    std::uint64_t bit = std::uint64_t{1} << at;
    if (pieces & bit) {
      ScanStep step = events.pieceStart(*this, offset);
      if (step.kind != ScanStep::Kind::Next) return step;
    }
    if (m.texts & bit) {
      std::uint64_t before = m.lineStarts & (bit | (bit - 1));
      FileOffset line = before != 0 ? position_ + highestBit(before) : lineStart_;
      ScanStep step = events.textCandidate(*this, offset, line);
      if (step.kind != ScanStep::Kind::Next) return step;
    }
  }
  return {};
}

void BlockScan::finishBlock(const Masks& m) {
  std::uint64_t later = m.lineStarts & ~std::uint64_t{1};
  if (later != 0) {
    lineStart_ = position_ + highestBit(later);
    boundary_ = lineStart_ + static_cast<FileOffset>(kPieceText);
  } else if (boundary_ < position_ + static_cast<FileOffset>(kBlock)) {
    boundary_ += static_cast<FileOffset>(kPieceText);
  }
  lineStartCarry_ = m.newlines >> 63;
  position_ += static_cast<FileOffset>(kBlock);
}

bool BlockScan::run(FileOffset from, ScanEvents& events) {
  startAt(from);
  for (;;) {
    bool stopped = false;
    if (!ensureBlock(events, stopped)) return !stopped;
    Masks m = blockMasks();
    ScanStep step = visitBlock(m, events);
    if (step.kind == ScanStep::Kind::Stop) return false;
    if (step.kind == ScanStep::Kind::ResumeAt) {
      startAt(step.at);
      continue;
    }
    finishBlock(m);
  }
}

}  // namespace koralog
