// Moving from the shown day to another: the next day with calls, the previous one, the step
// past a day that the slot limit cut short, and back to the shown day. Each positions the log
// and loads the day into the call table from slot 0 (with its totals and offsets); the
// viewer and the print mode show the result. No screen: the slot limit is told through
// LogNotices, as every load tells it.
#pragma once

#include "log/log_core.h"

namespace koralog {

// What a step did: loaded a day; did nothing, since the shown day is the last (or first)
// day of the log or no log is open; or found no day to load, the table left as it was.
enum class DayMove { Loaded, AtEnd, NotFound };

// The next day with calls after targetDate. After a load cut short by the slot limit, whose
// end offset names no next day, the day after targetDate by the calendar is searched instead;
// so it is when the shown day was the log's last and calls of it were appended after the
// load (its end offset then leads to more calls of the same day).
DayMove loadNextDay(LogCore& core);

// The last day with calls before targetDate. The step back starts from the day's first
// header; a day whose calls were all hidden records the next day's first header as its
// start, so the step back goes on, header by header, until it reaches an earlier date.
DayMove loadPreviousDay(LogCore& core);

// The first day with calls after targetDate by the calendar: the day after, or the next
// date with calls when that day has none. NotFound leaves targetDate as it was.
DayMove stepPastCutDay(LogCore& core);

// The shown day again from its first header (dayStartOffset), with targetDate taken from
// that header: back to the day list from a list that replaced it in the table.
DayMove reloadShownDay(LogCore& core);

// The calls appended to the shown day since it was loaded, read on into the table from the
// last call the load read (table.tail), so that the cost is what was appended, not the day.
// The table must hold the day as that load left it, with no sort put over it. NotFound, with
// the table as it was, when there is nothing to read on from: no load, a load cut short by
// the slot limit, or the last call's header no longer there; the caller reads the day again.
DayMove loadAppendedCalls(LogCore& core);

// Searches for targetDate again and loads the day from wherever the search ended (a day no
// longer in the log loads no calls): after the local-call filter changed.
void reloadTargetDay(LogCore& core);

// The date steps of the all-nodes view, over the open log (node 1's) and without loading:
// targetDate becomes the last date with calls before it, or the first date with calls after
// it, found by the date search from wherever the log stands. False, with targetDate as it
// was, when the log has no such date or no log is open.
bool findPreviousDate(LogCore& core);
bool findNextDate(LogCore& core);

// Positions on the header at offset, the first of a day, as a range's start is left: the
// header in lineBuffer, targetDate its date, dayStartOffset the offset; false when no header
// is there any more (the log was cut or written anew meanwhile). The day is not loaded.
bool locateDayAt(LogCore& core, FileOffset offset);

// The log's last day from slot 0, with the log's first and last date read again: after the
// log was cut short or written anew (the caller reopens it first), and when a new day begins
// in a log that is followed. NotFound when no log is open or the log holds no call; the
// table is then empty and the log's dates are cleared, so that the first call written to it
// comes as a new last date.
DayMove loadLastDay(LogCore& core);

}  // namespace koralog
