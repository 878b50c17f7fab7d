// The block scan: large positioned reads, the bit masks of a batch of blocks at a time, and
// the events in file order, with the piece boundaries of lines longer than a read.
#include "search/block_scan.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "log/simd/instruction_set.h"
#include "search/log_pieces.h"

namespace koralog {

namespace {

// Each read brings this much; small enough to stay in the processor's cache while scanned.
constexpr std::size_t kChunk = 256 * 1024;
constexpr std::size_t kBlock = 64;
// Blocks whose masks are made at once: few enough that resuming after a user hit wastes
// little of that work.
constexpr std::size_t kBatch = 64;
// Zeros behind the valid bytes, so that the mask functions may always load whole groups.
constexpr std::size_t kPad = 512;
constexpr auto kWidth = static_cast<FileOffset>(kPieceText);

int highestBit(std::uint64_t mask) { return 63 - std::countl_zero(mask); }

}  // namespace

BlockScan::BlockScan(LogReader& file, const TextProbe& probe)
    : file_(file),
      probe_(probe),
      masks_(kernelsFor(scanInstructionSet()).textMasks),
      buffer_(std::make_unique<char[]>(kBehind + kAhead + kBatch * kBlock + kChunk + kPad)),
      batch_(std::make_unique<BlockMasks[]>(kBatch)),
      openLines_(std::make_unique<FileOffset[]>(kBatch)) {}

BlockScan::~BlockScan() = default;

// The buffer is kept when from lies in it; the line the start continues is looked up only
// when the byte before it is no line end.
void BlockScan::startAt(FileOffset from) {
  if (!holds(from)) {
    bufferStart_ = from;
    length_ = 0;
    atEnd_ = false;
  }
  position_ = from;
  bool afterNewline = from == 0 || (from > bufferStart_ && *bytesAt(from - 1) == '\n');
  lineStart_ = afterNewline ? from : lineStartOf(file_, from);
}

// Keeps the bytes the events may still look back at and appends the next part of the file.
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

// Makes sure a whole batch and the bytes after it are buffered, or the rest of the file;
// false at the end of the file or when the events want no more.
bool BlockScan::ensureBatch(ScanEvents& events, bool& stopped) {
  auto needed = static_cast<FileOffset>(kBatch * kBlock + kAhead);
  if (!atEnd_ && position_ + needed > bufferEnd()) {
    refill();
    if (!events.keepGoing()) {
      stopped = true;
      return false;
    }
  }
  return position_ < bufferEnd();
}

// The masks of the blocks from the position on; returns how many blocks there are.
std::size_t BlockScan::computeBatch() {
  std::size_t left = availableAt(position_);
  if (!atEnd_) left -= kAhead;
  std::size_t blocks = std::min(kBatch, (left + kBlock - 1) / kBlock);
  masks_(bytesAt(position_), blocks, probe_, batch_.get());
  return blocks;
}

// Most blocks hold nothing: no header, no text, no boundary of a long line. A first pass
// without branches notes where the open line starts at each block and which blocks hold
// something; only those are then visited.
ScanStep BlockScan::walkBatch(std::size_t blocks, ScanEvents& events) {
  std::size_t left = availableAt(position_);
  std::size_t full = std::min(blocks, left / kBlock);
  std::uint64_t tail = (std::uint64_t{1} << (left % kBlock)) - 1;
  FileOffset open = lineStart_;
  std::uint64_t hot = 0;
  for (std::size_t b = 0; b < blocks; ++b) {
    const BlockMasks& m = batch_[b];
    FileOffset at = position_ + static_cast<FileOffset>(b * kBlock);
    std::uint64_t valid = b < full ? ~std::uint64_t{0} : tail;
    openLines_[b] = open;
    std::uint64_t starts = ((m.newlines << 1) | std::uint64_t{open == at}) & valid;
    bool something = ((starts & m.dashes) | (m.texts & valid)) != 0;
    bool longLine = at + static_cast<FileOffset>(kBlock) - open > kWidth;
    hot |= std::uint64_t{something || longLine} << b;
    FileOffset after = at + 64 - std::countl_zero(m.newlines | 1);
    open = m.newlines != 0 ? after : open;
  }
  for (; hot != 0; hot &= hot - 1) {
    auto b = static_cast<std::size_t>(std::countr_zero(hot));
    FileOffset at = position_ + static_cast<FileOffset>(b * kBlock);
    std::uint64_t valid = b < full ? ~std::uint64_t{0} : tail;
    ScanStep step = visitBlock(batch_[b], at, openLines_[b], valid, events);
    if (step.kind != ScanStep::Kind::Next) return step;
  }
  position_ += static_cast<FileOffset>(blocks * kBlock);
  lineStart_ = open;
  return {};
}

// The events of one block in file order. A line longer than a read continues in pieces
// every 120 bytes from its start; the one boundary a block can hold counts when the line
// is still open there.
ScanStep BlockScan::visitBlock(const BlockMasks& m, FileOffset at, FileOffset openLine,
                               std::uint64_t valid, ScanEvents& events) {
  std::uint64_t lineStarts = ((m.newlines << 1) | std::uint64_t{openLine == at}) & valid;
  std::uint64_t pieces = lineStarts & m.dashes;
  std::uint64_t texts = m.texts & valid;
  std::uint64_t later = lineStarts & ~std::uint64_t{1};
  FileOffset into = at - openLine;
  FileOffset boundary = openLine + std::max<FileOffset>((into + kWidth - 1) / kWidth, 1) * kWidth;
  if (boundary < at + static_cast<FileOffset>(kBlock)) {
    auto bit = static_cast<int>(boundary - at);
    if (later == 0 || bit < std::countr_zero(later)) pieces |= (std::uint64_t{1} << bit) & valid;
  }
  for (std::uint64_t all = pieces | texts; all != 0; all &= all - 1) {
    int bit = std::countr_zero(all);
    std::uint64_t mask = std::uint64_t{1} << bit;
    FileOffset offset = at + bit;
    if (pieces & mask) {
      ScanStep step = events.pieceStart(*this, offset);
      if (step.kind != ScanStep::Kind::Next) return step;
    }
    if (texts & mask) {
      std::uint64_t before = lineStarts & (mask | (mask - 1));
      FileOffset line = before != 0 ? at + highestBit(before) : openLine;
      ScanStep step = events.textCandidate(*this, offset, line);
      if (step.kind != ScanStep::Kind::Next) return step;
    }
  }
  return {};
}

bool BlockScan::run(FileOffset from, ScanEvents& events) {
  startAt(from);
  for (;;) {
    bool stopped = false;
    if (!ensureBatch(events, stopped)) return !stopped;
    ScanStep step = walkBatch(computeBatch(), events);
    if (step.kind == ScanStep::Kind::Stop) return false;
    if (step.kind == ScanStep::Kind::ResumeAt) startAt(step.at);
  }
}

}  // namespace koralog
