// Cutting reader pieces out of a block of log bytes, and finding where a line starts.
#include "search/log_pieces.h"

#include <algorithm>
#include <cstring>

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
