// The report's part of the day sweep: each chunk's calls, new users, transfers and critical
// entries kept by day run in the worker that swept it, with their texts numbered there; the
// calling thread counts them into the tally.
#include "lists/report_sweep.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "lists/special_lists.h"
#include "log/call_body.h"
#include "log/day_load.h"

namespace koralog {

namespace {

struct SweptTransfer {
  ListKind kind;
  std::uint32_t name;  // capitalised, as the transfer lists show it
  std::uint32_t file;
};

// Its texts in arrays of their own: a long log has critical entries by the hundred thousand.
struct SweptCritical {
  CriticalKind kind;
  std::uint32_t name;                            // as logged; none for a line between calls
  char time[sizeof ParseState::callTime];        // of the call, or of the call before the line
  char loggedName[sizeof ParseState::callName];  // "" for a line between calls
  char text[sizeof ParseState::lineBuffer];      // the message, or the line between calls
};

// Where a run's records begin in each list of its chunk, and the run's totals.
struct RunParts {
  std::size_t calls = 0;
  std::size_t newUsers = 0;
  std::size_t transfers = 0;
  std::size_t criticals = 0;
  DayTotals totals;
};

class ReportChunk : public SweptChunk {
 public:
  explicit ReportChunk(TextNumbers& texts) : numbers(texts) {}

  void clear() override {
    SweptChunk::clear();
    parts.clear();
    calls.clear();
    newUsers.clear();
    transfers.clear();
    criticals.clear();
  }

  std::vector<RunParts> parts;  // one per run
  std::vector<TalliedCall> calls;
  std::vector<NewUserEntry> newUsers;  // dated by their run
  std::vector<SweptTransfer> transfers;
  std::vector<SweptCritical> criticals;
  // Kept from sweep to sweep: the numbers this chunk's workers have asked for, and the
  // places of the critical phrases in the bytes.
  TextNumberCache numbers;
  std::vector<std::size_t> marks;
};

// Where the critical phrases stand in the bytes, in ascending order: the lines the day walk
// would test for them are among those that hold one. bytes[size] must be a NUL, as the
// sweep's padding is.
void markCriticalPhrases(const char* bytes, std::size_t size, std::vector<std::size_t>& marks) {
  marks.clear();
  const std::string_view all(bytes, size);
  for (const char* phrase : kCriticalPhrases) {
    const std::string_view wanted(phrase);
    // strstr is the fastest search here, but stops at a NUL: after one, a plain search.
    std::size_t at = 0;
    for (;;) {
      const char* found = std::strstr(bytes + at, phrase);
      if (found == nullptr) break;
      auto place = static_cast<std::size_t>(found - bytes);
      if (place + wanted.size() > size) break;
      marks.push_back(place);
      at = place + 1;
    }
    for (at += std::strlen(bytes + at); at < size;) {
      std::size_t place = all.find(wanted, at);
      if (place == std::string_view::npos) break;
      marks.push_back(place);
      at = place + 1;
    }
  }
  std::sort(marks.begin(), marks.end());
}

// Told of a chunk's calls and watched lines: keeps what the report counts, by run.
class ReportSink : public SweptCallSink {
 public:
  ReportSink(ReportChunk& chunk, std::size_t node)
      : chunk_(chunk), node_(node), runs_(chunk.runs) {}

  void header(const ParseState& parse, FileOffset headerOffset) override {
    if (runs_.header(parse, headerOffset))
      chunk_.parts.push_back({chunk_.calls.size(),
                              chunk_.newUsers.size(),
                              chunk_.transfers.size(),
                              chunk_.criticals.size(),
                              {}});
    // The critical entries name the caller as logged: the header is kept until one needs it.
    std::memcpy(header_.lineBuffer, parse.lineBuffer, sizeof header_.lineBuffer);
    header_.lineLength = parse.lineLength;
    loggedName_ = kNone;
    shownName_ = kNone;
  }

  void call(const ParseState& parse, FileOffset) override {
    runs_.call(parse);
    DayTotals& totals = chunk_.parts.back().totals;
    addCallToTotals(parse, totals);
    totals.newUsers += parse.callIsNewUser ? 1 : 0;
    totals.carrierDrops += parse.callLostCarrier ? 1 : 0;
    if (parse.callIsNewUser)
      chunk_.newUsers.push_back(
          {DateKey{}, parse.callTime, parse.callName, parse.newUserNote, node_});
    if (parse.callIsHiddenLocal) return;
    TalliedCall c;
    c.name = shownName(parse);
    c.local = parse.callSaysLocal;
    if (!c.local) c.speed = chunk_.numbers.numberOf(parse.callSpeed);
    std::memcpy(c.time, parse.callTime, sizeof c.time);
    c.minutes = parse.callMinutes;
    c.downloads = parse.callDownloads;
    c.uploads = parse.callUploads;
    chunk_.calls.push_back(c);
  }

  // The critical-errors list's test and the transfer lists', on the line as they see it:
  // the one only where a critical phrase was marked, the others only on a line that says
  // "Completed" or "Free download:".
  void bodyLine(const ParseState& parse, unsigned found, bool marked) override {
    if (marked) critical(parse);
    // A transfer line has "(D)" or "(U)" and "Completed", or "Free download:", at column 6:
    // only the list it may be is asked.
    char tag = parse.lineBuffer[7];
    bool completed = (found & kCompleted) != 0;
    if ((found & kFreeDownload) != 0 || (completed && tag == 'D'))
      transfer(parse, ListKind::Downloads, completed);
    if (completed && tag == 'U') transfer(parse, ListKind::Uploads, completed);
  }

