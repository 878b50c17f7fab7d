// Cutting reader pieces out of a block of log bytes, and finding where a line starts.
#include "search/log_pieces.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "log/call_record.h"
#include "platform/platform.h"

namespace koralog {

// A line end within the first 121 bytes ends the piece when the text before it (without a
// CR right before the '\n') is shorter than 120; otherwise the piece is 120 bytes, or what
// is left at the end of the file.
Piece cutPiece(const char* bytes, std::size_t avail, char* out) {
  std::size_t window = std::min<std::size_t>(avail, kPieceText + 1);
  const void* found = std::memchr(bytes, '\n', window);
  if (found != nullptr) {
    auto k = static_cast<std::size_t>(static_cast<const char*>(found) - bytes);
    std::size_t text = k > 0 && bytes[k - 1] == '\r' ? k - 1 : k;
    if (text < kPieceText) {
      std::memcpy(out, bytes, text);
      out[text] = '\n';
      out[text + 1] = '\0';
      return {text + 1, k + 1};
    }
  }
  std::size_t n = std::min(avail, kPieceText);
  std::memcpy(out, bytes, n);
  out[n] = '\0';
  return {n, n};
}

// The piece's text is its bytes before the '\n' it ends with (or all of them), a NUL
// among them included. A header is longer than 23 characters as read, has a real date in
// columns 0-7 and a '(' at column 22 or later.
bool pieceIsHeader(const char* bytes, std::size_t avail) {
  if (bytes[2] != '-') return false;
  std::size_t window = std::min<std::size_t>(avail, kPieceText + 1);
  std::size_t text = std::min(avail, kPieceText);
  std::size_t length = text;
  if (const void* newline = std::memchr(bytes, '\n', window); newline != nullptr) {
    auto k = static_cast<std::size_t>(static_cast<const char*>(newline) - bytes);
    std::size_t before = k > 0 && bytes[k - 1] == '\r' ? k - 1 : k;
    if (before < kPieceText) {
      text = before;
      length = before + 1;
    }
  }
  if (length <= 23) return false;
  return std::memchr(bytes + 22, '(', text - 22) != nullptr && isRealDate(bytes);
}

// Each line holds pieces every 120 bytes from its start; those up to upTo are tried from
// the last one back.
FileOffset lastHeaderIn(const char* span, FileOffset spanStart, std::size_t spanLength,
                        FileOffset after, FileOffset upTo) {
  constexpr auto kWidth = static_cast<FileOffset>(kPieceText);
  FileOffset spanEnd = spanStart + static_cast<FileOffset>(spanLength);
  for (FileOffset q = upTo; q > after;) {
    const char* newline =
        platform::findLastByte(span, '\n', static_cast<std::size_t>(q - spanStart));
    FileOffset lineStart = 0;
    if (newline != nullptr) {
      lineStart = spanStart + (newline - span) + 1;
    } else if (spanStart > 0) {
      return kUndecided;
    }
    for (FileOffset s = lineStart + (q - lineStart) / kWidth * kWidth; s >= lineStart;
         s -= kWidth) {
      if (s <= after) return kNoHeader;
      auto avail = static_cast<std::size_t>(spanEnd - s);
      if (pieceIsHeader(span + (s - spanStart), avail)) return s;
    }
    q = lineStart - 1;
  }
  return kNoHeader;
}

// Line by line back from upTo, each line's pieces from the last one back, read a chunk of
// pieces at a time: the memory is the same whatever the length of a line (a line of GiB
// without a line end is read in the same few KiB).
FileOffset lastHeaderIn(LogReader& file, FileOffset after, FileOffset upTo) {
  constexpr auto kWidth = static_cast<FileOffset>(kPieceText);
  constexpr FileOffset kChunkPieces = 256;
  std::vector<char> chunk(static_cast<std::size_t>(kChunkPieces * kWidth) + kPieceText + 8);
  for (FileOffset q = upTo; q > after;) {
    const FileOffset lineStart = lineStartOf(file, q);
    for (FileOffset last = lineStart + (q - lineStart) / kWidth * kWidth; last >= lineStart;) {
      const FileOffset first = std::max(lineStart, last - (kChunkPieces - 1) * kWidth);
      const std::size_t got =
          file.readAt(first, chunk.data(), static_cast<std::size_t>(last - first) + kPieceText + 1);
      // Bytes no longer there (a log cut short meanwhile) hold no header.
      if (got == 0) return kNoHeader;
      for (FileOffset s = last; s >= first; s -= kWidth) {
        if (s <= after) return kNoHeader;
        const auto at = static_cast<std::size_t>(s - first);
        if (at < got && pieceIsHeader(chunk.data() + at, got - at)) return s;
      }
      last = first - kWidth;
    }
    q = lineStart - 1;
  }
  return kNoHeader;
}

FileOffset lineStartOf(LogReader& file, FileOffset offset) {
  constexpr std::size_t kStep = 4096;
  char block[kStep];
  FileOffset end = offset;
  while (end > 0) {
    FileOffset from = std::max<FileOffset>(0, end - static_cast<FileOffset>(kStep));
    auto want = static_cast<std::size_t>(end - from);
    if (file.readAt(from, block, want) != want) return offset;
    for (std::size_t i = want; i > 0; --i) {
      if (block[i - 1] == '\n') return from + static_cast<FileOffset>(i);
    }
    end = from;
  }
  return 0;
}

}  // namespace koralog
