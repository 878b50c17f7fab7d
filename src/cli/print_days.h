// The day lists of the print mode (day, errors, new, downloads, uploads, totals, hours): one
// day, or with --from= and --to= every day of the range in turn, written as text, CSV or
// JSON Lines.
#pragma once

#include <ostream>

#include "cli/command_line.h"
#include "cli/export_format.h"
#include "cli/export_sweep.h"
#include "log/log_core.h"

namespace koralog {

// True when --from= or --to= asks for a range of days.
bool isDayRange(const LongOptions& longs);

// Refuses a range of days the print mode cannot write (hours); -1 when it can go ahead,
// else the exit code after writing the message to err.
int checkRangeRequest(const LongOptions& longs, std::ostream& err);

// Positions on the wanted day (or the last) of the open log, or on each day of the range,
// and writes the list in format. Returns the exit code: kExitNoCalls, with nothing written
// to out, when the day asked or the range holds no calls; kExitListCut when the call slots
// cut a list short. A range of the day list as records is swept as sweep says.
int printDays(LogCore& core, const LongOptions& longs, const StartOptions& options,
              OutputFormat format, std::ostream& out, std::ostream& err,
              const SweepTuning& sweep = {});

}  // namespace koralog
