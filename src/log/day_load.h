// Loading one day's calls into the call table, with the day's totals.
#pragma once

#include <cstddef>
#include <cstdint>

#include "log/log_core.h"

namespace koralog {

inline constexpr std::size_t kMostSlots = 2800;

// Reserves up to kMostSlots slots, as many as slotBudget allows, and gives 280 back.
// False when fewer than 432 could be had (lastSlot then 150 or less): too few to run.
[[nodiscard]] bool reserveSlots(CallTable& table, std::size_t slotBudget = kMostSlots);

// Fills the slots from startIndex with the calls of targetDate, from the header in lineBuffer.
// Returns the number of slots filled, startIndex included. When the slots run out the load
// stops there: loadCutShort is set and notices are told.
std::size_t loadDay(LogCore& core, std::size_t startIndex);
void addCallToTotals(const ParseState& parse, DayTotals& totals);

}  // namespace koralog
