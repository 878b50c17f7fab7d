// The builders of the critical-errors, transfer and new-users lists: which lines make an
// entry, and the list line each entry gets.
#include "lists/special_lists.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "lists/day_walk.h"
#include "log/log_scan.h"
#include "log/text_util.h"

namespace koralog {

void criticalMessage(const ParseState& parse, char (&out)[51]) {
  const std::string_view line = trimmed(parse.lineBuffer);
  std::snprintf(out, sizeof out, "%.*s", static_cast<int>(std::min<std::size_t>(line.size(), 50)),
                line.data());
}

namespace {

bool columnsAre(const char* line, std::size_t from, const char* what) {
  std::size_t n = std::strlen(what);
  return strnlen(line, from + n) == from + n && std::strncmp(line + from, what, n) == 0;
}

bool completed(const char* line) { return std::strstr(line, "Completed") != nullptr; }

}  // namespace

namespace {

// The columns are tested first: most lines fail there. holdsCompleted() says whether the
// line holds "Completed".
template <typename HoldsCompleted>
std::size_t transferColumn(const char* line, ListKind kind, HoldsCompleted holdsCompleted) {
  if (kind == ListKind::Downloads) {
    if (columnsAre(line, 6, "Free download:")) return 21;
    if (columnsAre(line, 6, "(D)") && holdsCompleted()) return 10;
  }
  if (kind == ListKind::Uploads && columnsAre(line, 6, "(U)") && holdsCompleted()) return 10;
  return 0;
}

}  // namespace

std::size_t fileNameColumn(const char* line, ListKind kind) {
  return transferColumn(line, kind, [line] { return completed(line); });
}

std::size_t fileNameColumn(const char* line, ListKind kind, bool saysCompleted) {
  return transferColumn(line, kind, [saysCompleted] { return saysCompleted; });
}

// The columns copied as copyColumns copies them (none from a column past the line's first
// NUL), up to the first blank, in one pass: the report takes every transfer of a long log.
void fileNameAt(const ParseState& parse, std::size_t column, char (&out)[31]) {
  const char* line = parse.lineBuffer;
  std::size_t n = 0;
  if (column < sizeof parse.lineBuffer && std::memchr(line, '\0', column) == nullptr) {
    for (std::size_t i = column; i < sizeof parse.lineBuffer && n < 30; ++i) {
      if (line[i] == '\0' || line[i] == ' ') break;
      out[n++] = toUpperAscii(line[i]);
    }
  }
  out[n] = '\0';
  trimRight(out);
}

namespace {

// The slot for entry n, or nullptr when the table is full; the limit is the day load's.
CallRecord* slotFor(LogCore& core, std::size_t n) {
  const CallTable& table = core.table;
  long long last = static_cast<long long>(table.lastSlot);
  if (n >= table.slots.size() || static_cast<long long>(n) > last - 10) {
    core.table.cutShort = true;
    if (core.notices != nullptr) core.notices->outOfSlots();
    return nullptr;
  }
  return table.slots[n];
}

// A list from slot 0 is not cut short until a slot is missing; one behind other records
// keeps what the lists before it found.
void startList(LogCore& core, std::size_t start) {
  if (start == 0) core.table.cutShort = false;
}

void finishList(LogCore& core, std::size_t n) {
  core.table.count = static_cast<decltype(core.table.count)>(n);
}

// The critical, downloads and uploads line: name, time and a message or file name.
void formatEntry(CallRecord& record, const ParseState& parse, const char* what) {
  int written = std::snprintf(record.text, sizeof record.text, "%-18s %5s  %-50s", parse.callName,
                              parse.callTime, what);
  if (written < 0) record.text[0] = '\0';
}

class CriticalVisitor : public DayLineVisitor {
 public:
  explicit CriticalVisitor(std::size_t start) : n(start) {}

  bool callHeader(LogCore& core) override {
    extractCallName(core.parse);
    extractCallTime(core.parse);
    headerOffset_ = core.parse.lineOffset;
    return true;
  }

  bool bodyLine(LogCore& core) override {
    for (const char* phrase : kCriticalPhrases) {
      if (std::strstr(core.parse.lineBuffer, phrase) == nullptr) continue;
      CallRecord* record = slotFor(core, n);
      if (record == nullptr) return false;
      char message[51];
      criticalMessage(core.parse, message);
      formatEntry(*record, core.parse, message);
      record->logOffset = headerOffset_;
      record->node = core.log.currentNode;
      ++n;
    }
    return true;
  }

