// Dates in the entry fields: the six digits mmddyy that a date field holds while its form
// is up, and "mm/dd/yy" before and after. Also the calendar date after a given one.
#include "viewer/viewer.h"

namespace koralog {

void dateForEntry(char* text) {
  text[2] = text[3];
  text[3] = text[4];
  text[4] = text[6];
  text[5] = text[7];
  text[6] = '\0';
}

void dateFromEntry(char* text) {
  text[8] = '\0';
  text[7] = text[5];
  text[6] = text[4];
  text[4] = text[3];
  text[3] = text[2];
  text[2] = '/';
  text[5] = '/';
}

namespace {

int daysInMonth(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return (month == 2 && leap) ? 29 : kDays[month - 1];
}

}  // namespace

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
