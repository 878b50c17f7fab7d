// The lines of a call after its header, step by step: the phrases a line is tested for, the
// counts they make and the end of the call. parseCallBody reads the lines itself; a reader of
// whole blocks (the call sweep) hands them over one at a time through the same steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "log/call_record.h"
#include "log/day_totals.h"

namespace koralog {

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

struct BodyPhrase {
  std::string_view text;
  unsigned bit;
  bool blankBefore;  // counts only after a blank
};

// Every phrase, grouped by first letter; each is at least four bytes long, as the
// matcher's four-byte first test needs.
inline constexpr BodyPhrase kBodyPhrases[] = {
    {"Completed", kCompleted, false},
    {"CHAT", kChat, false},
    {"Comment Left:", kCommentLeft, false},
    {"Carrier Lost", kCarrierLost, false},
    {"Operator", kOperator, false},
    {"Off ", kCallEnd, true},
    {"Message Left:", kMessageLeft, false},
    {"Minutes Used:", kMinutesUsed, false},
    {"Free download:", kFreeDownload, false},
    {"Question", kQuestion, false},
    {"Security:", kSecurity, false},
    {"Security level:", kSecurityLevel, false},
    {"Link Lost", kLinkLost, false},
    {"Registration Information Saved", kRegistrationSaved, false},
    {"******************", kCallEnd, false},
};

// The line in lineBuffer as the parser sees it: up to its first NUL, its '\n' included.
std::string_view lineText(const ParseState& parse);

// Which phrases occur anywhere in line, found in one pass that looks further only where a
// phrase's first letter stands: what a search for each phrase apart would find.
unsigned keywordsIn(std::string_view line);
// The same, looked for only at the given places of line (ascending, each below line.size()):
// what keywordsIn finds when the places include every place where a phrase's first two
// bytes stand.
unsigned keywordsAt(std::string_view line, const std::uint8_t* places, std::size_t count);
inline bool endsCall(unsigned found) { return (found & kCallEnd) != 0; }

// The header part of parseCall: the local marks, speed, time and name (capitalised).
void parseCallHeader(ParseState& parse, bool showLocalCalls);
// Starts the body of the call whose header is in lineBuffer: counts reset, the header's
// "NEW USER". The header's own phrases count for nothing, but may end the call.
void startCallBody(ParseState& parse, DayTotals& totals);
// A body line just read into lineBuffer: a new user's note (the first line after a new
// user's header).
void takeNewUserNote(ParseState& parse);
// The counts of a body line whose text (lineBuffer's) holds the phrases found; lineBuffer
// need hold the line only when found has a phrase other than the end.
void countKeywords(ParseState& parse, std::string_view text, unsigned found, DayTotals& totals);
// The end of parseCall, once the call's end line is read: the security without its
// trailing blanks.
void finishCall(ParseState& parse);

}  // namespace koralog
