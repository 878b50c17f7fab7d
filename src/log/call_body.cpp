// The lines of a call after its header: the counted keywords, the new-user note, the flag
// letters and the end of the call; and a whole call parsed as the day list shows it.
#include "log/call_body.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>

#include "log/flag_defs.h"
#include "log/log_scan.h"
#include "log/text_util.h"

namespace koralog {

namespace {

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

// Where each phrase's first letter stands in kBodyPhrases: the phrases to try at a byte; and
// each phrase's first four bytes as one number, compared before the whole phrase.
struct PhraseIndex {
  std::array<std::uint8_t, 256> first{};  // index of the byte's first phrase + 1; 0: none
  std::array<std::uint8_t, 256> count{};  // how many phrases start with the byte
  std::array<std::uint32_t, std::size(kBodyPhrases)> heads{};
  std::array<unsigned, 256> bits{};  // the bits of the phrases that start with the byte
};

constexpr std::uint32_t headOf(std::string_view text) {
  // Little-endian, as memcpy into a number reads it on the processors this runs on.
  return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[3])) << 24;
}

constexpr PhraseIndex kPhraseIndex = [] {
  PhraseIndex index{};
  // kBodyPhrases is grouped by first letter, so each letter's phrases are one run.
  for (std::size_t i = 0; i < std::size(kBodyPhrases); ++i) {
    auto c = static_cast<unsigned char>(kBodyPhrases[i].text[0]);
    if (index.count[c]++ == 0) index.first[c] = static_cast<std::uint8_t>(i + 1);
    index.heads[i] = headOf(kBodyPhrases[i].text);
    index.bits[c] |= kBodyPhrases[i].bit;
  }
  return index;
}();
static_assert(std::endian::native == std::endian::little);
static_assert(std::all_of(std::begin(kBodyPhrases), std::end(kBodyPhrases),
                          [](const BodyPhrase& p) { return p.text.size() >= 4; }));

// True when a and b agree from byte 4 to n (the first four are known to), eight at a time:
// the phrases are short, and a library call per comparison would cost more than it.
bool sameAfterHead(const char* a, const char* b, std::size_t n) {
  std::size_t i = 4;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) return false;
  }
  for (; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// The bits of the phrases that start at line[i].
unsigned phrasesAt(std::string_view line, std::size_t i) {
  auto c = static_cast<unsigned char>(line[i]);
  if (kPhraseIndex.first[c] == 0 || line.size() - i < 4) return 0;
  std::string_view rest = line.substr(i);
  std::uint32_t head;
  std::memcpy(&head, rest.data(), sizeof head);
  unsigned found = 0;
  std::size_t first = kPhraseIndex.first[c] - 1;
  for (std::size_t k = first; k < first + kPhraseIndex.count[c]; ++k) {
    const BodyPhrase& phrase = kBodyPhrases[k];
    if (head != kPhraseIndex.heads[k]) continue;
    if (phrase.blankBefore && (i == 0 || line[i - 1] != ' ')) continue;
    if (rest.size() >= phrase.text.size() &&
        sameAfterHead(rest.data(), phrase.text.data(), phrase.text.size()))
      found |= phrase.bit;
  }
  return found;
}

// A call is one new user and at most one carrier drop, however many lines say so: the
// totals count calls, as the new-users list and the exports do.
void markNewUser(ParseState& parse, DayTotals& totals) {
  if (parse.callIsNewUser) return;
  parse.callIsNewUser = true;
  ++totals.newUsers;
}

void markCarrierLost(ParseState& parse, DayTotals& totals) {
  if (parse.callLostCarrier) return;
  parse.callLostCarrier = true;
  ++totals.carrierDrops;
}

void resetCall(ParseState& parse) {
  parse.callIsNewUser = false;
  parse.callLostCarrier = false;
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

std::string_view lineText(const ParseState& parse) {
  return {parse.lineBuffer, strnlen(parse.lineBuffer, sizeof parse.lineBuffer)};
}

unsigned keywordsIn(std::string_view line) {
  unsigned found = 0;
  for (std::size_t i = 0; i < line.size(); ++i)
    if (kPhraseIndex.first[static_cast<unsigned char>(line[i])] != 0) found |= phrasesAt(line, i);
  return found;
}

unsigned keywordsAt(std::string_view line, const std::uint8_t* places, std::size_t count) {
  unsigned found = 0;
  for (std::size_t k = 0; k < count; ++k) {
    // A row of asterisks is a place at every one: once a letter's phrases are all found,
    // its other places can add nothing.
    unsigned letterBits = kPhraseIndex.bits[static_cast<unsigned char>(line[places[k]])];
    if ((found & letterBits) != letterBits) found |= phrasesAt(line, places[k]);
  }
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
  if ((found & (kCarrierLost | kLinkLost)) != 0) markCarrierLost(parse, totals);
  if (found & kMinutesUsed) parse.callMinutes = readMinutes(parse);
  if (found & kRegistrationSaved) markNewUser(parse, totals);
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

void startCallBody(ParseState& parse, DayTotals& totals) {
  resetCall(parse);
  if (lineAsRead(parse).find("NEW USER") != std::string_view::npos) markNewUser(parse, totals);
}

// A call whose end line never came (the BBS went down) ends where the next call begins:
// that header is left for the next read, so no call takes another's lines.
bool parseCallBody(ParseState& parse, LogReader& log, DayTotals& totals,
                   const FlagDefTable& flags) {
  // Each line's phrases are found once, for its counts and for the end of the call.
  startCallBody(parse, totals);
  unsigned found = keywordsIn(lineText(parse));
  for (;;) {
    matchFlags(flags, parse);
    if (endsCall(found) || log.eof()) return true;
    if (readLogLine(parse, log) > 0 && isCallHeader(parse)) {
      log.unreadLine();
      return true;
    }
    takeNewUserNote(parse);
    if (log.eof()) return false;
    std::string_view text = lineText(parse);
    found = keywordsIn(text);
    countKeywords(parse, text, found, totals);
  }
}

void parseCallHeader(ParseState& parse, bool showLocalCalls) {
  parse.callSaysLocal = headerSaysLocal(parse);
  parse.callIsHiddenLocal = parse.callSaysLocal && !showLocalCalls;
  extractCallSpeed(parse, parse.callSaysLocal);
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
