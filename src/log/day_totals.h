// The totals of the shown day, as the totals window shows them.
#pragma once

#include <cstdint>

namespace koralog {

struct DayTotals {
  std::int32_t calls = 0;
  std::int32_t minutes = 0;
  std::int32_t downloads = 0;
  std::int32_t uploads = 0;
  std::int32_t messages = 0;
  std::int32_t pages = 0;
  std::int32_t questionnaires = 0;
  std::int32_t newUsers = 0;
  std::int32_t carrierDrops = 0;
};

}  // namespace koralog
