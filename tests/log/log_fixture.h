// Test fixtures for the log core: a temporary directory, a small log writer with CR LF or LF
// line ends, a generated log of many days, and a plain linear scan to check searches against.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "log/call_record.h"
#include "log/log_core.h"
#include "temp_dir.h"

namespace koralog::testing {

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Joins lines with the chosen line end, the last line ended too.
inline std::string joinLines(const std::vector<std::string>& lines, bool crlf) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + (crlf ? "\r\n" : "\n");
  return bytes;
}

// A header as the BBS writes it: date at 0-7, time at 10-14, name from 18, then the speed.
inline std::string header(const std::string& date, const std::string& time, const std::string& name,
                          const std::string& speed = "2400") {
  return date + " (" + time + ")  " + name + " (" + speed + ")";
}

inline std::string dayDate(int month, int day, int year) {
  char text[40];  // room for any int, which GCC cannot tell month and day are not
  std::snprintf(text, sizeof text, "%02d-%02d-%02d", month, day, year % 100);
  return text;
}

// One day of a generated log; calls 0 writes nothing for the day.
struct DayPlan {
  std::string date;
  int calls = 0;
};

// Consecutive days from 12-20-99 across the change of century, every fourth without calls.
inline std::vector<DayPlan> centuryDays(int count) {
  std::vector<DayPlan> days;
  int month = 12, day = 20, year = 1999;
  const int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int i = 0; i < count; ++i) {
    days.push_back({dayDate(month, day, year), i % 4 == 3 ? 0 : 1 + (i * 7) % 4});
    if (++day > monthDays[month - 1]) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
  return days;
}

// Calls of varied length (some with a line longer than a read), with lines between calls
// that belong to no call, so that jumps land anywhere.
inline std::vector<std::string> generatedLog(const std::vector<DayPlan>& days) {
  std::vector<std::string> lines{"Caller log of the test BBS"};
  std::uint32_t seed = 7;
  for (const DayPlan& plan : days) {
    for (int call = 0; call < plan.calls; ++call) {
      seed = seed * 1103515245u + 12345u;
      char time[32];
      std::snprintf(time, sizeof time, "%02d:%02d", 8 + call, (seed >> 8) % 60);
      lines.push_back(header(plan.date, time, "CALLER NUMBER " + std::to_string(call)));
      int bodyLines = 1 + static_cast<int>((seed >> 12) % 5);
      for (int b = 0; b < bodyLines; ++b) {
        lines.push_back("     Message Left: to SYSOP about " + std::string(b * 9, 'x'));
      }
      if ((seed >> 20) % 3 == 0) lines.push_back("     " + std::string(150, 'L'));
      lines.push_back("     CALLER NUMBER Off at 09:00");
      lines.push_back("=====");
    }
  }
  return lines;
}

// Where each header starts and ends in the bytes written, with its date's key.
struct HeaderAt {
  FileOffset start;
  FileOffset after;
  DateKey key;
};

inline std::vector<HeaderAt> headersOf(const std::vector<std::string>& lines, bool crlf) {
  std::vector<HeaderAt> headers;
  FileOffset offset = 0;
  for (const std::string& line : lines) {
    FileOffset after = offset + static_cast<FileOffset>(line.size()) + (crlf ? 2 : 1);
    if (line.size() > 2 && line[2] == '-' && line.find('(', 22) != std::string::npos) {
      headers.push_back({offset, after, dateKey(line.substr(0, 8).c_str())});
    }
    offset = after;
  }
  return headers;
}

// What findDate must answer, by reading every header in order.
struct Expected {
  DateSearch result;
  FileOffset headerStart;  // -1 at the end of the file
};

inline Expected linearFind(const std::vector<HeaderAt>& headers, DateKey target) {
  if (target < headers.front().key) return {DateSearch::BeforeLog, headers.front().start};
  for (const HeaderAt& h : headers) {
    if (h.key >= target)
      return {h.key == target ? DateSearch::Found : DateSearch::NoCalls, h.start};
  }
  return {DateSearch::AfterLog, -1};
}

// A core with the log at path open and the given jump sizes.
inline void openCore(LogCore& core, const std::string& path, JumpSizes jumps = {}) {
  core.log.logFile = LogReader::open(path);
  ASSERT_NE(core.log.logFile, nullptr) << path;
  core.log.jumps = jumps;
}

inline void setTarget(LogCore& core, const std::string& date) {
  std::snprintf(core.log.targetDate, sizeof core.log.targetDate, "%s", date.c_str());
}

}  // namespace koralog::testing
