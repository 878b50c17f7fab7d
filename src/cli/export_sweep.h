// The export of a range of days by the call sweep (day_sweep.h): each chunk swept into rows
// of its own, written in the log's order. It writes a day only when the day-by-day export
// would have written that day the same way, and leaves the rest to it: the last day of the
// range always, and anything from the first day the sweep cannot vouch for.
#pragma once

#include <cstddef>
#include <ostream>

#include "cli/export_format.h"
#include "log/day_sweep.h"
#include "log/log_core.h"

namespace koralog {

// Writes the day-list records of the days from the located day on (its first header at
// log.dayStartOffset, its date log.targetDate) up to the date last, as far as the sweep can
// vouch for them, in format (CSV or JSON Lines, header row already written) to out.
// Returns where the first day not written starts: the day-by-day export goes on there.
FileOffset exportDaysBySweep(const LogCore& core, DateKey last, OutputFormat format,
                             std::ostream& out, const SweepTuning& tuning);

}  // namespace koralog
