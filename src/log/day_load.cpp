// Loading one day into the call table: the slots reserved once, the list line of each call,
// the local-call filter, the day's totals and the offsets where the day begins and ends.
#include "log/day_load.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "log/log_scan.h"

namespace koralog {

namespace {

constexpr std::size_t kSlotsGivenBack = 280;

// The day-list line; a line longer than the slot is cut, and every isolated 0 shows as "-".
void formatDayLine(CallRecord& record, ParseState& parse, std::int16_t node) {
  int written = std::snprintf(
      record.text, sizeof record.text,
      "%-18s %6s %5s %4s  %4d  %2d %2d %5d %2d    %2d   %3d   %-3s", parse.callName,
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
  extractCallSpeed(parse);
  extractCallTime(parse);
  extractCallName(parse);
  capitalizeName(parse.callName);
  parseCallBody(parse, *core.log.logFile, core.totals, core.flags);
  trimTrailingBelow33(parse.callSecurity);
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

}  // namespace

int reserveSlots(CallTable& table, std::size_t slotBudget) {
  std::size_t obtained = std::min<std::size_t>(slotBudget, kMostSlots);
  table.slots.clear();
  table.storage.reset();
  table.count = 0;
  if (obtained <= kSlotsGivenBack) {
    table.lastSlot = 0;
    return 2;
  }
  std::size_t kept = obtained - kSlotsGivenBack;
  table.storage = std::make_unique<CallRecord[]>(kept);
  for (std::size_t i = 0; i < kept; ++i) table.slots.push_back(&table.storage[i]);
  table.lastSlot = static_cast<std::int16_t>(kept - 1);
  return table.lastSlot <= 150 ? 2 : 0;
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

std::int16_t loadDay(LogCore& core, std::int16_t startIndex) {
  CallTable& table = core.table;
  LogState& log = core.log;
  if (startIndex == 0) core.totals = DayTotals{};
  DateKey day = dateKey(log.targetDate);
  std::size_t i = startIndex > 0 ? static_cast<std::size_t>(startIndex) : 0;
  bool dateChanged = false;
  for (;;) {
    if (i >= table.slots.size()) {
      if (core.notices != nullptr) core.notices->outOfSlots();
      break;
    }
    CallRecord& record = *table.slots[i];
    record.logOffset = core.parse.lineOffset;
    record.node = log.currentNode;
    if (!parseDayCall(core, day)) {
      dateChanged = true;
      break;
    }
    if (log.showLocalCalls == 1 || core.parse.callIsLocal == 0) {
      addCallToTotals(core.parse, core.totals);
      formatDayLine(record, core.parse, log.currentNode);
      ++i;
    }
    if (static_cast<int>(i) > table.lastSlot - 10) {
      if (core.notices != nullptr) core.notices->outOfSlots();
      break;
    }
    if (syncToNextHeader(log, core.parse) != 0) break;
  }
  recordDayOffsets(core, i, dateChanged);
  table.count = static_cast<std::int16_t>(i);
  core.sortChoice = 1;
  return table.count;
}

}  // namespace koralog
