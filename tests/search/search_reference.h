// A plain reference for the search scans: every piece read through the log reader, one by
// one, tested as the rules say (the header test, the ending date, the upper-cased piece
// searched as a string, the call of a user hit parsed to its end line). The fast scans must
// give the same records, the same dates told and the same totals.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "log/day_load.h"
#include "log/log_core.h"
#include "log/log_scan.h"
#include "log/text_util.h"
#include "search/search_range.h"

namespace koralog::testing {

struct RefHit {
  std::string text;
  FileOffset offset;
  std::size_t node;
  std::string shown;
  bool operator==(const RefHit&) const = default;
};

struct RefResult {
  std::vector<RefHit> hits;
  std::vector<std::string> dates;
  bool full = false;  // the table's limit ended the scan
  bool operator==(const RefResult&) const = default;
};

inline void upperInPlace(char* line) {
  for (char* p = line; *p != '\0'; ++p)
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
}

inline std::string trimmedCopy(const char* line) {
  std::string copy(line, strnlen(line, 80));
  std::size_t from = 0;
  while (from < copy.size() && static_cast<unsigned char>(copy[from]) <= 32) ++from;
  copy.erase(0, from);
  while (!copy.empty() && static_cast<unsigned char>(copy.back()) <= 32) copy.pop_back();
  return copy;
}

// The header in lineBuffer, taken as both scans take it; false past the ending date.
inline bool refHeader(LogCore& core, DateKey end, RefResult& out) {
  ParseState& p = core.parse;
  extractCallName(p);
  extractCallDate(p);
  if (dateKey(p.callDate) > end) return false;
  if (out.dates.empty() || out.dates.back() != p.callDate) out.dates.push_back(p.callDate);
  extractCallTime(p);
  return true;
}

// Counts a hit against the table's limit: false when the table is full.
inline bool roomAfterHit(const LogCore& core, RefResult& out) {
  out.full = out.hits.size() + 10 > core.table.lastSlot;
  return !out.full;
}

inline void refStringHit(LogCore& core, FileOffset header, RefResult& out) {
  ParseState& p = core.parse;
  std::string copy = trimmedCopy(p.lineBuffer);
  char shown[128];
  std::snprintf(shown, sizeof shown, "%-67s ", copy.substr(0, 67).c_str());
  char text[128];
  std::snprintf(text, sizeof text, "%8s %5s %-13s %3zu %-45s", p.callDate, p.callTime,
                std::string(p.callName).substr(0, 13).c_str(), core.log.currentNode + 1,
                copy.substr(0, 44).c_str());
  out.hits.push_back({text, header, core.log.currentNode, shown});
}

// The string scan from the header in lineBuffer (the search's positioning leaves it there).
inline RefResult refStringScan(LogCore& core, const std::string& text, const char* endDate) {
  RefResult out;
  ParseState& p = core.parse;
  DateKey end = dateKey(endDate);
  FileOffset header = -1;
  std::string upper = searchFieldText(text);
  for (;;) {
    if (isCallHeader(p)) {
      header = p.lineOffset;
      if (!refHeader(core, end, out)) break;
    }
    upperInPlace(p.lineBuffer);
    if (header >= 0 && std::strstr(p.lineBuffer, upper.c_str()) != nullptr) {
      refStringHit(core, header, out);
      if (!roomAfterHit(core, out)) break;
    }
    if (readLogLine(p, *core.log.logFile) == 0) break;
  }
  return out;
}

// The user scan: a hit's call is parsed to its end line and the scan goes on after it.
inline RefResult refUserScan(LogCore& core, const std::string& name, const char* endDate) {
  RefResult out;
  ParseState& p = core.parse;
  DateKey end = dateKey(endDate);
  do {
    if (!refHeader(core, end, out)) break;
    if (name != p.callName) continue;
    FileOffset header = p.lineOffset;
    p.callIsHiddenLocal = isHiddenLocalCall(p, core.log.showLocalCalls);
    extractCallSpeed(p);
    parseCallBody(p, *core.log.logFile, core.totals, core.flags);
    addCallToTotals(p, core.totals);
    trimRight(p.callSecurity);
    char shown[128];
    std::snprintf(shown, sizeof shown, "  %s found on %s %s on node %3zu", p.callName, p.callDate,
                  p.callTime, core.log.currentNode + 1);
    char name18[21];
    std::snprintf(name18, sizeof name18, "%s", p.callName);
    capitalizeName(name18);
    char text[128];
    std::snprintf(text, sizeof text, "%-18s %6s %5s %3s %.5s %3d %2d %2d %5d %3zu %-9s %-5s",
                  name18, p.callSpeed, p.callTime, weekdayName(p.callDate), p.callDate,
                  p.callMinutes, p.callDownloads, p.callUploads, p.callMessages,
                  core.log.currentNode + 1, p.callSecurity, p.callFlags);
    out.hits.push_back({text, header, core.log.currentNode, shown});
    if (!roomAfterHit(core, out)) break;
  } while (syncToNextHeader(core.log, p));
  return out;
}

// The reference over one log: positioned as the search positions (a log whose calls all
// lie before the beginning date gives nothing), then the scan.
inline RefResult refSearchOneLog(LogCore& core, const SearchRequest& request) {
  setTargetDate(core.log, request.fromDate.c_str());
  if (findDate(core.log, core.parse) == DateSearch::AfterLog) return {};
  std::string what = searchFieldText(request.what);
  const char* to = request.toDate.c_str();
  if (request.kind == SearchKind::User) {
    core.totals = DayTotals{};
    return refUserScan(core, what, to);
  }
  return refStringScan(core, what, to);
}

}  // namespace koralog::testing
