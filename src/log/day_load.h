// Loading one day's calls into the call table, with the day's totals.
#pragma once

#include <cstddef>
#include <cstdint>

#include "log/log_core.h"

namespace koralog {

// The most call slots reserved: what a signed 16-bit count holds (about 3 MB of records).
inline constexpr std::size_t kMostSlots = 32767;

// Reserves up to kMostSlots slots, as many as slotBudget allows, and gives 280 back.
// False when fewer than 432 could be had (lastSlot then 150 or less): too few to run.
[[nodiscard]] bool reserveSlots(CallTable& table, std::size_t slotBudget = kMostSlots);

// What a load that starts at slot 0 does with the day's totals: zero them first (a list of
// one log), or add to them (the all-nodes view, which zeroes them once before its first
// node, so that a node whose part starts at slot 0 keeps the counts of the nodes before).
enum class TotalsAtStart { Zero, Keep };

// Fills the slots from startIndex with the calls of targetDate, from the header in lineBuffer.
// Returns the number of slots filled, startIndex included. With no log open it fills
// nothing. When the slots run out it tells core.notices and sets table.cutShort; a load from
// slot 0 clears cutShort first, a load behind other records keeps it. Each local call left
// out while local calls are hidden adds to table.hiddenLocalCalls, zeroed with the totals.
std::size_t loadDay(LogCore& core, std::size_t startIndex,
                    TotalsAtStart totals = TotalsAtStart::Zero);
void addCallToTotals(const ParseState& parse, DayTotals& totals);

// The day-list line of the call parsed into parse, into record.text: printf's
// "%-18s %6s %5s %4s  %4d  %2d %2d %5d %2d    %2d   %3zu   %-3s" of name, speed, time,
// security, minutes, downloads, uploads, messages, pages, questionnaires, node + 1 and flags,
// cut to the record, with every isolated 0 shown as "-".
void formatDayLine(CallRecord& record, const ParseState& parse, std::size_t node);

}  // namespace koralog
