/*
 * Turns the dates a script gives into the mm/dd/yy the log uses, or refuses them. scriptDate
 * splits a word into three digit runs and tells the forms apart by the lengths of the runs. A
 * four-digit year is kept only when the window maps its two digits back to it, and checkedDate
 * asks nextCalendarDate whether the day exists. takeScriptDates rewrites each given word in place,
 * then checks the range's order.
 */
#include "cli/print_dates.h"

#include <vector>

#include "cli/terminal_safe.h"
#include "log/call_record.h"

namespace koralog {
namespace {

// The runs of digits of word between single separators, with the separator used; nothing
// when the word holds anything else or mixes separators.
std::optional<std::vector<std::string>> digitRuns(const std::string& word, char& separator) {
  std::vector<std::string> runs(1);
  separator = '\0';
  for (char c : word) {
    if (c >= '0' && c <= '9') {
      runs.back() += c;
    } else if ((c == '/' || c == '-') && (separator == '\0' || c == separator)) {
      // A separator with no digits before it, whether leading or doubled as in "1//2", refuses the
      // word.
      if (runs.back().empty()) return std::nullopt;
      separator = c;
      runs.emplace_back();
    } else {
      return std::nullopt;
    }
  }
  // "1/2/" leaves an empty third run and "1/2/3/4" makes four runs, so both are refused here.
  if (runs.size() != 3 || runs.back().empty()) return std::nullopt;
  return runs;
}

int number(const std::string& digits) { return std::stoi(digits); }

// "mm/dd/yy" of a month, day and two-digit year, when that day is in the calendar.
std::optional<std::string> checkedDate(int month, int day, int year) {
  // Only a coarse check; the month's own length is left to nextCalendarDate below.
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  const int parts[3] = {month, day, year};
  std::string date;
  for (int part : parts) {
    if (!date.empty()) date += '/';
    // Every part is at most 99 here, so two digits always fit it: month 3 is written "03".
    date += static_cast<char>('0' + part / 10);
    date += static_cast<char>('0' + part % 10);
  }
  char next[9];
  if (!nextCalendarDate(date.c_str(), next)) return std::nullopt;  // 02/30, 04/31, 02/29/95
  return date;
}

// A four-digit year as its two digits, when the window gives it back.
std::optional<int> twoDigitYear(int year) {
  // With the 1980-2079 window, 2085 keeps 85, which windows to 1985, so 2085 is refused.
  if (fullYear(year % 100) != year) return std::nullopt;
  return year % 100;
}

}  // namespace

std::optional<std::string> scriptDate(const std::string& word) {
  char separator = '\0';
  std::optional<std::vector<std::string>> runs = digitRuns(word, separator);
  if (!runs) return std::nullopt;
  const std::string& a = (*runs)[0];
  const std::string& b = (*runs)[1];
  const std::string& c = (*runs)[2];
  if (a.size() == 4) {  // yyyy-mm-dd
    if (separator != '-' || b.size() != 2 || c.size() != 2) return std::nullopt;
    std::optional<int> year = twoDigitYear(number(a));
    if (!year) return std::nullopt;
    return checkedDate(number(b), number(c), *year);
  }
  // Past the yyyy-mm-dd form, month and day take one or two digits each, and the year takes two or
  // four.
  if (a.size() > 2 || b.size() > 2) return std::nullopt;
  if (c.size() == 2) return checkedDate(number(a), number(b), number(c));
  if (c.size() != 4) return std::nullopt;
  std::optional<int> year = twoDigitYear(number(c));
  if (!year) return std::nullopt;
  return checkedDate(number(a), number(b), *year);
}

int refuseWords(std::ostream& err, const std::string& why) {
  err << "koralog: " << why << "\nTry 'koralog --help' for the options.\n";
  return kExitBadArguments;
}

int takeScriptDates(std::string& dateWord, LongOptions& longs, std::ostream& err) {
  struct Named {
    std::string* word;
    const char* name;
  };
  for (Named date :
       {Named{&dateWord, ""}, Named{&longs.from, "--from="}, Named{&longs.to, "--to="}}) {
    // An empty word was not given and stays empty.
    if (date.word->empty()) continue;
    std::optional<std::string> day = scriptDate(*date.word);
    if (!day) {
      return refuseWords(err, std::string("not a date: ") + date.name + terminalSafe(*date.word) +
                                  " (m/d/yy, mm/dd/yyyy or yyyy-mm-dd)");
    }
    *date.word = *day;
  }
  if (!longs.from.empty() && !longs.to.empty() &&
      dateKey(longs.from.c_str()) > dateKey(longs.to.c_str())) {
    return refuseWords(err, "--from=" + longs.from + " is after --to=" + longs.to);
  }
  return -1;
}

}  // namespace koralog
