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
// end offset names no next day, the day after targetDate by the calendar is searched instead.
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

// Searches for targetDate again and loads the day from wherever the search ended (a day no
// longer in the log loads no calls): after the local-call filter changed.
void reloadTargetDay(LogCore& core);

}  // namespace koralog
