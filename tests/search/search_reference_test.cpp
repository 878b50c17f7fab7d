// The fast scans against the plain line-by-line reference: on logs written by the log
// generator (CR LF and LF, hostile names, lines longer than a read, calls without an end
// line) and on a log of random lines built to hit every corner of the reader's pieces.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "build_program.h"
#include "log/log_fixture.h"
#include "search/search_range.h"
#include "search_fixture.h"

namespace koralog {
namespace {

using namespace koralog::testing;

// 40 days across the change of century, every seventh without calls.
std::string generate(const TempDir& dir, bool lf) {
  std::string command = buildProgram("genlog") + " --out " + dir.path() +
                        " --start 12-10-99 --days 40 --calls-per-day 25 --empty-every 7" +
                        " --seed 5 --odd-names" + (lf ? " --lf" : "");
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return dir.file("CALLER");
}

struct Range {
  const char* from;
  const char* to;
};

// The whole log, one day, a stretch across the new year, a day without calls as the
// beginning, dates before and after the log, a beginning after the ending.
const Range kRanges[] = {{"01/01/80", "12/31/79"}, {"12/25/99", "12/25/99"},
                         {"12/30/99", "01/02/00"}, {"12/16/99", "12/20/99"},
                         {"01/01/99", "12/12/99"}, {"01/15/00", "06/01/00"},
                         {"06/01/00", "07/01/00"}, {"01/05/00", "12/31/99"}};

// Compares the search with the reference on a fresh core each, for one request.
void expectSameAsReference(const std::string& path, const SearchRequest& request) {
  SCOPED_TRACE(request.what + " " + request.fromDate + "-" + request.toDate);
  LogCore fast;
  openSearchCore(fast, path);
  fast.log.jumps = JumpSizes{2048, 600, 1024};
  RecordingObserver seen;
  ScanResult result = searchOneLog(fast, request, seen, SearchPacing{std::chrono::milliseconds(0)});
  LogCore slow;
  openSearchCore(slow, path);
  slow.log.jumps = fast.log.jumps;
  RefResult want = refSearchOneLog(slow, request);
  EXPECT_EQ(result.end, want.full ? ScanEnd::TableFull : ScanEnd::Done);
  EXPECT_EQ(seen.full, want.full ? 1 : 0);
  EXPECT_EQ(result.count, want.hits.size());
  EXPECT_EQ(seen.result.dates, want.dates);
  ASSERT_EQ(seen.result.hits.size(), want.hits.size());
  for (std::size_t i = 0; i < want.hits.size(); ++i) {
    EXPECT_EQ(seen.result.hits[i], want.hits[i]) << i;
  }
  EXPECT_EQ(tableTexts(fast), hitTexts(want));
  const DayTotals& a = fast.totals;
  const DayTotals& b = slow.totals;
  EXPECT_EQ(std::tie(a.calls, a.minutes, a.downloads, a.uploads, a.messages, a.pages,
                     a.questionnaires, a.newUsers, a.carrierDrops),
            std::tie(b.calls, b.minutes, b.downloads, b.uploads, b.messages, b.pages,
                     b.questionnaires, b.newUsers, b.carrierDrops));
}

TEST(SearchReferenceTest, GeneratedLogsCrLfAndLf) {
  // Texts in headers, in bodies, across the two pieces of the long line ("LIMIT OF 120" is
  // split there) and in its second piece; names plain, hyphenated, cut to 18 and local.
  const char* texts[] = {"game.zip",      "OFF AT",         "-9",
                         "LIMIT OF 120",  "120 CHARACTERS", "(",
                         "ACCESS DENIED", "  SECURITY:",    "NO SUCH TEXT"};
  const char* names[] = {"JOHN DOE", "sysop", "MARY O'BRIEN-SMITH", "SUSAN VANDERBILT-H", "NOBODY"};
  for (bool lf : {false, true}) {
    TempDir dir;
    std::string path = generate(dir, lf);
    for (const Range& range : kRanges) {
      for (const char* text : texts)
        expectSameAsReference(path, {SearchKind::String, text, range.from, range.to});
      for (const char* name : names)
        expectSameAsReference(path, {SearchKind::User, name, range.from, range.to});
    }
  }
}

// Random lines: headers (some with NUL bytes, some cut short), long lines whose later pieces
// look like headers, lines of 119, 120, 121 and 240 characters, lone CRs, CR CR LF, and the
// text in every position, in both cases.
std::string randomLog(std::uint32_t seed, bool crlf) {
  std::mt19937 rng(seed);
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const std::string bits[] = {"abc",
                              "ABC",
                              "x",
                              "-",
                              "(",
                              ")",
                              "\r",
                              std::string(1, '\0'),
                              "01-02-00 (10:00)  A B (2400)",
                              "Off ",
                              "zq",
                              " ",
                              "******************"};
  std::string log;
  int day = 1;
  for (int line = 0; line < 4000; ++line) {
    std::string text;
    int kind = pick(10);
    if (kind < 3) {
      if (pick(40) == 0) ++day;
      char header[64];
      std::snprintf(header, sizeof header, "%02d-%02d-%02d (%02d:%02d)  ", 1 + day / 28 % 12,
                    1 + day % 28, (day / 336 + 99) % 100, pick(24), pick(60));
      text = header;
      text += pick(2) ? "ABC DEF" : "abc x-y";
      text += pick(3) ? " (9600)" : "";
    } else if (kind < 5) {
      std::size_t length =
          std::vector<std::size_t>{118, 119, 120, 121, 122, 239, 240, 241}[pick(8)];
      while (text.size() < length) text += bits[pick(13)];
      text.resize(length);
    } else {
      for (int n = pick(12); n > 0; --n) text += bits[pick(13)];
    }
    if (pick(30) == 0)
      text.insert(0, std::string(120 * (1 + pick(2)), 'y'));  // a later piece is a header
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\0' && pick(2)) text[i] = 'n';
    log += text;
    log += crlf ? (pick(20) == 0 ? "\r\r\n" : "\r\n") : "\n";
  }
  return log;
}

TEST(SearchReferenceTest, RandomPiecesOfTheReader) {
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    for (bool crlf : {false, true}) {
      TempDir dir;
      std::string path = dir.file("CALLER");
      std::string first = "01-01-99 (00:00)  FIRST ABC (2400)";
      writeFile(path, first + "\n" + randomLog(seed, crlf));
      SCOPED_TRACE("seed " + std::to_string(seed) + (crlf ? " CRLF" : " LF"));
      for (const char* text : {"ABC", "abc x", "ZQ", "-", "X-Y (", "AB", "C", "(9600)", "Y01-"})
        expectSameAsReference(path, {SearchKind::String, text, "01/01/80", "12/31/79"});
      for (const char* name : {"ABC DEF", "ABC", "FIRST ABC", "abc x-y"})
        expectSameAsReference(path, {SearchKind::User, name, "01/01/80", "12/31/79"});
    }
  }
}

}  // namespace
}  // namespace koralog
