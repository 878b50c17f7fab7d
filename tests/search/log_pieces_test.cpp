// The pieces the searches cut from their blocks are the reader's pieces, and the quick
// header test on a piece answers as the parser's header test on the cut piece.
#include "search/log_pieces.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "log/call_record.h"
#include "log/log_fixture.h"

namespace koralog {
namespace {

using namespace koralog::testing;
using namespace std::string_literals;

// Random bytes rich in what pieces and headers turn on: line ends, CRs, NULs, '-', '(',
// dates.
std::string randomBytes(std::mt19937& rng, std::size_t size) {
  const char alphabet[] = "\n\r\0-(( 0123456789abcXYZ";
  std::string bytes(size, ' ');
  for (char& c : bytes) c = alphabet[rng() % (sizeof alphabet - 1)];
  for (std::size_t i = 0; i + 40 < size; i += 1 + rng() % 300) {
    // Headers, some holding a NUL, some with a date that is no date; and long lines.
    const std::string headers[] = {"12-31-99 (10:00)  A B (2400)", "02-29-00 (10:00)  A\0B (2400)"s,
                                   "02-30-00 (10:00)  A B (2400)", "12-31-9x (10:00)  A B (2400)"};
    std::string line = rng() % 2 ? headers[rng() % 4] : std::string(rng() % 130, 'q');
    bytes.replace(i, line.size(), line);
    if (rng() % 2) bytes[i + line.size()] = '\n';
  }
  return bytes;
}

TEST(LogPiecesTest, PiecesAreTheReadersPieces) {
  std::mt19937 rng(9);
  for (int round = 0; round < 20; ++round) {
    TempDir dir;
    std::string bytes = randomBytes(rng, 4000 + rng() % 500);
    writeFile(dir.file("LOG"), bytes);
    auto reader = LogReader::open(dir.file("LOG"));
    ASSERT_NE(reader, nullptr);
    bytes.append(256, '\0');  // readable past the end, as the scan's buffer is
    std::size_t at = 0;
    char want[122];
    while (int length = reader->readLine(want, 121)) {
      char got[122];
      Piece piece = cutPiece(bytes.data() + at, bytes.size() - 256 - at, got);
      ASSERT_EQ(piece.length, static_cast<std::size_t>(length)) << "at " << at;
      ASSERT_EQ(std::string(got, piece.length), std::string(want, piece.length)) << "at " << at;
      at += piece.consumed;
      ASSERT_EQ(static_cast<FileOffset>(at), reader->tell());
    }
    EXPECT_EQ(at, bytes.size() - 256);
  }
}

TEST(LogPiecesTest, QuickHeaderTestAgreesWithTheParser) {
  std::mt19937 rng(4);
  std::string bytes = randomBytes(rng, 200000);
  bytes.append(256, '\0');
  int headers = 0;
  for (std::size_t at = 0; at + 256 < bytes.size(); ++at) {
    std::size_t avail =
        std::min<std::size_t>(bytes.size() - 256 - at, rng() % 4 ? 200 : rng() % 130);
    ParseState parse;
    parse.lineLength =
        static_cast<int>(cutPiece(bytes.data() + at, avail, parse.lineBuffer).length);
    bool want = isCallHeader(parse);
    headers += want;
    ASSERT_EQ(pieceIsHeader(bytes.data() + at, avail), want) << "at " << at << " avail " << avail;
  }
  EXPECT_GT(headers, 100);
}

}  // namespace
}  // namespace koralog
