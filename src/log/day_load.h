// Loading one day's calls into the call table, with the day's totals.
#pragma once

#include <cstddef>
#include <cstdint>

#include "log/log_core.h"

namespace koralog {

inline constexpr int kMostSlots = 2800;

// Reserves up to kMostSlots slots, as many as slotBudget allows, and gives 280 back.
// Returns 0, or 2 when fewer than 432 could be had (lastSlot then 150 or less).
int reserveSlots(CallTable& table, std::size_t slotBudget = kMostSlots);

// Fills the slots from startIndex with the calls of targetDate, from the header in lineBuffer.
std::int16_t loadDay(LogCore& core, std::int16_t startIndex);
void addCallToTotals(const ParseState& parse, DayTotals& totals);

}  // namespace koralog
