// Dates as the log and the operator write them: the sortable key, the split into numbers,
// the weekday and the next calendar date. Two-digit years are windowed: 80-99 are 1980-1999, 00-79
// are 2000-2079.
#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "log/call_record.h"

namespace koralog {

namespace {

constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Appends at most two characters of date from column `from`, stopping at its end.
void appendPair(const char* date, int from, char* out, int* length) {
  for (int i = 0; i < from; ++i) {
    if (date[i] == '\0') return;
  }
  for (int i = from; i < from + 2 && date[i] != '\0'; ++i) out[(*length)++] = date[i];
}

int daysInMonth(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return (month == 2 && leap) ? 29 : kDays[month - 1];
}

}  // namespace

int fullYear(int year) {
  if (year >= 100) return year;
  return year >= 80 ? 1900 + year : 2000 + year;
}

// The year, month and day digits are joined as yymmdd; six digits get their century so that
// the key sorts across 2000. Anything else keeps its plain number, which stays below every
// windowed date: a cut header compares as earlier than any day.
DateKey dateKey(const char* date) {
  char joined[7] = {};
  int length = 0;
  appendPair(date, 6, joined, &length);
  appendPair(date, 0, joined, &length);
  appendPair(date, 3, joined, &length);
  joined[length] = '\0';
  bool allDigits = length == 6;
  for (int i = 0; i < length; ++i) allDigits = allDigits && isDigit(joined[i]);
  std::int32_t plain = static_cast<std::int32_t>(std::strtol(joined, nullptr, 10));
  if (!allDigits) return DateKey{plain};
  int year = fullYear(plain / 10000);
  return DateKey{year * 10000 + plain % 10000};
}

// Numbers are runs of digits separated by exactly one other character; a run is read from
// at most seven digits, so no date string can overflow it.
void splitDate(const char* date, int* day, int* month, int* year, int order) {
  int numbers[3] = {0, 0, 0};
  const char* p = date;
  for (int n = 0; n < 3; ++n) {
    int value = 0;
    int digits = 0;
    while (isDigit(*p)) {
      if (digits++ < 7) value = value * 10 + (*p - '0');
      ++p;
    }
    numbers[n] = value;
    if (*p == '\0') break;
    ++p;
  }
  int orderIndex[3][3] = {{1, 0, 2}, {0, 1, 2}, {2, 1, 0}};  // day, month, year positions
  if (order < 0 || order > 2) {
    *day = *month = *year = 0;
    return;
  }
  *day = numbers[orderIndex[order][0]];
  *month = numbers[orderIndex[order][1]];
  *year = numbers[orderIndex[order][2]];
}

const char* weekdayName(const char* date) {
  int day = 0;
  int month = 0;
  int year = 0;
  splitDate(date, &day, &month, &year, 0);
  std::int64_t y = fullYear(year);
  std::int64_t m = month;
  if (m > 2) {
    m -= 2;
  } else {
    m += 10;
    y -= 1;
  }
  std::int64_t century = y / 100;
  std::int64_t rest = y % 100;
  std::int64_t w = (day + (13 * m - 1) / 5 + rest + rest / 4 + century / 4 - 2 * century + 77) % 7;
  if (w < 0) w += 7;  // out-of-range months or days must still name a weekday
  return kWeekdays[w];
}

// Two digits each for month, day and year, '-' between them, and a day the month has.
bool isRealDate(const char* date) {
  for (int i : {0, 1, 3, 4, 6, 7}) {
    if (!isDigit(date[i])) return false;
  }
  if (date[2] != '-' || date[5] != '-') return false;
  int month = (date[0] - '0') * 10 + (date[1] - '0');
  int day = (date[3] - '0') * 10 + (date[4] - '0');
  int year = fullYear((date[6] - '0') * 10 + (date[7] - '0'));
  return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(month, year);
}

bool nextCalendarDate(const char* date, char out[9]) {
  int day = 0;
  int month = 0;
  int year = 0;
  splitDate(date, &day, &month, &year, 0);
  int full = fullYear(year);
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(month, full)) return false;
  if (++day > daysInMonth(month, full)) {
    day = 1;
    if (++month > 12) {
      month = 1;
      ++full;
    }
  }
  const int parts[3] = {month, day, full % 100};
  for (int i = 0; i < 3; ++i) {
    out[i * 3] = static_cast<char>('0' + parts[i] / 10);
    out[i * 3 + 1] = static_cast<char>('0' + parts[i] % 10);
    if (i < 2) out[i * 3 + 2] = '-';
  }
  out[8] = '\0';
  return true;
}

}  // namespace koralog
