// The call sweep against the day load's own way of reading: random logs of headers, body
// phrases, lines outside calls, long lines, NULs and stray CRs give the same calls, field for
// field, as reading them line by line through the reader and parseCall; and the line masks
// of every instruction set against the bytes themselves.
#include "log/call_sweep.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "log/call_body.h"
#include "log/log_position.h"
#include "log/simd/instruction_set.h"
#include "log_fixture.h"

namespace koralog {
namespace {

using testing::TempDir;
using testing::writeFile;

// What a call parse leaves: the fields of the day list, its export and its new-user note.
struct ParsedCall {
  FileOffset offset = 0;
  std::string date, time, speed, name, security, flags, note;
  int minutes = 0, downloads = 0, uploads = 0, messages = 0, pages = 0, questionnaires = 0;
  bool isLocal = false, saysLocal = false, newUser = false;
  friend bool operator==(const ParsedCall&, const ParsedCall&) = default;
};

std::ostream& operator<<(std::ostream& out, const ParsedCall& c) {
  return out << c.offset << " [" << c.date << "|" << c.time << "|" << c.speed << "|" << c.name
             << "|" << c.security << "|" << c.flags << "|" << c.note << "] " << c.minutes << ","
             << c.downloads << "," << c.uploads << "," << c.messages << "," << c.pages << ","
             << c.questionnaires << " local " << c.isLocal << c.saysLocal << " new " << c.newUser;
}

ParsedCall snapshot(const ParseState& p, FileOffset offset) {
  return ParsedCall{offset,         p.callDate,           p.callTime,          p.callSpeed,
                    p.callName,     p.callSecurity,       p.callFlags,         p.newUserNote,
                    p.callMinutes,  p.callDownloads,      p.callUploads,       p.callMessages,
                    p.callPages,    p.callQuestionnaires, p.callIsHiddenLocal, p.callSaysLocal,
                    p.callIsNewUser};
}

struct Reference {
  std::vector<ParsedCall> calls;
  bool lastCut = false;  // the file ended inside the last call
};

// The calls as the day load reads them: through the reader, header by header, each parsed
// to its end line, the lines between calls skipped.
Reference readByLines(const std::string& path, const FlagDefTable& flags, bool showLocal) {
  Reference ref;
  LogState log;
  log.logFile = LogReader::open(path);
  ParseState parse;
  DayTotals totals;
  if (!syncToNextHeader(log, parse)) return ref;
  for (;;) {
    FileOffset offset = parse.lineOffset;
    extractCallDate(parse);
    parseCall(parse, *log.logFile, totals, flags, showLocal);
    ref.lastCut = log.logFile->eof();
    ref.calls.push_back(snapshot(parse, offset));
    if (ref.lastCut || !syncToNextHeader(log, parse)) return ref;
  }
}

class Collect : public SweptCallSink {
 public:
  void call(const ParseState& parse, FileOffset headerOffset) override {
    calls.push_back(snapshot(parse, headerOffset));
  }
  std::vector<ParsedCall> calls;
};

// A random log: headers (some not quite headers, some local, some new users), body lines of
// phrases and near misses at any column, lines outside calls, lines past the reader's piece
// length, NULs and lone CRs.
std::string randomLog(std::mt19937& random) {
  const std::string pieces[] = {"Completed",
                                "Operator paged for CHAT",
                                "Message Left: to ALL",
                                "Comment Left:",
                                "Free download: X.ZIP",
                                "Questionnaire",
                                "Security:        110",
                                "Security level: 20",
                                "Carrier Lost",
                                "Link Lost",
                                "Minutes Used:    42",
                                "Registration Information Saved",
                                " Off at normal logoff",
                                "******************",
                                "(D) A.ZIP  123 bytes Completed",
                                "(U) B.ZIP  9 bytes Completed",
                                "Password Failure",
                                "Left",
                                "Comple",
                                "Of",
                                "*",
                                "NEW USER",
                                "Local",
                                "\r",
                                std::string(1, '\0'),
                                "\xE9\xFF",
                                "  ",
                                "12-",
                                "x(y)"};
  const std::string names[] = {"JOHN DOE",      "MARY O'NEIL-SMITH",
                               "SYSOP",         "AL",
                               "(1) BOB JONES", "A VERY LONG NAME INDEED PAST TWENTY",
                               "QU\"OTE, ME"};
  const std::string speeds[] = {"2400", "Local", "14400", "", "9600"};
  std::string log;
  auto body = [&](std::size_t most) {
    std::string line(random() % 8, ' ');
    for (std::size_t k = random() % 4; k > 0; --k) line += pieces[random() % std::size(pieces)];
    if (random() % 25 == 0) line += std::string(100 + random() % 250, 'Q');  // in pieces
    return line.substr(0, most);
  };
  // A line about as long as the reader's pieces, with a phrase or a header-like text ending
  // at its end or starting where a piece would.
  auto edge = [&] {
    const std::size_t lengths[] = {118, 119, 120, 121, 122, 239, 240, 241};
    std::size_t length = lengths[random() % std::size(lengths)];
    std::string tail = random() % 2 ? "Minutes Used:    42" : "01-02-91 (10:00)  EDGE CASE (2400)";
    std::string line(length, 'e');
    if (random() % 2)
      line.replace(length - std::min(length, tail.size()), tail.size(), tail);
    else
      line = line.substr(0, 120) + tail;
    return line;
  };
  const char* end = random() % 3 == 0 ? "\n" : "\r\n";
  for (int call = 0, calls = 1 + static_cast<int>(random() % 30); call < calls; ++call) {
    if (random() % 5 == 0) log += (random() % 2 ? body(200) : edge()) + end;  // outside any call
    char date[16];
    std::snprintf(date, sizeof date, "%02d-%02d-91", 1 + static_cast<int>(random() % 3),
                  1 + static_cast<int>(random() % 28));
    std::string head = std::string(date) + " (1" + std::to_string(random() % 10) + ":00)  " +
                       names[random() % std::size(names)];
    std::string speed = speeds[random() % std::size(speeds)];
    if (!speed.empty()) head += " (" + speed + ")";
    if (random() % 6 == 0) head += body(40);
    log += head + end;
    for (std::size_t n = random() % 7; n > 0; --n)
      log += (random() % 10 ? body(300) : edge()) + end;
    if (random() % 4 != 0)
      log += random() % 2 ? "      JOHN Off at normal logoff" : "******************";
    log += end;
  }
  if (random() % 8 == 0) log.resize(log.size() - 1 - random() % 20);  // cut off at the end
  return log;
}

TEST(CallSweepTest, CallsAsTheDayLoadReadsThem) {
  std::mt19937 random(5);
  TempDir dir;
  FlagDefTable defined;
  defined.flagDefs = {FlagDef{'A', "LOST"}, FlagDef{'B', "OFF AT"}};
  defined.flagDefCount = 2;
  for (int round = 0; round < 300; ++round) {
    std::string log = randomLog(random);
    writeFile(dir.file("CALLER"), log);
    bool showLocal = round % 2 == 0;
    FlagDefTable flags = round % 3 == 0 ? defined : FlagDefTable{};
    Reference ref = readByLines(dir.file("CALLER"), flags, showLocal);
    std::string padded = log + std::string(64, 'Z');  // never read as log: past the size
    Collect sink;
    SweepResult result = sweepCalls(padded.data(), log.size(), 0, true, INT64_MAX,
                                    SweepSettings{showLocal, &flags}, sink);
    bool irregular = (!log.empty() && log.back() != '\n') || ref.lastCut;
    ASSERT_EQ(result.end, irregular ? SweepEnd::Irregular : SweepEnd::EndOfLog) << round;
    std::size_t whole = ref.calls.size() - (irregular && !ref.calls.empty() ? 1 : 0);
    ASSERT_GE(sink.calls.size(), whole) << round;
    ASSERT_LE(sink.calls.size(), ref.calls.size()) << round;
    for (std::size_t i = 0; i < sink.calls.size(); ++i)
      ASSERT_EQ(sink.calls[i], ref.calls[i]) << "round " << round << " call " << i;
    if (!ref.calls.empty()) {
      EXPECT_EQ(result.firstHeader, ref.calls[0].offset);
    }
  }
}

// A sweep told to stop at an offset parses the calls that start before it, reading on past
// it to their ends, and stops on the first header after them; one that starts on a line
// that only looks like a header (inside another call) takes it for one, as the day load
// would from there.
TEST(CallSweepTest, StopsOnTheFirstHeaderAtOrAfterItsEnd) {
  const std::string log =
      "01-02-91 (10:00)  ANN LEE (2400)\r\n"
      "      Minutes Used:    10\r\n"
      "01-02-91 (10:05)  BOB RAY (2400)\r\n"  // Ann's call never ended
      "      ANN Off at normal logoff\r\n"
      "=== between ===\r\n"
      "01-02-91 (10:09)  CY POE (2400)\r\n"
      "******************\r\n";
  const auto bob = static_cast<FileOffset>(log.find("01-02-91 (10:05)"));
  const auto cy = static_cast<FileOffset>(log.find("01-02-91 (10:09)"));
  std::string padded = log + std::string(64, '\0');
  FlagDefTable flags;
  for (FileOffset stopAt : {FileOffset{1}, bob, cy}) {
    Collect sink;
    SweepResult r =
        sweepCalls(padded.data(), log.size(), 0, true, stopAt, SweepSettings{true, &flags}, sink);
    ASSERT_EQ(r.end, SweepEnd::NextHeader) << stopAt;
    EXPECT_EQ(r.next, stopAt == cy ? cy : bob);
    ASSERT_EQ(sink.calls.size(), stopAt == cy ? 2u : 1u);
    EXPECT_EQ(sink.calls[0].name, "Ann Lee");
    EXPECT_EQ(sink.calls[0].minutes, 10);
    if (stopAt == cy) {
      EXPECT_EQ(sink.calls[1].name, "Bob Ray");
    }
  }
  Collect fromInside;
  SweepResult r = sweepCalls(padded.data() + bob, log.size() - bob, bob, true, cy,
                             SweepSettings{true, &flags}, fromInside);
  EXPECT_EQ(r.firstHeader, bob);
  ASSERT_EQ(fromInside.calls.size(), 1u);
  EXPECT_EQ(fromInside.calls[0].name, "Bob Ray");
  // Bytes that end inside a call, short of the file's end, cannot finish it.
  Collect cut;
  EXPECT_EQ(sweepCalls(padded.data(), 70, 0, false, cy, SweepSettings{true, &flags}, cut).end,
            SweepEnd::Irregular);
  EXPECT_TRUE(cut.calls.empty());
}

// The lines a sink watches, as the special lists' day walk meets them: a header (by its
// offset), a body line that holds the marked text or the watched phrase, and a line outside
// calls that begins with '=', each with its text as the parser sees it.
constexpr const char* kMarkedText = "Password Failure";

std::string watchedBodyLine(const ParseState& parse) {
  std::string_view text = lineText(parse);
  bool wanted =
      text.find(kMarkedText) != std::string_view::npos || (keywordsIn(text) & kCompleted) != 0;
  return wanted ? "B " + std::string(text) : "";
}

std::string watchedOutsideLine(const ParseState& parse) {
  return parse.lineBuffer[0] == '=' ? "O " + std::string(lineText(parse)) : "";
}

// The walk over every call of the log, line by line through the reader: what walkDay does
// for one day, over all of them.
std::vector<std::string> walkByLines(const std::string& path) {
  std::vector<std::string> seen;
  LogState log;
  log.logFile = LogReader::open(path);
  ParseState parse;
  auto note = [&seen](std::string line) {
    if (!line.empty()) seen.push_back(std::move(line));
  };
  if (!syncToNextHeader(log, parse)) return seen;
  LogReader& file = *log.logFile;
  for (bool headerWaiting = true; headerWaiting || readLogLine(parse, file) > 0;) {
    headerWaiting = false;
    if (!isCallHeader(parse)) {
      note(watchedOutsideLine(parse));
      continue;
    }
    seen.push_back("H " + std::to_string(parse.lineOffset));
    if (isCallEnd(parse, file)) continue;
    for (;;) {
      if (readLogLine(parse, file) == 0) return seen;
      if (isCallHeader(parse)) {
        headerWaiting = true;
        break;
      }
      if (isCallEnd(parse, file)) {
        note(watchedOutsideLine(parse));
        break;
      }
      note(watchedBodyLine(parse));
    }
  }
  return seen;
}

class CollectLines : public SweptCallSink {
 public:
  void header(const ParseState&, FileOffset headerOffset) override {
    seen.push_back("H " + std::to_string(headerOffset));
  }
  void call(const ParseState&, FileOffset) override {}
  void bodyLine(const ParseState& parse, unsigned, bool) override {
    if (std::string line = watchedBodyLine(parse); !line.empty()) seen.push_back(line);
  }
  void outsideLine(const ParseState& parse) override {
    if (std::string line = watchedOutsideLine(parse); !line.empty()) seen.push_back(line);
  }
  std::vector<std::string> seen;
};

// Random logs with lines that begin with '=' (some of them the later pieces of long lines,
// some the lines that end calls): the sweep hands its sink the lines the walk would meet,
// and only those it names. A call cut off by the file's end is the walk's alone.
TEST(CallSweepTest, WatchedLinesAsTheDayWalkMeetsThem) {
  std::mt19937 random(11);
  TempDir dir;
  FlagDefTable flags;
  for (int round = 0; round < 300; ++round) {
    std::string log = randomLog(random);
    std::string marked;
    for (std::size_t start = 0, end; start < log.size(); start = end + 1) {
      end = std::min(log.find('\n', start), log.size());
      std::string line = log.substr(start, end - start);
      if (line.size() > 120 && random() % 2) line[120] = '=';
      if (!line.empty() && random() % 4 == 0) line[0] = '=';
      marked += line + (end < log.size() ? "\n" : "");
    }
    writeFile(dir.file("CALLER"), marked);
    std::vector<std::string> expected = walkByLines(dir.file("CALLER"));
    std::vector<std::size_t> marks;
    for (std::size_t at = marked.find(kMarkedText); at != std::string::npos;
         at = marked.find(kMarkedText, at + 1))
      marks.push_back(at);
    SweepSettings settings{round % 2 == 0, &flags, {}};
    settings.watch = {kCompleted, marks.data(), marks.size(), '='};
    std::string padded = marked + std::string(64, 'Z');
    CollectLines sink;
    SweepResult result =
        sweepCalls(padded.data(), marked.size(), 0, true, INT64_MAX, settings, sink);
    if (result.end == SweepEnd::Irregular) {
      // The last call, or the line after it, was cut off by the file's end: the day load
      // reads it, not the sweep. Up to its header, the lines are the walk's.
      auto cut = [](std::vector<std::string>& seen) {
        while (!seen.empty() && seen.back()[0] != 'H') seen.pop_back();
        if (!seen.empty()) seen.pop_back();
      };
      cut(expected);
      cut(sink.seen);
    }
    ASSERT_EQ(sink.seen, expected) << "round " << round;
  }
}

// The line masks read one byte at a time.
std::vector<LineMasks> plainLineMasks(const std::string& bytes, std::size_t blocks) {
  std::string firsts, seconds;
  for (const BodyPhrase& phrase : kBodyPhrases) {
    firsts += phrase.text[0];
    seconds += phrase.text[1];
  }
  std::vector<LineMasks> expected(blocks, LineMasks{0, 0, 0});
  for (std::size_t i = 0; i < blocks * 64; ++i) {
    std::uint64_t bit = std::uint64_t{1} << (i % 64);
    LineMasks& m = expected[i / 64];
    if (bytes[i] == '\n') m.newlines |= bit;
    if (bytes[i] == '\0') m.nuls |= bit;
    if (firsts.find(bytes[i]) != std::string::npos &&
        seconds.find(bytes[i + 1]) != std::string::npos)
      m.phrases |= bit;
  }
  return expected;
}

// Every kernel this machine runs, the scalar one included, against the plain reading.
void expectEveryKernelReads(const std::string& bytes, std::size_t blocks, const std::string& what) {
  std::vector<LineMasks> expected = plainLineMasks(bytes, blocks);
  for (InstructionSet set : usableInstructionSets()) {
    std::vector<LineMasks> got(blocks);
    kernelsFor(set).lineMasks(bytes.data(), blocks, got.data());
    for (std::size_t b = 0; b < blocks; ++b) {
      EXPECT_EQ(got[b].newlines, expected[b].newlines)
          << instructionSetName(set) << ' ' << what << ' ' << b;
      EXPECT_EQ(got[b].nuls, expected[b].nuls)
          << instructionSetName(set) << ' ' << what << ' ' << b;
      EXPECT_EQ(got[b].phrases, expected[b].phrases)
          << instructionSetName(set) << ' ' << what << ' ' << b;
    }
  }
}

TEST(LineMasksTest, EveryInstructionSetMarksTheBytesThemselves) {
  std::mt19937 random(3);
  const std::string alphabet = std::string("COMFQSLR*oHapfeiru\n\r -") + '\0' + "\xC3\xE5xyz";
  constexpr std::size_t kBlocks = 40;
  std::string bytes(kBlocks * 64 + 64, ' ');
  for (char& c : bytes) c = alphabet[random() % alphabet.size()];
  expectEveryKernelReads(bytes, kBlocks, "random");
}

// Bytes at the edges of a block: the last byte of one, the first of the next, a phrase
// whose second letter is in the next block, a CR alone, and bytes above 127 whose low
// nibble is a letter's ('\xC3' and 'C', '\xCF' and 'O').
TEST(LineMasksTest, EveryInstructionSetReadsBlockEdges) {
  struct Case {
    std::size_t at;
    std::string text;
  };
  const Case cases[] = {{63, "\n"},
                        {64, "\n"},
                        {0, "\n\n"},
                        {62, "\r\n"},
                        {63, "\r"},
                        {63, std::string(1, '\0')},
                        {64, std::string(2, '\0')},
                        {63, "Op"},
                        {127, "Ca"},
                        {62, "\xC3\xCF"},
                        {0, "\xCF\xC3"},
                        {125, "**"}};
  for (const Case& c : cases) {
    std::string bytes(3 * 64 + 64, 'x');
    bytes.replace(c.at, c.text.size(), c.text);
    expectEveryKernelReads(bytes, 3, std::to_string(c.at));
  }
}

}  // namespace
}  // namespace koralog
