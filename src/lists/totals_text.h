// The nine lines of the day's totals, shared by the totals window and the print mode.
#pragma once

#include <array>
#include <string>

#include "log/day_totals.h"

namespace koralog {

// In window order: calls, duration (minutes and hours), downloads, uploads, messages,
// pages, questionnaires, new users, carrier drops.
std::array<std::string, 9> totalsLines(const DayTotals& totals);

}  // namespace koralog
