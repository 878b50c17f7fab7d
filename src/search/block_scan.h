// The byte scan under both searches. Instead of handing every line to the parser it reads
// the log in large blocks and looks at 64 bytes at a time for the only places that matter:
// the pieces that may be call headers (a line whose column 2 is '-', or a piece that
// continues a line longer than a read) and the places where the text searched for may
// begin (its first and last byte, letters in either case). It hands those places to its
// events in file order; the events do the exact tests on the piece. Lines in between cost
// a few vector compares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "log/log_reader.h"

namespace koralog {

// The first and last byte of an upper-case text, as the scan compares them: a letter
// matches in either case, any other byte only itself.
struct TextProbe {
  std::size_t length = 0;
  unsigned char firstFold = 0, firstValue = 0;
  unsigned char lastFold = 0, lastValue = 0;
};

// A probe for text; length 0 (no candidates at all) when text is empty or longer than a
// piece, since such a text is never found.
TextProbe makeTextProbe(const std::string& text);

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
  // Asked after every block read; false stops the scan.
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

  // The bytes at offset, valid from kBehind before the place of the current event (but not
  // before the scan's start) to kAhead after it, or to the end of the file.
  const char* bytesAt(FileOffset offset) const { return buffer_.get() + (offset - bufferStart_); }
  // How many bytes are valid from offset on.
  std::size_t availableAt(FileOffset offset) const {
    return static_cast<std::size_t>(bufferEnd() - offset);
  }
  LogReader& file() const { return file_; }

 private:
  struct Masks;
  FileOffset bufferEnd() const { return bufferStart_ + static_cast<FileOffset>(length_); }
  void startAt(FileOffset from);
  bool ensureBlock(ScanEvents& events, bool& stopped);
  void refill();
  Masks blockMasks() const;
  ScanStep visitBlock(const Masks& m, ScanEvents& events);
  void finishBlock(const Masks& m);

  LogReader& file_;
  TextProbe probe_;
  std::unique_ptr<char[]> buffer_;
  FileOffset bufferStart_ = 0;        // file offset of buffer_[0]
  std::size_t length_ = 0;            // valid bytes in buffer_
  bool atEnd_ = false;                // nothing follows the valid bytes
  FileOffset position_ = 0;           // the block being scanned starts here
  FileOffset lineStart_ = 0;          // the line open at the block's start starts here
  FileOffset boundary_ = 0;           // the next piece boundary inside that line
  std::uint64_t lineStartCarry_ = 0;  // 1 when the block starts a line
};

}  // namespace koralog
