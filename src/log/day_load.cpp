// Loading one day into the call table: the slots reserved once, the list line of each call,
// the local-call filter, the day's totals and the offsets where the day begins and ends.
#include "log/day_load.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "log/log_scan.h"

namespace koralog {

namespace {

constexpr std::size_t kSlotsGivenBack = 280;
// A lastSlot of this or less leaves too few slots to be of use.
constexpr std::size_t kFewestUsableSlots = 150;

// Builds a line of fixed-width columns as printf's "%-Ns", "%Ns" and "%Nd" would: a value
// wider than its column is never cut. The day load formats a line for every call of the
// log, so this is done by hand rather than through a format string parsed each time.
class ColumnLine {
 public:
  void left(std::string_view text, std::size_t width) {
    put(text);
    blanks(width > text.size() ? width - text.size() : 0);
  }
  void right(std::string_view text, std::size_t width) {
    blanks(width > text.size() ? width - text.size() : 0);
    put(text);
  }
  void number(long long value, std::size_t width) {
    char digits[24];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    if (error != std::errc()) end = digits;
    right(std::string_view(digits, static_cast<std::size_t>(end - digits)), width);
  }
  void blanks(std::size_t n) {
    n = std::min(n, sizeof text_ - length_);
    std::memset(text_ + length_, ' ', n);
    length_ += n;
  }
  // Copies the line into out of size outSize, cut to fit and NUL-terminated; returns the
  // length copied.
  std::size_t copyTo(char* out, std::size_t outSize) const {
    std::size_t n = std::min(length_, outSize - 1);
    std::memcpy(out, text_, n);
    out[n] = '\0';
    return n;
  }

 private:
  void put(std::string_view text) {
    std::size_t n = std::min(text.size(), sizeof text_ - length_);
    std::memcpy(text_ + length_, text.data(), n);
    length_ += n;
  }

  char text_[160];
  std::size_t length_ = 0;
};

}  // namespace

void formatDayLine(CallRecord& record, const ParseState& parse, std::size_t node) {
  ColumnLine line;
  line.left(parse.callName, 18);
  line.blanks(1);
  line.right(parse.callSpeed, 6);
  line.blanks(1);
  line.right(parse.callTime, 5);
  line.blanks(1);
  line.right(parse.callSecurity, 4);
  line.blanks(2);
  line.number(parse.callMinutes, 4);
  line.blanks(2);
  line.number(parse.callDownloads, 2);
  line.blanks(1);
  line.number(parse.callUploads, 2);
  line.blanks(1);
  line.number(parse.callMessages, 5);
  line.blanks(1);
  line.number(parse.callPages, 2);
  line.blanks(4);
  line.number(parse.callQuestionnaires, 2);
  line.blanks(3);
  line.number(static_cast<long long>(node) + 1, 3);
  line.blanks(3);
  line.left(parse.callFlags, 3);
  std::size_t length = line.copyTo(record.text, sizeof record.text);
  // Each '0' with a blank on both sides; marking one never makes or breaks the match of
  // another, whose neighbours must be blanks.
  char* end = record.text + length;
  for (char* zero = record.text; (zero = static_cast<char*>(std::memchr(zero, '0', end - zero)));
       ++zero) {
    if (zero > record.text && zero[-1] == ' ' && zero + 1 < end && zero[1] == ' ') *zero = '-';
  }
}

namespace {

// Parses the call whose header is in lineBuffer; false when it is not of the day loaded.
bool parseDayCall(LogCore& core, DateKey day) {
  ParseState& parse = core.parse;
  extractCallDate(parse);
  if (dateKey(parse.callDate) != day) return false;
  parseCall(parse, *core.log.logFile, core.totals, core.flags, core.log.showLocalCalls);
  return true;
}

// Where the next day starts: the header that ended the load, or, when the load ended for
// another reason, where reading stopped (never an offset left over from an older load).
void recordDayOffsets(LogCore& core, std::size_t next, bool dateChanged) {
  CallTable& table = core.table;
  LogState& log = core.log;
  FileOffset end = log.logFile->tell();
  if (next < table.slots.size()) {
    if (!dateChanged) table.slots[next]->logOffset = end;
    end = table.slots[next]->logOffset;
  }
  if (!table.slots.empty()) log.dayStartOffset = table.slots[0]->logOffset;
  log.dayEndOffset = end;
  if (log.currentNode == 0) log.node0DayEndOffset = end;
}

void noteSlotsOut(LogCore& core) {
  core.table.cutShort = true;
  if (core.notices != nullptr) core.notices->outOfSlots();
}

}  // namespace

bool reserveSlots(CallTable& table, std::size_t slotBudget) {
  std::size_t obtained = std::min(slotBudget, kMostSlots);
  table.slots.clear();
  table.storage.reset();
  table.count = 0;
  table.cutShort = false;
  if (obtained <= kSlotsGivenBack) {
    table.lastSlot = 0;
    return false;
  }
  std::size_t kept = obtained - kSlotsGivenBack;
  // Left uninitialised: every slot is written before it is read, and untouched slots cost
  // no memory until a long day needs them.
  table.storage = std::unique_ptr<CallRecord[]>(new CallRecord[kept]);
  table.slots.reserve(kept);
  for (std::size_t i = 0; i < kept; ++i) table.slots.push_back(&table.storage[i]);
  table.lastSlot = kept - 1;
  return table.lastSlot > kFewestUsableSlots;
}

void addCallToTotals(const ParseState& parse, DayTotals& totals) {
  if (parse.callIsHiddenLocal) return;
  totals.downloads += parse.callDownloads;
  totals.uploads += parse.callUploads;
  totals.pages += parse.callPages;
  totals.messages += parse.callMessages;
  totals.questionnaires += parse.callQuestionnaires;
  totals.minutes += parse.callMinutes;
  totals.calls += 1;
}

std::size_t loadDay(LogCore& core, std::size_t startIndex, TotalsAtStart totals) {
  CallTable& table = core.table;
  LogState& log = core.log;
  if (startIndex == 0) {
    if (totals == TotalsAtStart::Zero) {
      core.totals = DayTotals{};
      table.hiddenLocalCalls = 0;
    }
    table.cutShort = false;
  }
  table.count = startIndex;
  table.tail = LoadTail{};
  if (!log.logFile) return table.count;
  DateKey day = dateKey(log.targetDate);
  std::size_t i = startIndex;
  bool dateChanged = false;
  for (;;) {
    if (i >= table.slots.size()) {
      noteSlotsOut(core);
      break;
    }
    CallRecord& record = *table.slots[i];
    record.logOffset = core.parse.lineOffset;
    record.node = log.currentNode;
    const LoadTail before{core.parse.lineOffset, i, core.totals, table.hiddenLocalCalls};
    if (!parseDayCall(core, day)) {
      dateChanged = true;
      break;
    }
    table.tail = before;
    if (!core.parse.callIsHiddenLocal) {
      addCallToTotals(core.parse, core.totals);
      formatDayLine(record, core.parse, log.currentNode);
      if (core.dayLoadObserver != nullptr) core.dayLoadObserver->callLoaded(record, core.parse);
      ++i;
    } else {
      ++table.hiddenLocalCalls;
      if (core.dayLoadObserver != nullptr)
        core.dayLoadObserver->callHidden(record.logOffset, core.parse);
    }
    if (i + 10 > table.lastSlot) {
      noteSlotsOut(core);
      break;
    }
    if (!syncToNextHeader(log, core.parse)) break;
  }
  recordDayOffsets(core, i, dateChanged);
  table.count = i;
  core.sortChoice = 1;
  return table.count;
}

}  // namespace koralog
