// The special lists of the shown day: critical errors, new users, downloads and uploads.
// Each builder reads the day's calls from the open log again, line by line, and writes one
// record per entry into the call table's slots from index start on: the list line, the
// offset of the call's header line (of the line itself for an "=" line) and the node, so
// that the detail view opens the right call from any list. The all-nodes view runs the same
// builders once per node log, each appending behind the records already made.
//
// Slots are written only for entries found, from start on; a builder never clears the
// table. It stops at the table's limit as the day load does (the count never exceeds
// lastSlot - 9), telling core.notices->outOfSlots() and setting table.cutShort when an
// entry is left out; a builder from slot 0 clears cutShort first. Local calls are listed
// whatever the local-call setting. With no log open a builder lists nothing.
#pragma once

#include <cstddef>

#include "lists/list_kind.h"
#include "log/day_load.h"
#include "log/log_core.h"

namespace koralog {

// The phrases of a call's body line that make a critical entry, in the order they are tested.
inline constexpr const char* kCriticalPhrases[] = {"Access Denied", "Password Failure",
                                                   "Attempted to logon as"};

// A critical entry's message: the line in lineBuffer without leading and trailing blanks and
// control characters, cut to 50 characters.
void criticalMessage(const ParseState& parse, char (&out)[51]);

// The column where the file name of a transfer line of kind (Downloads or Uploads) starts,
// or 0 when the line is no such transfer.
std::size_t fileNameColumn(const char* line, ListKind kind);
// The same for a line already known to hold "Completed" or not (the phrase the parser finds,
// kCompleted of call_body.h), which is then not searched for again.
std::size_t fileNameColumn(const char* line, ListKind kind, bool saysCompleted);
// The file name a transfer list shows: at most 30 characters from column, up to the first
// blank or the end of the line, in upper case.
void fileNameAt(const ParseState& parse, std::size_t column, char (&out)[31]);

// Critical actions and errors. Precondition: the stream at the start of the day's first
// call header, targetDate the day. Every "Access Denied", "Password Failure" and
// "Attempted to logon as" in a call's body makes an entry (a line holding two makes two)
// with the caller's name as logged; every line beginning with '=' outside a call's body
// makes an entry of that line, cut to fit the slot. Sets table.count; returns the new count.
std::size_t buildCriticalList(LogCore& core, std::size_t start);

// Downloads (kind Downloads) or uploads (kind Uploads) of the day, in log order, each with
// the capitalised caller name and the file name (at most 30 characters, upper case, ending
// at its first blank or at the end of the line). Any other kind lists nothing.
// Precondition as buildCriticalList. Sets table.count; returns the new count.
std::size_t buildTransferList(LogCore& core, ListKind kind, std::size_t start);

// The calls of new users, one entry each. Precondition: the header of the day's first call
// in lineBuffer with the stream just after it (as findDate or syncToNextHeader leave it),
// targetDate the day. With start 0 and TotalsAtStart::Zero the day's newUsers total is
// counted afresh, else added to; no other total changes. Sets table.count; returns the new
// count.
std::size_t buildNewUserList(LogCore& core, std::size_t start,
                             TotalsAtStart totals = TotalsAtStart::Zero);

}  // namespace koralog
