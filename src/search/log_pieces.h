// The lines a search examines are the pieces the log reader hands out: at most 120
// characters, a CR LF or LF line end given as one '\n', a longer line in several pieces.
// The searches read large blocks of their own, so they cut the pieces from those blocks
// here, exactly as the reader would.
#pragma once

#include <cstddef>

#include "log/log_reader.h"

namespace koralog {

// The longest piece, without its '\n'.
inline constexpr std::size_t kPieceText = 120;

struct Piece {
  std::size_t length;    // as read, the '\n' included; 0 when no byte is left
  std::size_t consumed;  // bytes of the file it spans (its CR LF counts 2)
};

// Cuts the piece that starts at bytes[0] into out (at least 122 bytes, NUL-terminated).
// avail is the number of bytes valid from bytes[0]: at least 121, unless the file ends
// with them.
Piece cutPiece(const char* bytes, std::size_t avail, char* out);

// True when the piece that starts at bytes[0] is a call header: what isCallHeader answers
// on the piece cutPiece would cut there, without cutting it. Reads bytes[2] and no byte
// past the first min(avail, 121).
bool pieceIsHeader(const char* bytes, std::size_t avail);

// Results of lastHeaderIn besides an offset.
inline constexpr FileOffset kNoHeader = -1;
inline constexpr FileOffset kUndecided = -2;

// The last piece start s with after < s <= upTo that is a call header, searched backward
// line by line in the file's bytes [spanStart, spanStart + spanLength) held at span (which
// must reach 128 bytes past upTo, or the end of the file, and be readable 128 bytes further).
// kNoHeader when there is none; kUndecided when the span begins too late to tell.
FileOffset lastHeaderIn(const char* span, FileOffset spanStart, std::size_t spanLength,
                        FileOffset after, FileOffset upTo);
// The same in the file, read backward from upTo a line and a bounded chunk at a time.
FileOffset lastHeaderIn(LogReader& file, FileOffset after, FileOffset upTo);

// Where the line that holds the piece starting at offset starts: offset itself when it is
// the file's start or follows a '\n', else the start of the long line it continues.
FileOffset lineStartOf(LogReader& file, FileOffset offset);

}  // namespace koralog
