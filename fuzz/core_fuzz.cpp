// Fuzz target `core`: the log reader and the positioning by date on a log made from the
// input, with jump sizes of 1 to 256 bytes. Checks against a plain model of the file:
// - the pieces read, put together, give the file back (CR LF as '\n'), and every piece's
//   lineStart is its true offset, read from the start and after seeks;
// - atLineStart after a seek says whether the byte before is a line end;
// - where the model finds no ambiguity (no piece of a long line taken for a header): the
//   first and last date, and the step back to the previous call, agree with a linear scan;
//   and when the headers are also in date order, findDate agrees with the linear scan on its
//   result, the header's offset and the position it leaves.
//
// Input: byte 0 the read limit for the piece check; bytes 1-3 the major, minor and maxBack
// jumps less one; byte 4 bit 0 CR LF line ends; bytes 5-8 seek points (in 255ths of the
// file); then the log.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "log/log_core.h"
#include "log/log_position.h"
#include "log/log_reader.h"

namespace {

using namespace koralog;
using namespace koralog::fuzz;

// The limit the log core reads lines with: pieces of at most 120 characters.
constexpr int kLogLineLimit = 121;

// One piece of a line as a text-mode read with a limit delivers it.
struct Piece {
  FileOffset start;
  FileOffset after;
  std::string text;  // CR LF as '\n'
  bool lineStart;    // the first piece of its line
};

// The file cut as readLine cuts it: each line's text and its end ('\n' for LF or CR LF)
// in pieces of limit - 1 characters.
std::vector<Piece> modelPieces(const std::string& raw, int limit) {
  std::vector<Piece> pieces;
  const std::size_t room = static_cast<std::size_t>(limit - 1);
  std::size_t at = 0;
  while (at < raw.size()) {
    std::size_t lf = raw.find('\n', at);
    std::size_t textEnd = lf == std::string::npos ? raw.size() : lf;
    std::size_t rawEnd = lf == std::string::npos ? raw.size() : lf + 1;
    if (lf != std::string::npos && textEnd > at && raw[textEnd - 1] == '\r') --textEnd;
    std::string line = raw.substr(at, textEnd - at);
    if (lf != std::string::npos) line += '\n';
    for (std::size_t cut = 0; cut < line.size(); cut += room) {
      std::string text = line.substr(cut, room);
      bool last = cut + room >= line.size();
      auto start = static_cast<FileOffset>(at + cut);
      auto after = static_cast<FileOffset>(last ? rawEnd : at + cut + room);
      pieces.push_back({start, after, text, cut == 0});
    }
    at = rawEnd;
  }
  return pieces;
}

// Reads the whole file with the limit and compares every piece with the model.
void checkPieces(const std::string& raw, int limit) {
  std::unique_ptr<LogReader> reader = LogReader::open("CALLER");
  if (!reader) fail("cannot open the log");
  std::vector<Piece> model = modelPieces(raw, limit);
  std::vector<char> buffer(static_cast<std::size_t>(limit) + 1);
  for (const Piece& want : model) {
    int length = reader->readLine(buffer.data(), limit);
    std::string got(buffer.data(), static_cast<std::size_t>(std::max(length, 0)));
    if (got != want.text)
      fail("a piece differs from the file at " + std::to_string(want.start), got);
    if (buffer[static_cast<std::size_t>(length)] != '\0') fail("a piece is not NUL-terminated");
    if (reader->lineStart() != want.start)
      fail("lineStart " + std::to_string(reader->lineStart()) + " for a piece at " +
           std::to_string(want.start));
    if (reader->tell() != want.after) fail("tell() after a piece is not the next byte");
  }
  if (reader->readLine(buffer.data(), limit) != 0 || !reader->eof())
    fail("the reader reads past the end of the file");
}

// After a seek: atLineStart, and the piece read starts where the seek went. One reader
// serves every seek, so seeks inside the buffered bytes are checked as well as fresh ones.
void checkSeek(LogReader& reader, const std::string& raw, FileOffset to) {
  if (!reader.seek(to, SEEK_SET)) fail("a seek inside the file was refused");
  auto at = static_cast<std::size_t>(to);
  bool want = at == 0 || raw[at - 1] == '\n';
  if (reader.atLineStart() != want) fail("atLineStart wrong after a seek to " + std::to_string(to));
  if (reader.tell() != to) fail("atLineStart moved the position");
  std::vector<Piece> model = modelPieces(raw.substr(at), kLogLineLimit);
  char buffer[kLogLineLimit + 1];
  int length = reader.readLine(buffer, kLogLineLimit);
  if (model.empty()) {
    if (length != 0) fail("a read at the end of the file delivered text");
    return;
  }
  if (std::string(buffer, static_cast<std::size_t>(length)) != model[0].text)
    fail("the piece after a seek to " + std::to_string(to) + " differs from the file");
  if (reader.lineStart() != to) fail("lineStart after a seek is not the seek's offset");
}

// A header as the linear scan sees it: a piece at a line start that passes the header test.
struct Header {
  FileOffset start;
  FileOffset after;
  DateKey key;
  std::string date;
};

struct Model {
  std::vector<Header> headers;
  bool ambiguous = false;  // a piece inside a long line passes the header test
  bool inOrder = true;     // header dates never go back
};

Model buildModel(const std::string& raw) {
  Model m;
  for (const Piece& piece : modelPieces(raw, kLogLineLimit)) {
    ParseState parse;
    // The piece as the reader delivers it, a NUL in it included.
    std::memcpy(parse.lineBuffer, piece.text.data(), piece.text.size());
    parse.lineBuffer[piece.text.size()] = '\0';
    parse.lineLength = static_cast<int>(piece.text.size());
    if (!isCallHeader(parse)) continue;
    if (!piece.lineStart) {
      m.ambiguous = true;
      continue;
    }
    extractCallDate(parse);
    DateKey key = dateKey(parse.callDate);
    if (!m.headers.empty() && key < m.headers.back().key) m.inOrder = false;
    m.headers.push_back({piece.start, piece.after, key, parse.callDate});
  }
  return m;
}

struct Core {
  LogState log;
  ParseState parse;
};

void openCore(Core& core, const JumpSizes& jumps) {
  core.log.logFile = openLogShared("CALLER");
  if (!core.log.logFile) fail("cannot open the log");
  core.log.jumps = jumps;
}

void checkBounds(Core& core, const Model& m) {
  bool found = findFirstDate(core.log, core.parse);
  findLastDate(core.log, core.parse);
  if (m.ambiguous) return;
  if (found != !m.headers.empty()) fail("findFirstDate disagrees on whether the log has calls");
  if (!found) return;
  if (m.headers.front().date != core.log.firstLogDate) fail("first date", core.log.firstLogDate);
  if (m.headers.back().date != core.log.lastLogDate) fail("last date", core.log.lastLogDate);
}

// From a position, the step back must land on the last header that starts before it.
void checkStepBack(Core& core, const Model& m, FileOffset from) {
  core.log.logFile->seek(from, SEEK_SET);
  bool stepped = stepBackToPreviousCall(core.log, core.parse);
  if (m.ambiguous) return;
  const Header* want = nullptr;
  for (const Header& h : m.headers)
    if (h.start < from) want = &h;
  if (stepped != (want != nullptr))
    fail("the step back from " + std::to_string(from) +
         " found a call: " + std::to_string(stepped));
  FileOffset at = core.log.logFile->tell();
  if (want == nullptr && at != from) fail("a step back that found nothing moved");
  if (want != nullptr && (core.parse.lineOffset != want->start || at != want->after))
    fail("the step back from " + std::to_string(from) + " landed at " +
         std::to_string(core.parse.lineOffset) + " instead of " + std::to_string(want->start));
}

// What findDate must answer, by reading every header in order.
struct Expected {
  DateSearch result;
  const Header* header;  // nullptr past the end
};

Expected linearFind(const Model& m, DateKey target) {
  if (m.headers.empty()) return {DateSearch::AfterLog, nullptr};
  if (target < m.headers.front().key) return {DateSearch::BeforeLog, &m.headers.front()};
  for (const Header& h : m.headers)
    if (h.key >= target) return {h.key == target ? DateSearch::Found : DateSearch::NoCalls, &h};
  return {DateSearch::AfterLog, nullptr};
}

const char* resultName(DateSearch result) {
  switch (result) {
    case DateSearch::Found:
      return "Found";
    case DateSearch::AfterLog:
      return "AfterLog";
    case DateSearch::BeforeLog:
      return "BeforeLog";
    case DateSearch::NoCalls:
      return "NoCalls";
    case DateSearch::NoLog:
      return "NoLog";
  }
  return "?";
}

void checkFindDate(Core& core, const Model& m, const std::string& target, FileOffset from) {
  core.log.logFile->seek(from, SEEK_SET);
  setTargetDate(core.log, target.c_str());
  DateSearch result = findDate(core.log, core.parse);
  if (m.ambiguous || !m.inOrder) return;
  Expected want = linearFind(m, dateKey(core.log.targetDate));
  std::string where = " for " + target + " from " + std::to_string(from);
  if (result != want.result)
    fail(std::string("findDate answered ") + resultName(result) + " instead of " +
         resultName(want.result) + where);
  if (want.header == nullptr) {
    if (!core.log.logFile->eof())
      fail("findDate past the log left the file before its end" + where);
    return;
  }
  if (core.parse.lineOffset != want.header->start)
    fail("findDate ended on the header at " + std::to_string(core.parse.lineOffset) +
         " instead of " + std::to_string(want.header->start) + where);
  if (core.log.logFile->tell() != want.header->after)
    fail("findDate left the file at " + std::to_string(core.log.logFile->tell()) + where);
}

// The dates searched: every header's date, the same dates a day on, and dates that are
// before, after or outside any log.
std::vector<std::string> targetDates(const Model& m) {
  std::vector<std::string> targets{"01-01-80", "12-31-79", "no date", ""};
  for (const Header& h : m.headers) {
    targets.push_back(h.date);
    std::string next = h.date;
    if (next.size() == 8 && next[4] >= '0' && next[4] < '9') {
      ++next[4];
      targets.push_back(next);
    }
    if (targets.size() > 24) break;
  }
  return targets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputCursor in(data, size);
  int limit = 2 + in.byte() % 130;
  JumpSizes jumps{1 + in.byte(), 1 + in.byte(), 1 + in.byte()};
  bool crlf = in.byte() & 1;
  std::uint8_t points[4] = {in.byte(), in.byte(), in.byte(), in.byte()};
  std::string raw = crlf ? withCrLf(in.rest()) : std::string(in.rest());
  writeFile("CALLER", raw);
  InWorkDir inDir;

  auto fileSize = static_cast<FileOffset>(raw.size());
  std::vector<FileOffset> starts{0, fileSize / 2, fileSize};
  for (std::uint8_t p : points) starts.push_back(fileSize * p / 255);

  checkPieces(raw, limit);
  std::unique_ptr<LogReader> reader = LogReader::open("CALLER");
  if (!reader) fail("cannot open the log");
  for (FileOffset at : starts) checkSeek(*reader, raw, at);

  // One core serves every search, as one log state serves the viewer's.
  Model model = buildModel(raw);
  Core core;
  openCore(core, jumps);
  checkBounds(core, model);
  for (FileOffset at : starts) checkStepBack(core, model, at);
  for (std::size_t i = 0; i < model.headers.size() && i < 8; ++i)
    checkStepBack(core, model, model.headers[i].start);
  std::vector<std::string> targets = targetDates(model);
  for (std::size_t i = 0; i < targets.size(); ++i)
    for (FileOffset at : {starts[0], starts[1], starts[2], starts[3 + i % 4]})
      checkFindDate(core, model, targets[i], at);
  return 0;
}
