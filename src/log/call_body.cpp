// The lines of a call after its header: the counted keywords, the new-user note, the flag
// letters and the end of the call; and a whole call parsed as the day list shows it.
#include <algorithm>
#include <array>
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

// The phrases a line of a call is tested for, each a bit of the mask keywordsIn returns.
enum Keyword : unsigned {
  kCompleted = 1u << 0,
  kOperator = 1u << 1,
  kChat = 1u << 2,
  kMessageLeft = 1u << 3,
  kCommentLeft = 1u << 4,
  kFreeDownload = 1u << 5,
  kQuestion = 1u << 6,
  kSecurity = 1u << 7,
  kSecurityLevel = 1u << 8,
  kCarrierLost = 1u << 9,
  kLinkLost = 1u << 10,
  kMinutesUsed = 1u << 11,
  kRegistrationSaved = 1u << 12,
  kCallEnd = 1u << 13,  // " Off " or a row of 18 '*': a log-off line or the end mark
};

void test(std::string_view rest, std::string_view phrase, unsigned bit, unsigned& found) {
  if (rest.starts_with(phrase)) found |= bit;
}

// Which phrases occur anywhere in line, found in one pass that looks further only where a
// phrase's first letter stands: what a search for each phrase apart would find, at a
// fraction of the cost on the log's millions of lines.
unsigned keywordsIn(std::string_view line) {
  static constexpr auto kFirstLetters = [] {
    std::array<bool, 256> first{};
    for (unsigned char c : std::string_view("COMFQSLR*")) first[c] = true;
    return first;
  }();
  unsigned found = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (!kFirstLetters[static_cast<unsigned char>(line[i])]) continue;
    std::string_view rest = line.substr(i);
    switch (line[i]) {
      case 'C':
        test(rest, "Completed", kCompleted, found);
        test(rest, "CHAT", kChat, found);
        test(rest, "Comment Left:", kCommentLeft, found);
        test(rest, "Carrier Lost", kCarrierLost, found);
        break;
      case 'O':
        test(rest, "Operator", kOperator, found);
        if (i > 0 && line[i - 1] == ' ') test(rest, "Off ", kCallEnd, found);
        break;
      case 'M':
        test(rest, "Message Left:", kMessageLeft, found);
        test(rest, "Minutes Used:", kMinutesUsed, found);
        break;
      case 'F':
        test(rest, "Free download:", kFreeDownload, found);
        break;
      case 'Q':
        test(rest, "Question", kQuestion, found);
        break;
      case 'S':
        test(rest, "Security:", kSecurity, found);
        test(rest, "Security level:", kSecurityLevel, found);
        break;
      case 'L':
        test(rest, "Link Lost", kLinkLost, found);
        break;
      case 'R':
        test(rest, "Registration Information Saved", kRegistrationSaved, found);
        break;
      case '*':
        test(rest, "******************", kCallEnd, found);
        break;
      default:
        break;
    }
  }
  return found;
}

std::string_view lineText(const ParseState& parse) {
  return {parse.lineBuffer, strnlen(parse.lineBuffer, sizeof parse.lineBuffer)};
}

void countKeywords(ParseState& parse, std::string_view text, unsigned found, DayTotals& totals) {
  if ((found & ~kCallEnd) == 0) return;
  const char* line = text.data();
  std::size_t length = text.size();
  bool completed = (found & kCompleted) != 0;
  if (completed && columnsAre(line, length, 6, "(D)")) bump(parse.callDownloads);
  if (completed && columnsAre(line, length, 6, "(U)")) bump(parse.callUploads);
  if ((found & kOperator) && (found & kChat)) bump(parse.callPages);
  if (found & kMessageLeft) bump(parse.callMessages);
  if (found & kCommentLeft) bump(parse.callMessages);
  if (found & kFreeDownload) bump(parse.callDownloads);
  if (found & kQuestion) bump(parse.callQuestionnaires);
  if (found & kSecurity) copyColumns(parse, 23, 3, parse.callSecurity);
  if (found & kSecurityLevel) copyColumns(parse, 22, 3, parse.callSecurity);
  if (found & kCarrierLost) ++totals.carrierDrops;
  if (found & kLinkLost) ++totals.carrierDrops;
  if (found & kMinutesUsed) parse.callMinutes = readMinutes(parse);
  if (found & kRegistrationSaved) {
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

bool isCallEnd(const ParseState& parse, const LogReader& log) {
  return (keywordsIn(lineText(parse)) & kCallEnd) != 0 || log.eof();
}

bool parseCallBody(ParseState& parse, LogReader& log, DayTotals& totals,
                   const FlagDefTable& flags) {
  resetCall(parse);
  if (contains(parse.lineBuffer, "NEW USER")) {
    parse.callIsNewUser = true;
    ++totals.newUsers;
  }
  // Each line's phrases are found once, for its counts and for the end of the call.
  unsigned found = keywordsIn(lineText(parse));
  for (;;) {
    matchFlags(flags, parse);
    if ((found & kCallEnd) != 0 || log.eof()) return true;
    readLogLine(parse, log);
    if (parse.newUserNote[0] == '\0' && parse.callIsNewUser) takeNewUserNote(parse);
    if (log.eof()) return false;
    std::string_view text = lineText(parse);
    found = keywordsIn(text);
    countKeywords(parse, text, found, totals);
  }
}

void parseCall(ParseState& parse, LogReader& log, DayTotals& totals, const FlagDefTable& flags,
               bool showLocalCalls) {
  parse.callSaysLocal = headerSaysLocal(parse);
  parse.callIsLocal = parse.callSaysLocal && !showLocalCalls;
  extractCallSpeed(parse);
  extractCallTime(parse);
  extractCallName(parse);
  capitalizeName(parse.callName);
  parseCallBody(parse, log, totals, flags);
  trimRight(parse.callSecurity);
}

}  // namespace koralog
