// The pieces the searches cut from their blocks are the reader's pieces, and the quick
// header test on a piece answers as the parser's header test on the cut piece.
#include "search/log_pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The file's backward search reads a line and a chunk at a time; it answers as the search
// over the whole file held in memory, on lines short and far longer than a chunk.
TEST(LogPiecesTest, HeaderFoundInTheFileAsInMemory) {
  std::mt19937 rng(12);
  TempDir dir;
  std::string bytes = randomBytes(rng, 30000);
  // A line of 70,000 bytes with headers at piece starts inside it, and one past its end.
  std::string longLine(70000, 'q');
  for (std::size_t piece : {5u, 300u, 520u})
    longLine.replace(piece * 120, 28, "06-01-96 (10:00)  A B (2400)");
  bytes += "\n" + longLine + "\n" + randomBytes(rng, 3000);
  writeFile(dir.file("LOG"), bytes);
  auto reader = LogReader::open(dir.file("LOG"));
  ASSERT_NE(reader, nullptr);
  std::string held = bytes + std::string(256, '\0');
  const auto size = static_cast<FileOffset>(bytes.size());
  for (int round = 0; round < 400; ++round) {
    FileOffset upTo = static_cast<FileOffset>(rng() % bytes.size());
    FileOffset after =
        round % 4 == 0 ? -1
                       : std::max<FileOffset>(-1, upTo - static_cast<FileOffset>(rng() % 90000));
    FileOffset want = lastHeaderIn(held.data(), 0, bytes.size(), after, upTo);
    ASSERT_EQ(lastHeaderIn(*reader, after, upTo), want) << "after " << after << " upTo " << upTo;
  }
  // From every piece of the long line, so that each header comes once at a chunk's edge.
  for (FileOffset upTo = 30001; upTo < 30001 + 70000; upTo += 120) {
    ASSERT_EQ(lastHeaderIn(*reader, -1, upTo), lastHeaderIn(held.data(), 0, bytes.size(), -1, upTo))
        << "upTo " << upTo;
  }
  const FileOffset lineEnd = 30001 + 70000;
  EXPECT_EQ(lastHeaderIn(*reader, -1, lineEnd - 1), 30001 + 520 * 120);
  EXPECT_EQ(lastHeaderIn(*reader, 30001 + 300 * 120, 30001 + 519 * 120), kNoHeader);
  EXPECT_LE(lineEnd, size);
}

}  // namespace
}  // namespace koralog
