// The lines of a call after its header: the counted keywords, the new-user note, the flag
// letters and the end of the call; and a whole call parsed as the day list shows it.
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "log/call_body.h"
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

// Where each phrase's first letter stands in kBodyPhrases: the phrases to try at a byte.
struct PhraseIndex {
  std::array<std::uint8_t, 256> first{};  // index of the byte's first phrase + 1; 0: none
  std::array<std::uint8_t, 256> count{};  // how many phrases start with the byte
};

constexpr PhraseIndex kPhraseIndex = [] {
  PhraseIndex index{};
  // kBodyPhrases is grouped by first letter, so each letter's phrases are one run.
  for (std::size_t i = 0; i < std::size(kBodyPhrases); ++i) {
    auto c = static_cast<unsigned char>(kBodyPhrases[i].text[0]);
    if (index.count[c]++ == 0) index.first[c] = static_cast<std::uint8_t>(i + 1);
  }
  return index;
}();

// The bits of the phrases that start at line[i].
unsigned phrasesAt(std::string_view line, std::size_t i) {
  auto c = static_cast<unsigned char>(line[i]);
  if (kPhraseIndex.first[c] == 0) return 0;
  std::string_view rest = line.substr(i);
  unsigned found = 0;
  const BodyPhrase* phrase = &kBodyPhrases[kPhraseIndex.first[c] - 1];
  for (const BodyPhrase* end = phrase + kPhraseIndex.count[c]; phrase != end; ++phrase) {
    if (phrase->blankBefore && (i == 0 || line[i - 1] != ' ')) continue;
    if (rest.starts_with(phrase->text)) found |= phrase->bit;
  }
  return found;
}

std::string_view lineText(const ParseState& parse) {
  return {parse.lineBuffer, strnlen(parse.lineBuffer, sizeof parse.lineBuffer)};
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

unsigned keywordsIn(std::string_view line) {
  unsigned found = 0;
  for (std::size_t i = 0; i < line.size(); ++i)
    if (kPhraseIndex.first[static_cast<unsigned char>(line[i])] != 0) found |= phrasesAt(line, i);
  return found;
}

unsigned keywordsAt(std::string_view line, const std::uint8_t* places, std::size_t count) {
  unsigned found = 0;
  for (std::size_t k = 0; k < count; ++k) found |= phrasesAt(line, places[k]);
  return found;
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
  if (parse.newUserNote[0] != '\0' || !parse.callIsNewUser) return;
  std::string_view note = trimmed(parse.lineBuffer);
  std::size_t n = std::min<std::size_t>(note.size(), sizeof parse.newUserNote - 1);
  std::memcpy(parse.newUserNote, note.data(), n);
  parse.newUserNote[n] = '\0';
}

bool isCallEnd(const ParseState& parse, const LogReader& log) {
  return endsCall(keywordsIn(lineText(parse))) || log.eof();
}

unsigned startCallBody(ParseState& parse, DayTotals& totals) {
  resetCall(parse);
  if (contains(parse.lineBuffer, "NEW USER")) {
    parse.callIsNewUser = true;
    ++totals.newUsers;
  }
  return keywordsIn(lineText(parse));
}

bool parseCallBody(ParseState& parse, LogReader& log, DayTotals& totals,
                   const FlagDefTable& flags) {
  // Each line's phrases are found once, for its counts and for the end of the call.
  unsigned found = startCallBody(parse, totals);
  for (;;) {
    matchFlags(flags, parse);
    if (endsCall(found) || log.eof()) return true;
    readLogLine(parse, log);
    takeNewUserNote(parse);
    if (log.eof()) return false;
    std::string_view text = lineText(parse);
    found = keywordsIn(text);
    countKeywords(parse, text, found, totals);
  }
}

void parseCallHeader(ParseState& parse, bool showLocalCalls) {
  parse.callSaysLocal = headerSaysLocal(parse);
  parse.callIsLocal = parse.callSaysLocal && !showLocalCalls;
  extractCallSpeed(parse);
  extractCallTime(parse);
  extractCallName(parse);
  capitalizeName(parse.callName);
}

void finishCall(ParseState& parse) { trimRight(parse.callSecurity); }

void parseCall(ParseState& parse, LogReader& log, DayTotals& totals, const FlagDefTable& flags,
               bool showLocalCalls) {
  parseCallHeader(parse, showLocalCalls);
  parseCallBody(parse, log, totals, flags);
  finishCall(parse);
}

}  // namespace koralog
