// The log reader: large positioned reads into its own buffer, lines handed out the way a
// text-mode stream hands them out, with the true start of every line.
#include "log/log_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "log/line_search.h"
#include "log/regular_file.h"

namespace koralog {

namespace {

// After a seek only a small block is read: the date search reads just up to the next header.
constexpr std::size_t kFirstBlock = 1024;
// Reading on, blocks grow to this size, which keeps system calls rare on long scans.
constexpr std::size_t kLargestBlock = 1 << 20;
constexpr std::size_t kCapacity = 2 * kLargestBlock;
// The buffer starts at this size and doubles only as the blocks read grow.
constexpr std::size_t kFirstCapacity = 4 * kFirstBlock;
// Bytes behind the buffer that the newline search may look at (and then ignore).
constexpr std::size_t kSlack = kLineSearchSlack;

}  // namespace

std::unique_ptr<LogReader> LogReader::open(const std::string& path, int* error) {
  int reason = 0;
  platform::FileHandle file = openRegularFile(path, reason);
  if (error != nullptr) *error = reason;
  if (file == platform::kNoFile) return nullptr;
  return std::unique_ptr<LogReader>(new LogReader(file));
}

LogReader::LogReader(platform::FileHandle file) : file_(file), blockSize_(kFirstBlock) {}

LogReader::~LogReader() { platform::closeFile(file_); }

FileOffset LogReader::tell() const { return bufferStart_ + static_cast<FileOffset>(next_); }

FileOffset LogReader::size() const { return platform::fileSize(file_).value_or(0); }

FileIdentity LogReader::identity() const {
  return platform::fileIdentity(file_).value_or(FileIdentity{});
}

bool LogReader::seek(FileOffset offset, int whence) {
  FileOffset base = 0;
  if (whence == SEEK_CUR) base = tell();
  if (whence == SEEK_END) base = size();
  FileOffset target = base + offset;
  if (target < 0) return false;
  eof_ = false;
  freshAfterSeek_ = true;
  FileOffset bufferedEnd = bufferStart_ + static_cast<FileOffset>(bufferEnd_);
  if (target >= bufferStart_ && target <= bufferedEnd) {
    next_ = static_cast<std::size_t>(target - bufferStart_);
    return true;
  }
  bufferStart_ = target;
  bufferEnd_ = 0;
  next_ = 0;
  blockSize_ = kFirstBlock;
  return true;
}

// The line's bytes are still buffered: making room drops only bytes delivered before it.
void LogReader::unreadLine() {
  if (freshAfterSeek_ || lineStart_ < bufferStart_) return;
  next_ = static_cast<std::size_t>(lineStart_ - bufferStart_);
  eof_ = false;
}

std::size_t LogReader::readAt(FileOffset offset, char* out, std::size_t n) {
  std::size_t total = 0;
  while (total < n) {
    long long got =
        platform::readAt(file_, out + total, n - total, offset + static_cast<FileOffset>(total));
    if (got <= 0) break;
    total += static_cast<std::size_t>(got);
  }
  bytesFetched_.fetch_add(total, std::memory_order_relaxed);
  return total;
}

// Right after a seek nothing is buffered; the block is then read from one byte earlier, so
// that the byte before the position comes with it instead of costing a read of its own.
bool LogReader::atLineStart() {
  if (tell() == 0) return true;
  if (next_ == 0 && bufferEnd_ == 0) {
    bufferStart_ -= 1;
    if (!fill(next_)) {
      bufferStart_ += 1;
      return false;
    }
    next_ = 1;
  }
  if (next_ > 0) return buffer_[next_ - 1] == '\n';
  char before = 0;
  return platform::readAt(file_, &before, 1, tell() - 1) == 1 && before == '\n';
}

// The buffer starts small and doubles, keeping every byte (a seek back into them reads
// nothing again), until it reaches kCapacity; from then on what was already delivered is
// dropped to make room, but never the line being read (from keepFrom on), so that the line
// last returned can always be given back. A configuration file or a read just after a seek
// thus never takes the largest buffer, which costs little here but much under
// AddressSanitizer, whose tests and fuzzers open readers by the thousand.
void LogReader::makeRoom(std::size_t keepFrom) {
  std::size_t capacity = std::max(capacity_, kFirstCapacity);
  while (capacity < bufferEnd_ + blockSize_ && capacity < kCapacity) capacity *= 2;
  if (capacity > capacity_) {
    // Not cleared (new without a value): only the bytes read are ever used.
    std::unique_ptr<char[]> grown(new char[capacity + kSlack]);
    std::memset(grown.get() + capacity, 0, kSlack);
    if (bufferEnd_ > 0) std::memcpy(grown.get(), buffer_.get(), bufferEnd_);
    buffer_ = std::move(grown);
    capacity_ = capacity;
  }
  if (bufferEnd_ + blockSize_ <= capacity_) return;
  const std::size_t drop = std::min(keepFrom, next_);
  std::memmove(buffer_.get(), buffer_.get() + drop, bufferEnd_ - drop);
  bufferStart_ += static_cast<FileOffset>(drop);
  bufferEnd_ -= drop;
  next_ -= drop;
}

// Appends the next block of the file behind the buffered bytes, making room first when the
// buffer is full.
bool LogReader::fill(std::size_t keepFrom) {
  if (bufferEnd_ + blockSize_ > capacity_) makeRoom(keepFrom);
  std::size_t want = std::min(blockSize_, capacity_ - bufferEnd_);
  long long got = platform::readAt(file_, buffer_.get() + bufferEnd_, want,
                                   bufferStart_ + static_cast<FileOffset>(bufferEnd_));
  if (got <= 0) return false;
  bufferEnd_ += static_cast<std::size_t>(got);
  bytesFetched_.fetch_add(static_cast<std::uint64_t>(got), std::memory_order_relaxed);
  blockSize_ = std::min(blockSize_ * 2, kLargestBlock);
  return true;
}

// Copies whole stretches up to the line end or the limit. A CR is a line end only together
// with the LF behind it, and the pair arrives as one '\n'; so a CR that ends the buffered
// bytes waits for the next block before it is judged.
int LogReader::readLine(char* buffer, int limit) {
  if (limit < 2) return 0;
  FileOffset start = tell();
  std::size_t room = static_cast<std::size_t>(limit - 1);
  std::size_t length = 0;
  bool more = true;
  while (length < room) {
    std::size_t avail = bufferEnd_ - next_;
    if (avail == 0 || (avail == 1 && more && buffer_[next_] == '\r')) {
      if (fill(static_cast<std::size_t>(start - bufferStart_))) continue;
      more = false;
      if (avail == 0) break;
    }
    const char* p = buffer_.get() + next_;
    std::size_t left = room - length;
    const char* lineEnd = findNewline(p, std::min(avail, left + 1));
    if (lineEnd != nullptr) {
      std::size_t k = static_cast<std::size_t>(lineEnd - p);
      std::size_t text = k > 0 && p[k - 1] == '\r' ? k - 1 : k;
      if (text < left) {
        std::memcpy(buffer + length, p, text);
        length += text;
        buffer[length++] = '\n';
        next_ += k + 1;
        break;
      }
    }
    std::size_t n = std::min(avail, left);
    if (n == avail && n > 1 && more && p[n - 1] == '\r') --n;
    std::memcpy(buffer + length, p, n);
    length += n;
    next_ += n;
  }
  if (length == 0) {
    eof_ = true;
    return 0;
  }
  buffer[length] = '\0';
  lineStart_ = start;
  freshAfterSeek_ = false;
  return static_cast<int>(length);
}

}  // namespace koralog
