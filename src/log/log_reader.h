// The one reader of caller logs and configuration files. It behaves like a text-mode stream
// read with a line limit: a read delivers at most limit-1 characters, a longer line arrives
// in pieces, and a line end (CR LF or LF) arrives as a single '\n'. Unlike such a stream it
// knows where every line truly starts, whatever its line end, and its offsets are 64-bit.
// It opens files read-only (the BBS may be writing the log) and never writes.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.h"

namespace koralog {

using FileOffset = std::int64_t;

// Which file an open log is: a log written anew under its name (rotated) is another file,
// whatever its size.
using platform::FileIdentity;

class LogReader {
 public:
  // Opens path for reading when it is a regular file; nullptr when it cannot be opened or
  // is not one, with the reason in *error when error is given (see regular_file.h).
  static std::unique_ptr<LogReader> open(const std::string& path, int* error = nullptr);
  ~LogReader();
  LogReader(const LogReader&) = delete;
  LogReader& operator=(const LogReader&) = delete;

  // Reads the next line (or the next piece of a long line) into buffer, NUL-terminated,
  // keeping its '\n'. Returns the length as read; 0 at the end of the file, when buffer is
  // left unchanged and eof() becomes true.
  int readLine(char* buffer, int limit);
  // Gives the line last returned by readLine back: the next readLine returns it again (a
  // piece of a long line stays a piece). Only right after that readLine.
  void unreadLine();
  // Where the line last returned by readLine starts in the file.
  FileOffset lineStart() const { return lineStart_; }
  // True when nothing was read since the last seek (lineStart() is then meaningless).
  bool freshAfterSeek() const { return freshAfterSeek_; }
  // True when the position is the start of a line: the start of the file, or just after a
  // '\n'. After a seek that landed inside a line it is false.
  bool atLineStart();

  // The file offset of the next byte to read.
  FileOffset tell() const;
  // Seeks from the start (SEEK_SET), the position (SEEK_CUR) or the end (SEEK_END). A seek
  // to before the start is refused: returns false and the position stays. Clears eof().
  bool seek(FileOffset offset, int whence);
  void rewind() { seek(0, 0); }
  bool eof() const { return eof_; }
  // The file's size now (the BBS may have appended since it was opened).
  FileOffset size() const;
  // Reads up to n bytes at offset into out without moving the position or touching the
  // buffered lines (for scans that read large blocks of their own). Returns the bytes read,
  // fewer only at the end of the file; 0 at or past the end or on a read error. Several
  // threads may call it at once.
  std::size_t readAt(FileOffset offset, char* out, std::size_t n);
  // The file opened; all zero when it cannot be told.
  FileIdentity identity() const;

  // Bytes fetched from the file so far (for the benchmarks).
  std::uint64_t bytesFetched() const { return bytesFetched_.load(std::memory_order_relaxed); }

 private:
  explicit LogReader(platform::FileHandle file);
  // Both keep the buffered bytes from index keepFrom on (the line being read).
  bool fill(std::size_t keepFrom);
  void makeRoom(std::size_t keepFrom);

  platform::FileHandle file_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  FileOffset bufferStart_ = 0;  // file offset of buffer_[0]
  std::size_t bufferEnd_ = 0;   // bytes valid in buffer_
  std::size_t next_ = 0;        // index of the next byte to deliver
  std::size_t blockSize_ = 0;   // grows while reading on, shrinks after a seek
  FileOffset lineStart_ = 0;
  bool freshAfterSeek_ = true;
  bool eof_ = false;
  // readAt may be called from several threads at once (positioned reads keep no position).
  std::atomic<std::uint64_t> bytesFetched_ = 0;
};

}  // namespace koralog
