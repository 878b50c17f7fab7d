// The shown day's calls counted by the hour they began in, for the activity chart and the
// print mode's hours list. Local calls count as the day list counts them.
#pragma once

#include <array>
#include <cstddef>

#include "log/log_core.h"

namespace koralog {

using HourCounts = std::array<std::size_t, 24>;

// Reads the headers of the day that starts at log.dayStartOffset (the day of targetDate) and
// adds each call to the count of its hour; a call whose time names no hour is not counted.
// Reads no call body. Adds to counts, so the all-nodes view can sum its node logs
// (countAllNodesCallsPerHour).
void countCallsPerHour(LogCore& core, HourCounts& counts);

}  // namespace koralog
