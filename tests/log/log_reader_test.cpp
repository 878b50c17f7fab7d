// The log reader: lines as a text-mode stream delivers them, with their true offsets.
#include "log/log_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "log_fixture.h"

namespace koralog {
namespace {

using testing::TempDir;
using testing::writeFile;

// A delivered piece of a line together with the offset where the reader says it starts.
struct Piece {
  std::string text;
  FileOffset start;
};

std::vector<Piece> readAll(LogReader& reader, int limit) {
  std::vector<Piece> pieces;
  char buffer[256];
  // Reads until readLine returns 0. The piece is copied by length, so it never depends on a
  // terminator.
  while (int n = reader.readLine(buffer, limit))
    pieces.push_back({std::string(buffer, n), reader.lineStart()});
  return pieces;
}

TEST(LogReaderTest, LineEndsAndPieces) {
  std::string longLine(130, 'x');
  struct Case {
    std::string bytes;
    std::vector<Piece> pieces;
  } cases[] = {
      {"ab\r\ncd\r\n", {{"ab\n", 0}, {"cd\n", 4}}},
      {"ab\ncd\n", {{"ab\n", 0}, {"cd\n", 3}}},
      {"ab\r\ncd", {{"ab\n", 0}, {"cd", 4}}},
      {"a\rb\r\n\r\n", {{"a\rb\n", 0}, {"\n", 5}}},  // a lone CR is text
      {"ab\r", {{"ab\r", 0}}},
      {longLine + "\r\nz\n",
       {{std::string(120, 'x'), 0}, {std::string(10, 'x') + "\n", 120}, {"z\n", 132}}},
      {std::string(120, 'y') + "\r\n", {{std::string(120, 'y'), 0}, {"\n", 120}}},
      {std::string(119, 'y') + "\r\n", {{std::string(119, 'y') + "\n", 0}}},
      {std::string(119, 'y') + "\rz", {{std::string(119, 'y') + "\r", 0}, {"z", 120}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    writeFile(dir.file("log"), c.bytes);
    auto reader = LogReader::open(dir.file("log"));
    ASSERT_NE(reader, nullptr);
    std::vector<Piece> pieces = readAll(*reader, 121);
    ASSERT_EQ(pieces.size(), c.pieces.size()) << c.bytes;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_EQ(pieces[i].text, c.pieces[i].text) << c.bytes;
      EXPECT_EQ(pieces[i].start, c.pieces[i].start) << c.bytes;
    }
    // Once every piece has been read, the reader is at end of file and tell equals the file size.
    EXPECT_TRUE(reader->eof());
    EXPECT_EQ(reader->tell(), static_cast<FileOffset>(c.bytes.size()));
  }
}

// A CR LF split between two blocks of the file is still one line end.
TEST(LogReaderTest, LineEndAcrossBlocks) {
  // These lengths put the CR LF just before, across and just after offset 4096.
  for (std::size_t textLength : {4095u, 4094u, 4096u}) {
    TempDir dir;
    writeFile(dir.file("log"), std::string(textLength, 'a') + "\r\nb\r\n");
    auto reader = LogReader::open(dir.file("log"));
    std::vector<Piece> pieces = readAll(*reader, 121);
    ASSERT_GE(pieces.size(), 2u);
    // The long line comes out in 120-byte pieces, so its last piece holds textLength % 120 bytes
    // plus "\n". For 4095 that is 15, since 34 × 120 = 4080.
    EXPECT_EQ(pieces[pieces.size() - 2].text, std::string(textLength % 120, 'a') + "\n");
    EXPECT_EQ(pieces.back().text, "b\n");
    // "b" starts after the text and both bytes of the CR LF.
    EXPECT_EQ(pieces.back().start, static_cast<FileOffset>(textLength) + 2);
  }
}

// Every line can be given back, however the buffer was refilled while it was read: 5 MiB
// of lines of every length up to a long line's piece, so that some lines straddle the
// moment the full buffer drops what it delivered.
TEST(LogReaderTest, EveryLineCanBeGivenBackAcrossRefills) {
  TempDir dir;
  std::string log;
  for (std::size_t i = 0; log.size() < 5u << 20; ++i)
    log += std::string(i * 37 % 130, static_cast<char>('a' + i % 26)) + (i % 3 ? "\r\n" : "\n");
  writeFile(dir.file("log"), log);
  auto reader = LogReader::open(dir.file("log"));
  char line[122], again[122];
  std::size_t lines = 0;
  for (int n; (n = reader->readLine(line, sizeof line)) > 0; ++lines) {
    FileOffset start = reader->lineStart();
    // After unreadLine, the next readLine must return the same length, text and start.
    reader->unreadLine();
    ASSERT_EQ(reader->readLine(again, sizeof again), n) << "line at " << start;
    ASSERT_STREQ(again, line) << "line at " << start;
    ASSERT_EQ(reader->lineStart(), start);
  }
  // This checks that the loop really read the whole file and did not stop early.
  EXPECT_GT(lines, 40000u);
}

TEST(LogReaderTest, EndOfFileLeavesBufferAlone) {
  TempDir dir;
  writeFile(dir.file("log"), "only\n");
  auto reader = LogReader::open(dir.file("log"));
  char buffer[16];
  ASSERT_EQ(reader->readLine(buffer, 16), 5);
  // Reading the last line does not set eof. It is set only when a read returns 0, and that read
  // leaves the buffer unchanged.
  EXPECT_FALSE(reader->eof());
  EXPECT_EQ(reader->readLine(buffer, 16), 0);
  EXPECT_TRUE(reader->eof());
  EXPECT_STREQ(buffer, "only\n");
}

TEST(LogReaderTest, Seeks) {
  TempDir dir;
  writeFile(dir.file("log"), "first\r\nsecond\r\nthird\r\n");
  auto reader = LogReader::open(dir.file("log"));
  char buffer[32];
  // Seeking before the start fails. The second seek, 100 before the end of a 22-byte file, fails
  // the same way, and the position stays at 0.
  EXPECT_FALSE(reader->seek(-1, SEEK_SET));  // before the start: refused, position kept
  EXPECT_FALSE(reader->seek(-100, SEEK_END));
  EXPECT_EQ(reader->tell(), 0);
  // A new reader counts as freshly sought and at a line start.
  EXPECT_TRUE(reader->freshAfterSeek());
  EXPECT_TRUE(reader->atLineStart());

  ASSERT_TRUE(reader->seek(-7, SEEK_END));
  // 22 − 7 = 15, which is where "third" starts.
  EXPECT_EQ(reader->tell(), 15);
  EXPECT_TRUE(reader->atLineStart());
  reader->readLine(buffer, 32);
  EXPECT_STREQ(buffer, "third\n");
  EXPECT_FALSE(reader->freshAfterSeek());

  // "second" starts at 7, so offset 9 is inside it.
  ASSERT_TRUE(reader->seek(9, SEEK_SET));  // inside "second"
  EXPECT_FALSE(reader->atLineStart());
  ASSERT_TRUE(reader->seek(-3, SEEK_CUR));
  // 9 − 3 = 6, the LF of "first\r\n". A read from there delivers just "\n" with lineStart 6.
  EXPECT_EQ(reader->tell(), 6);  // between CR and LF: still inside the line
  EXPECT_FALSE(reader->atLineStart());
  reader->readLine(buffer, 32);
  EXPECT_STREQ(buffer, "\n");
  EXPECT_EQ(reader->lineStart(), 6);
  EXPECT_EQ(reader->size(), 22);

  // A seek past the end succeeds and keeps the offset, but no line can be read there.
  ASSERT_TRUE(reader->seek(40, SEEK_SET));  // past the end: no line, position kept
  EXPECT_FALSE(reader->atLineStart());
  EXPECT_EQ(reader->tell(), 40);
  EXPECT_EQ(reader->readLine(buffer, 32), 0);
  EXPECT_TRUE(reader->eof());
}

TEST(LogReaderTest, SeekWithinBufferReadsNothingAgain) {
  TempDir dir;
  std::string bytes;
  for (int i = 0; i < 200; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  writeFile(dir.file("log"), bytes);
  auto reader = LogReader::open(dir.file("log"));
  std::vector<Piece> first = readAll(*reader, 121);
  std::uint64_t fetched = reader->bytesFetched();
  // Reading everything fetched each byte of the file exactly once.
  EXPECT_EQ(fetched, bytes.size());
  reader->seek(first[100].start, SEEK_SET);
  char buffer[32];
  reader->readLine(buffer, 32);
  EXPECT_STREQ(buffer, "line 100\n");
  EXPECT_EQ(reader->bytesFetched(), fetched);
}

TEST(LogReaderTest, OpensOnlyReadableFiles) {
  TempDir dir;
  EXPECT_EQ(LogReader::open(dir.file("missing")), nullptr);
  // Both a missing file and a directory give nullptr.
  EXPECT_EQ(LogReader::open(dir.path()), nullptr);
}

}  // namespace
}  // namespace koralog
