// The totals lines with their fixed labels; the duration also in hours, to one decimal.
#include "lists/totals_text.h"

#include <cstdio>

namespace koralog {

namespace {

std::string line(const char* format, long value) {
  char text[64];
  // snprintf cuts anything longer than 63 characters, so the result always fits the buffer.
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::array<std::string, 9> totalsLines(const DayTotals& t) {
  char duration[64];
  // The hours use a width of five with one decimal: 90 minutes gives "90  -   1.5 hours".
  std::snprintf(duration, sizeof duration, "         Total duration: %ld  - %5.1f hours",
                static_cast<long>(t.minutes), t.minutes * (1.0 / 60.0));
  // Window order, with the preformatted duration line as the second line.
  return {line("  Total number of calls: %ld", t.calls),
          duration,
          line("        Total Downloads: %ld", t.downloads),
          line("          Total Uploads: %ld", t.uploads),
          line("         Total New Msgs: %ld", t.messages),
          line("      Total Times Paged: %ld", t.pages),
          line(" Total Ques's Completed: %ld", t.questionnaires),
          line("  Total New Users Added: %ld", t.newUsers),
          line("    Total Carrier Drops: %ld", t.carrierDrops)};
}

}  // namespace koralog
