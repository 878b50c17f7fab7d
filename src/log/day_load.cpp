// Loading one day into the call table: the slots reserved once, the list line of each call,
// the local-call filter, the day's totals and the offsets where the day begins and ends.
#include "log/day_load.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "log/log_scan.h"
#include "log/text_util.h"

namespace koralog {

namespace {

constexpr std::size_t kSlotsGivenBack = 280;
// A lastSlot of this or less leaves too few slots to be of use.
constexpr std::size_t kFewestUsableSlots = 150;

// The day-list line; a line longer than the slot is cut, and every isolated 0 shows as "-".
void formatDayLine(CallRecord& record, ParseState& parse, std::size_t node) {
  int written =
      std::snprintf(record.text, sizeof record.text,
                    "%-18s %6s %5s %4s  %4d  %2d %2d %5d %2d    %2d   %3zu   %-3s", parse.callName,
                    parse.callSpeed, parse.callTime, parse.callSecurity, parse.callMinutes,
                    parse.callDownloads, parse.callUploads, parse.callMessages, parse.callPages,
                    parse.callQuestionnaires, node + 1, parse.callFlags);
  if (written < 0) record.text[0] = '\0';
  for (char* zero = std::strstr(record.text, " 0 "); zero != nullptr;
       zero = std::strstr(zero, " 0 ")) {
    zero[1] = '-';
  }
}

// Parses the call whose header is in lineBuffer; false when it is not of the day loaded.
bool parseDayCall(LogCore& core, DateKey day) {
  ParseState& parse = core.parse;
  extractCallDate(parse);
  if (dateKey(parse.callDate) != day) return false;
  parse.callIsLocal = isHiddenLocalCall(parse, core.log.showLocalCalls);
  extractCallSpeed(parse);
  extractCallTime(parse);
  extractCallName(parse);
  capitalizeName(parse.callName);
  parseCallBody(parse, *core.log.logFile, core.totals, core.flags);
  trimRight(parse.callSecurity);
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
  table.storage = std::make_unique_for_overwrite<CallRecord[]>(kept);
  table.slots.reserve(kept);
  for (std::size_t i = 0; i < kept; ++i) table.slots.push_back(&table.storage[i]);
  table.lastSlot = kept - 1;
  return table.lastSlot > kFewestUsableSlots;
}

void addCallToTotals(const ParseState& parse, DayTotals& totals) {
  if (parse.callIsLocal) return;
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
    if (totals == TotalsAtStart::Zero) core.totals = DayTotals{};
    table.cutShort = false;
  }
  table.count = startIndex;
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
    if (!parseDayCall(core, day)) {
      dateChanged = true;
      break;
    }
    if (log.showLocalCalls || !core.parse.callIsLocal) {
      addCallToTotals(core.parse, core.totals);
      formatDayLine(record, core.parse, log.currentNode);
      ++i;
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
