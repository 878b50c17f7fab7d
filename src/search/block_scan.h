// The byte scan under both searches. Instead of handing every line to the parser it reads
// the log in large blocks and looks at 64 bytes at a time, through bit masks, for the only
// places that matter: the pieces that may be call headers (a line whose column 2 is '-',
// or a piece that continues a line longer than a read) and the places where the text
// searched for may begin (its first and last byte, letters in either case). It hands those
// places to its events in file order; the events make the exact tests. The lines in
// between cost a few vector compares and bit operations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "log/log_reader.h"
#include "search/block_masks.h"

namespace koralog {

// What the events tell the scan after each place.
struct ScanStep {
  enum class Kind { Next, Stop, ResumeAt };
  Kind kind = Kind::Next;
  FileOffset at = 0;  // for ResumeAt: a piece start after the place
};

class BlockScan;

class ScanEvents {
 public:
  virtual ~ScanEvents() = default;
  // A piece starts at offset that may be a call header.
  virtual ScanStep pieceStart(const BlockScan& scan, FileOffset offset) = 0;
  // The text's first and last byte stand at offset and offset + length - 1, in the line
  // that starts at lineStart.
  virtual ScanStep textCandidate(const BlockScan& scan, FileOffset offset,
                                 FileOffset lineStart) = 0;
  // Asked after every large read; false stops the scan.
  virtual bool keepGoing() = 0;
};

class BlockScan {
 public:
  // Bytes an event may look at before and after its place.
  static constexpr std::size_t kBehind = 256;
  static constexpr std::size_t kAhead = 256;

  BlockScan(LogReader& file, const TextProbe& probe);
  ~BlockScan();
  BlockScan(const BlockScan&) = delete;
  BlockScan& operator=(const BlockScan&) = delete;

  // Scans from offset `from`, a piece start, to the end of the file or until an event
  // stops it. True when the end of the file was reached.
  bool run(FileOffset from, ScanEvents& events);

  // The bytes at offset: valid from kBehind before the current event's place (but not
  // before where the scan started or resumed) to kAhead after it, or to the end of the
  // file; bytes after the end read as zeros.
  const char* bytesAt(FileOffset offset) const { return buffer_.get() + (offset - bufferStart_); }
  // How many bytes of the file are buffered from offset on.
  std::size_t availableAt(FileOffset offset) const {
    return static_cast<std::size_t>(bufferEnd() - offset);
  }
  // True when offset is buffered (not before the bytes kept).
  bool holds(FileOffset offset) const { return offset >= bufferStart_ && offset <= bufferEnd(); }
  // The first offset buffered.
  FileOffset keptFrom() const { return bufferStart_; }

 private:
  FileOffset bufferEnd() const { return bufferStart_ + static_cast<FileOffset>(length_); }
  void startAt(FileOffset from);
  bool ensureBatch(ScanEvents& events, bool& stopped);
  void refill();
  std::size_t computeBatch();
  ScanStep walkBatch(std::size_t blocks, ScanEvents& events);
  ScanStep visitBlock(const BlockMasks& m, FileOffset at, FileOffset openLine, std::uint64_t valid,
                      ScanEvents& events);

  LogReader& file_;
  TextProbe probe_;
  MaskFunction masks_;
  std::unique_ptr<char[]> buffer_;
  std::unique_ptr<BlockMasks[]> batch_;
  std::unique_ptr<FileOffset[]> openLines_;  // per block of the batch: its open line's start
  FileOffset bufferStart_ = 0;               // file offset of buffer_[0]
  std::size_t length_ = 0;                   // valid bytes in buffer_
  bool atEnd_ = false;                       // nothing follows the valid bytes
  FileOffset position_ = 0;                  // the next batch starts here
  FileOffset lineStart_ = 0;                 // the line open at position_ starts here
};

}  // namespace koralog