  // An "=" line is listed as it stands, without its newline, cut to the slot.
  bool outsideLine(LogCore& core) override {
    const ParseState& parse = core.parse;
    if (parse.lineBuffer[0] != '=') return true;
    CallRecord* record = slotFor(core, n);
    if (record == nullptr) return false;
    int length = static_cast<int>(std::strcspn(parse.lineBuffer, "\n"));
    int written =
        std::snprintf(record->text, sizeof record->text, "%-78.*s", length, parse.lineBuffer);
    if (written < 0) record->text[0] = '\0';
    record->logOffset = parse.lineOffset;
    record->node = core.log.currentNode;
    ++n;
    return true;
  }

  std::size_t n;

 private:
  FileOffset headerOffset_ = 0;
};

class TransferVisitor : public DayLineVisitor {
 public:
  TransferVisitor(ListKind kind, std::size_t start) : n(start), kind_(kind) {}

  bool callHeader(LogCore& core) override {
    extractCallName(core.parse);
    capitalizeName(core.parse.callName);
    extractCallTime(core.parse);
    headerOffset_ = core.parse.lineOffset;
    return true;
  }

  bool bodyLine(LogCore& core) override {
    std::size_t column = fileNameColumn(core.parse.lineBuffer, kind_);
    if (column == 0) return true;
    CallRecord* record = slotFor(core, n);
    if (record == nullptr) return false;
    char fileName[31];
    fileNameAt(core.parse, column, fileName);
    formatEntry(*record, core.parse, fileName);
    record->logOffset = headerOffset_;
    record->node = core.log.currentNode;
    ++n;
    return true;
  }

  bool outsideLine(LogCore&) override { return true; }

  std::size_t n;

 private:
  ListKind kind_;
  FileOffset headerOffset_ = 0;
};

void formatNewUser(CallRecord& record, const ParseState& parse, std::size_t node) {
  int written = std::snprintf(record.text, sizeof record.text, "%-18s %6s %5s %-30s %3zu   %-7s",
                              parse.callName, parse.callSpeed, parse.callTime, parse.newUserNote,
                              node + 1, parse.callFlags);
  if (written < 0) record.text[0] = '\0';
}

// Parses the call whose header is in lineBuffer; false when it is not of the day. Only the
// new-user marks reach the day's totals: the day load has counted the rest already.
bool parseNewUserCall(LogCore& core, DateKey day) {
  ParseState& parse = core.parse;
  extractCallDate(parse);
  if (dateKey(parse.callDate) != day) return false;
  extractCallName(parse);
  capitalizeName(parse.callName);
  extractCallSpeed(parse);
  extractCallTime(parse);
  DayTotals counted;
  parseCallBody(parse, *core.log.logFile, counted, core.flags);
  core.totals.newUsers += counted.newUsers;
  return true;
}

}  // namespace

std::size_t buildCriticalList(LogCore& core, std::size_t start) {
  startList(core, start);
  CriticalVisitor visitor(start);
  walkDay(core, visitor);
  finishList(core, visitor.n);
  return visitor.n;
}

std::size_t buildTransferList(LogCore& core, ListKind kind, std::size_t start) {
  startList(core, start);
  TransferVisitor visitor(kind, start);
  walkDay(core, visitor);
  finishList(core, visitor.n);
  return visitor.n;
}

std::size_t buildNewUserList(LogCore& core, std::size_t start, TotalsAtStart totals) {
  startList(core, start);
  if (start == 0 && totals == TotalsAtStart::Zero) core.totals.newUsers = 0;
  DateKey day = dateKey(core.log.targetDate);
  std::size_t n = start;
  while (core.log.logFile) {
    FileOffset headerOffset = core.parse.lineOffset;
    if (!parseNewUserCall(core, day)) break;
    if (core.parse.callIsNewUser == 1) {
      CallRecord* record = slotFor(core, n);
      if (record == nullptr) break;
      formatNewUser(*record, core.parse, core.log.currentNode);
      record->logOffset = headerOffset;
      record->node = core.log.currentNode;
      ++n;
    }
    if (!syncToNextHeader(core.log, core.parse)) break;
  }
  finishList(core, n);
  return n;
}

}  // namespace koralog
