// The call record, dates, and the parsing of one call from the caller log: the header test,
// the header fields, the keyword counts of the call body and the end of a call. All of it
// works on the one shared line buffer and per-call parse state.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "log/day_totals.h"
#include "log/log_progress.h"
#include "log/log_reader.h"

namespace koralog {

struct FlagDefTable;

// A date as a number that sorts by date: yyyymmdd with the century, two-digit years windowed
// (80-99 are 1980-1999, 00-79 are 2000-2079). 0 for a string that holds no date.
struct DateKey {
  std::int32_t value = 0;
  friend auto operator<=>(DateKey, DateKey) = default;
};

// One call, or one list entry: the line shown in the list, where its call starts in its
// node's log, and which node log that is. The searches' lists span days and their lines
// hold no year, so their hits also keep the call's date; and a string-search hit keeps where
// the line found starts (the piece of it the reader hands out), so an export can give that
// line as the log holds it.
struct CallRecord {
  char text[86];
  FileOffset logOffset;
  std::size_t node;
  DateKey date{};
  FileOffset foundOffset = -1;
};

DateKey dateKey(const char* date);
// A year as a date holds it: two digits are windowed as dateKey windows them, a longer year
// is kept.
int fullYear(int year);
void splitDate(const char* date, int* day, int* month, int* year, int order);
const char* weekdayName(const char* date);
// True when the 8 bytes at date are a date as the BBS writes it, mm-dd-yy, and a day the
// calendar has (two-digit years windowed). date must hold 8 readable bytes.
bool isRealDate(const char* date);
// The calendar date after date (any mm?dd?yy form, two-digit years windowed) as "mm-dd-yy";
// false when date holds no valid date.
bool nextCalendarDate(const char* date, char out[9]);

// The line buffer and the call being parsed; refilled for each call.
struct ParseState {
  char lineBuffer[122] = {};
  int lineLength = 0;         // length of the line as read, newline included
  FileOffset lineOffset = 0;  // where that line starts in the log
  char callDate[9] = {};
  char callTime[6] = {};
  char callSpeed[7] = {};
  char callName[21] = {};
  char callSecurity[4] = {};
  std::int16_t callMinutes = 0;
  std::int16_t callDownloads = 0;
  std::int16_t callUploads = 0;
  std::int16_t callMessages = 0;
  std::int16_t callPages = 0;
  std::int16_t callQuestionnaires = 0;
  char callFlags[6] = {};
  bool callIsHiddenLocal = false;  // a local call while local calls are hidden
  bool callSaysLocal = false;      // the header says "Local", whether local calls show or not
  bool callIsNewUser = false;      // "NEW USER" in the header or a registration saved
  bool callLostCarrier = false;    // a "Carrier Lost" or "Link Lost" line
  char newUserNote[31] = {};
  // Told every kLinesPerProgress lines readLogLine reads: every line the core reads passes
  // through here, so positioning, loads and scans all report. May be null.
  LogProgress* progress = nullptr;
  std::uint32_t linesSinceProgress = 0;
};

// Reads the next line of the log into lineBuffer (limit 121) and records its length and
// offset. Returns its length, or 0 at the end of the file (lineBuffer unchanged). Tells
// parse.progress every kLinesPerProgress reads.
int readLogLine(ParseState& parse, LogReader& log);

// The line in lineBuffer as it was read, up to its line end: a NUL byte in it is a byte of
// the line like any other (the BBS wrote it), not its end.
std::string_view lineAsRead(const ParseState& parse);
// True when lineBuffer holds a call header: a real date in columns 0-7 (so '-' in column 2),
// more than 23 characters as read and a '(' at column 22 or later. Nothing else starts a
// call, and a call ends where the next header starts if no end line came first.
bool isCallHeader(const ParseState& parse);
// True when the header in lineBuffer says "Local": a call at the board itself.
bool headerSaysLocal(const ParseState& parse);
// True when the header in lineBuffer is of a local call and local calls are hidden: the
// value of callIsHiddenLocal for that call.
bool isHiddenLocalCall(const ParseState& parse, bool showLocalCalls);
// True when lineBuffer ends the call: a log-off line, a row of asterisks or the file's end.
bool isCallEnd(const ParseState& parse, const LogReader& log);
void extractCallDate(ParseState& parse);
void extractCallTime(ParseState& parse);
void extractCallSpeed(ParseState& parse);
// The same, told whether the header says "Local" (headerSaysLocal).
void extractCallSpeed(ParseState& parse, bool saysLocal);
void extractCallName(ParseState& parse);
char* capitalizeName(char* name);
// Reads the rest of the call; true when it ended (its end line, or the next call's header,
// which is left unread: the position is its start again and lineBuffer holds it), false
// when the file ended first.
bool parseCallBody(ParseState& parse, LogReader& log, DayTotals& totals, const FlagDefTable& flags);
// Parses the call whose header is in lineBuffer, its date already taken, as the day list
// shows it: the local marks, speed, time and name (capitalised), then the body up to the
// call's end (parseCallBody) and the security without its trailing blanks.
void parseCall(ParseState& parse, LogReader& log, DayTotals& totals, const FlagDefTable& flags,
               bool showLocalCalls);

}  // namespace koralog
