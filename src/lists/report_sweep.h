// The report's reading of a long range by the call sweep (log/day_sweep.h): the workers
// parse each chunk's calls as the day load parses them and take its critical and transfer
// entries as the special lists' day walk takes them, the calling thread counts each day the
// sweep vouches for into a ReportTally.
#pragma once

#include <functional>

#include "lists/report_figures.h"
#include "log/day_sweep.h"

namespace koralog {

// Counts the days of the open log from the located day on (its first header at
// log.dayStartOffset, its date log.targetDate) up to the date last into tally, as far as
// the sweep vouches for them; the day loads go on from the end's resumeAt. goOn is asked
// after each chunk with the date being read (may be empty): false stops the reading.
DaySweepEnd sweepReportDays(const LogCore& core, DateKey last, const SweepTuning& tuning,
                            ReportTally& tally, const std::function<bool(DateKey)>& goOn);

}  // namespace koralog
