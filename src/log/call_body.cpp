// The lines of a call after its header: the counted keywords, the new-user note, the flag
// letters and the end of the call.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "log/call_record.h"
#include "log/flag_defs.h"
#include "log/log_scan.h"
#include "log/text_util.h"

namespace koralog {

namespace {

bool contains(const char* line, const char* what) { return std::strstr(line, what) != nullptr; }

// Counts saturate: a pathological call must not wrap a count into a negative number.
void bump(std::int16_t& count) {
  if (count < INT16_MAX) ++count;
}

bool columnsAre(const char* line, std::size_t length, std::size_t from, const char* what) {
  std::size_t n = std::strlen(what);
  return length >= from + n && std::strncmp(line + from, what, n) == 0;
}

// The minutes stand in columns 20-24: blanks, then digits up to the first other character.
std::int16_t readMinutes(const ParseState& parse) {
  char field[6];
  copyColumns(parse, 20, 5, field);
  const char* p = field;
  while (*p == ' ') ++p;
  std::int32_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) value = value * 10 + (*p - '0');
  return static_cast<std::int16_t>(value > INT16_MAX ? INT16_MAX : value);
}

void countKeywords(ParseState& parse, DayTotals& totals) {
  const char* line = parse.lineBuffer;
  std::size_t length = strnlen(line, sizeof parse.lineBuffer);
  bool completed = contains(line, "Completed");
  if (completed && columnsAre(line, length, 6, "(D)")) bump(parse.callDownloads);
  if (completed && columnsAre(line, length, 6, "(U)")) bump(parse.callUploads);
  if (contains(line, "Operator") && contains(line, "CHAT")) bump(parse.callPages);
  if (contains(line, "Message Left:")) bump(parse.callMessages);
  if (contains(line, "Comment Left:")) bump(parse.callMessages);
  if (contains(line, "Free download:")) bump(parse.callDownloads);
  if (contains(line, "Question")) bump(parse.callQuestionnaires);
  if (contains(line, "Security:")) copyColumns(parse, 23, 3, parse.callSecurity);
  if (contains(line, "Security level:")) copyColumns(parse, 22, 3, parse.callSecurity);
  if (contains(line, "Carrier Lost")) ++totals.carrierDrops;
  if (contains(line, "Link Lost")) ++totals.carrierDrops;
  if (contains(line, "Minutes Used:")) parse.callMinutes = readMinutes(parse);
  if (contains(line, "Registration Information Saved")) {
    parse.callIsNewUser = true;
    ++totals.newUsers;
  }
}

// The note is the line without its leading and trailing blanks and control characters.
void takeNewUserNote(ParseState& parse) {
  std::string_view note = trimmed(parse.lineBuffer);
  std::size_t n = std::min<std::size_t>(note.size(), sizeof parse.newUserNote - 1);
  std::memcpy(parse.newUserNote, note.data(), n);
  parse.newUserNote[n] = '\0';
}

void resetCall(ParseState& parse) {
  parse.callIsNewUser = false;
  parse.callMinutes = 0;
  parse.callQuestionnaires = 0;
  parse.callMessages = 0;
  parse.callPages = 0;
  parse.callUploads = 0;
  parse.callDownloads = 0;
  parse.callFlags[0] = '\0';
  std::strcpy(parse.callSecurity, "Unk");
  parse.newUserNote[0] = '\0';
}

}  // namespace

bool parseCallBody(ParseState& parse, LogReader& log, DayTotals& totals,
                   const FlagDefTable& flags) {
  resetCall(parse);
  if (contains(parse.lineBuffer, "NEW USER")) {
    parse.callIsNewUser = true;
    ++totals.newUsers;
  }
  for (;;) {
    matchFlags(flags, parse);
    if (isCallEnd(parse, log)) return true;
    readLogLine(parse, log);
    if (parse.newUserNote[0] == '\0' && parse.callIsNewUser) takeNewUserNote(parse);
    if (log.eof()) return false;
    countKeywords(parse, totals);
  }
}

}  // namespace koralog