  // A line that begins with '=' between calls, at the time of the call before it.
  void outsideLine(const ParseState& parse) override {
    SweptCritical& entry = chunk_.criticals.emplace_back();
    entry.kind = CriticalKind::SystemLine;
    entry.name = 0;
    std::memcpy(entry.time, parse.callTime, sizeof entry.time);
    entry.loggedName[0] = '\0';
    std::size_t length = std::strcspn(parse.lineBuffer, "\n");
    std::memcpy(entry.text, parse.lineBuffer, length);
    entry.text[length] = '\0';
  }

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  void critical(const ParseState& parse) {
    for (std::size_t k = 0; k < std::size(kCriticalPhrases); ++k) {
      if (std::strstr(parse.lineBuffer, kCriticalPhrases[k]) == nullptr) continue;
      char message[51];
      criticalMessage(parse, message);
      if (loggedName_ == kNone) {
        extractCallName(header_);
        loggedName_ = chunk_.numbers.numberOf(header_.callName);
      }
      SweptCritical& entry = chunk_.criticals.emplace_back();
      entry.kind = static_cast<CriticalKind>(k);
      entry.name = loggedName_;
      std::memcpy(entry.time, parse.callTime, sizeof entry.time);
      std::memcpy(entry.loggedName, header_.callName, sizeof entry.loggedName);
      std::memcpy(entry.text, message, sizeof message);
    }
  }

  void transfer(const ParseState& parse, ListKind kind, bool completed) {
    std::size_t column = fileNameColumn(parse.lineBuffer, kind, completed);
    if (column == 0) return;
    char file[31];
    fileNameAt(parse, column, file);
    chunk_.transfers.push_back({kind, shownName(parse), chunk_.numbers.numberOf(file)});
  }

  std::uint32_t shownName(const ParseState& parse) {
    if (shownName_ == kNone) shownName_ = chunk_.numbers.numberOf(parse.callName);
    return shownName_;
  }

  ReportChunk& chunk_;
  std::size_t node_;
  DayRunTracker runs_;
  ParseState header_;  // the header of the call being swept
  std::uint32_t loggedName_ = kNone;
  std::uint32_t shownName_ = kNone;
};

class ReportCounter : public DaySweepClient {
 public:
  ReportCounter(ReportTally& tally, std::size_t node, const std::function<bool(DateKey)>& goOn)
      : tally_(tally), node_(node), goOn_(goOn) {}

  std::unique_ptr<SweptChunk> newChunk() const override {
    return std::make_unique<ReportChunk>(tally_.texts());
  }

  SweepResult sweep(const SweepBytes& bytes, const SweepSettings& settings,
                    SweptChunk& swept) const override {
    auto& chunk = static_cast<ReportChunk&>(swept);
    markCriticalPhrases(bytes.bytes, bytes.size, chunk.marks);
    SweepSettings watching = settings;
    watching.flags = nullptr;  // no figure of the report shows the flag letters
    watching.watch.phrases = kCompleted | kFreeDownload;
    watching.watch.marks = chunk.marks.data();
    watching.watch.markCount = chunk.marks.size();
    watching.watch.outsideLead = '=';
    ReportSink sink(chunk, node_);
    return sweepCalls(bytes.bytes, bytes.size, bytes.base, bytes.endsFile, bytes.stopAt, watching,
                      sink);
  }

  void take(const SweptChunk& swept, std::size_t run) override {
    const auto& chunk = static_cast<const ReportChunk&>(swept);
    DateKey day = chunk.runs[run].key;
    const RunParts& from = chunk.parts[run];
    const RunParts* to = run + 1 < chunk.parts.size() ? &chunk.parts[run + 1] : nullptr;
    for (std::size_t i = from.calls; i < (to ? to->calls : chunk.calls.size()); ++i)
      tally_.call(day, chunk.calls[i], node_);
    tally_.dayTotals(day, from.totals);
    for (std::size_t i = from.newUsers; i < (to ? to->newUsers : chunk.newUsers.size()); ++i) {
      NewUserEntry entry = chunk.newUsers[i];
      entry.date = day;
      tally_.newUser(std::move(entry));
    }
    for (std::size_t i = from.transfers; i < (to ? to->transfers : chunk.transfers.size()); ++i)
      tally_.transfer(chunk.transfers[i].kind, chunk.transfers[i].name, chunk.transfers[i].file);
    for (std::size_t i = from.criticals; i < (to ? to->criticals : chunk.criticals.size()); ++i) {
      const SweptCritical& c = chunk.criticals[i];
      bool between = c.kind == CriticalKind::SystemLine;
      tally_.critical({day, between ? "" : c.time, c.loggedName, c.text, c.kind, node_}, c.name,
                      c.time);
    }
  }

  bool goOn(DateKey reading) override { return !goOn_ || goOn_(reading); }

 private:
  ReportTally& tally_;
  std::size_t node_;
  const std::function<bool(DateKey)>& goOn_;
};

}  // namespace

DaySweepEnd sweepReportDays(const LogCore& core, DateKey last, const SweepTuning& tuning,
                            ReportTally& tally, const std::function<bool(DateKey)>& goOn) {
  ReportCounter counter(tally, core.log.currentNode, goOn);
  return sweepDays(core, last, tuning, counter);
}

}  // namespace koralog
