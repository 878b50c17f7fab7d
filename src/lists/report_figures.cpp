// The report's sums and rankings, and the calendar steps that give every day of a range.
#include "lists/report_figures.h"

#include <algorithm>
#include <cstdio>

namespace koralog {

namespace {

int yearOf(DateKey key) { return key.value / 10000; }
int monthOf(DateKey key) { return key.value / 100 % 100; }
int dayOf(DateKey key) { return key.value % 100; }

// Days since 1970-01-01 of a proleptic Gregorian date.
long daysFromCivil(long y, long m, long d) {
  y -= m <= 2 ? 1 : 0;
  long era = (y >= 0 ? y : y - 399) / 400;
  long yoe = y - era * 400;
  long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The hour of a call's "hh:mm", or -1 when it names none.
int hourOf(const char* time) {
  if (time[0] < '0' || time[0] > '9' || time[1] < '0' || time[1] > '9') return -1;
  int hour = (time[0] - '0') * 10 + (time[1] - '0');
  return hour < 24 ? hour : -1;
}

// The `top` entries of counts by count (most first), ties by name.
std::vector<NameCount> ranked(const std::map<std::string, std::size_t>& counts, std::size_t top) {
  std::vector<NameCount> all;
  all.reserve(counts.size());
  for (const auto& [name, count] : counts) all.push_back({name, count});
  std::stable_sort(all.begin(), all.end(),
                   [](const NameCount& a, const NameCount& b) { return a.count > b.count; });
  if (all.size() > top) all.resize(top);
  return all;
}

std::vector<FileFigures> rankedFiles(const auto& files, std::size_t top) {
  std::vector<FileFigures> all;
  for (const auto& [name, tally] : files) all.push_back({name, tally.times, tally.callers.size()});
  std::stable_sort(all.begin(), all.end(),
                   [](const FileFigures& a, const FileFigures& b) { return a.times > b.times; });
  if (all.size() > top) all.resize(top);
  return all;
}

template <typename Less>
std::vector<CallerFigures> rankedCallers(const std::map<std::string, CallerFigures>& callers,
                                         std::size_t top, Less more) {
  std::vector<CallerFigures> all;
  for (const auto& entry : callers) all.push_back(entry.second);
  std::stable_sort(all.begin(), all.end(), more);
  if (all.size() > top) all.resize(top);
  return all;
}

bool earlier(DateKey date, const std::string& time, DateKey otherDate, const std::string& other) {
  return date < otherDate || (date == otherDate && time < other);
}

}  // namespace

bool isCalendarDate(DateKey key) {
  int y = yearOf(key), m = monthOf(key), d = dayOf(key);
  if (y < 1 || m < 1 || m > 12 || d < 1) return false;
  return keyOfDays(daysOfKey(key)).value == key.value;
}

long daysOfKey(DateKey key) { return daysFromCivil(yearOf(key), monthOf(key), dayOf(key)); }

DateKey keyOfDays(long days) {
  long z = days + 719468;
  long era = (z >= 0 ? z : z - 146096) / 146097;
  long doe = z - era * 146097;
  long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long mp = (5 * doy + 2) / 153;
  long d = doy - (153 * mp + 2) / 5 + 1;
  long m = mp + (mp < 10 ? 3 : -9);
  long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  return DateKey{static_cast<std::int32_t>(y * 10000 + m * 100 + d)};
}

int weekdayOfKey(DateKey key) {
  long days = daysOfKey(key);  // 1970-01-01 was a Thursday
  return static_cast<int>(((days % 7) + 11) % 7);
}

std::string logDateText(DateKey key) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d", monthOf(key), dayOf(key), yearOf(key) % 100);
  return text;
}

std::string isoDateText(DateKey key) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", yearOf(key), monthOf(key), dayOf(key));
  return text;
}

void ReportTally::call(DateKey day, const ParseState& parse, std::size_t node) {
  std::size_t minutes = parse.callMinutes > 0 ? static_cast<std::size_t>(parse.callMinutes) : 0;
  std::size_t downloads =
      parse.callDownloads > 0 ? static_cast<std::size_t>(parse.callDownloads) : 0;
  std::size_t uploads = parse.callUploads > 0 ? static_cast<std::size_t>(parse.callUploads) : 0;
  DayFigures& figures = days_[day];
  figures.date = day;
  ++figures.calls;
  figures.minutes += minutes;
  if (int hour = hourOf(parse.callTime); hour >= 0 && isCalendarDate(day))
    ++weekdayHours_[static_cast<std::size_t>(weekdayOfKey(day))][static_cast<std::size_t>(hour)];
  CallerFigures& caller = callers_[parse.callName];
  if (caller.calls == 0 || earlier(day, parse.callTime, caller.firstDate, caller.firstTime)) {
    caller.firstDate = day;
    caller.firstTime = parse.callTime;
  }
  if (caller.calls == 0 || !earlier(day, parse.callTime, caller.lastDate, caller.lastTime)) {
    caller.lastDate = day;
    caller.lastTime = parse.callTime;
  }
  caller.name = parse.callName;
  ++caller.calls;
  caller.minutes += minutes;
  caller.downloads += downloads;
  caller.uploads += uploads;
  if (parse.callSaysLocal)
    ++localCalls_;
  else
    ++speeds_[parse.callSpeed];
  NodeFigures& nodeFigures = nodes_[node];
  nodeFigures.node = node;
  ++nodeFigures.calls;
  nodeFigures.minutes += minutes;
}

void ReportTally::dayTotals(DateKey day, const DayTotals& t) {
  days_[day].date = day;
  auto add = [](std::size_t& sum, std::int32_t value) {
    if (value > 0) sum += static_cast<std::size_t>(value);
  };
  add(calls_, t.calls);
  add(minutes_, t.minutes);
  add(downloads_, t.downloads);
  add(uploads_, t.uploads);
  add(messages_, t.messages);
  add(pages_, t.pages);
  add(questionnaires_, t.questionnaires);
  add(newUsers_, t.newUsers);
  add(carrierDrops_, t.carrierDrops);
}

void ReportTally::newUser(DateKey day, const ParseState& parse, std::size_t node) {
  newUserEntries_.push_back({day, parse.callTime, parse.callName, parse.newUserNote, node});
}

void ReportTally::transfer(ListKind kind, const std::string& name, const std::string& file) {
  bool down = kind == ListKind::Downloads;
  FileTally& tally = (down ? downloadFiles_ : uploadFiles_)[file];
  ++tally.times;
  tally.callers.insert(name);
  ++(down ? downloaders_ : uploaders_)[name];
}

void ReportTally::critical(CriticalEvent event, const std::string& orderTime) {
  ++criticalByKind_[static_cast<std::size_t>(event.kind)];
  if (event.kind != CriticalKind::SystemLine) ++criticalCallers_[event.name];
  DateKey date = event.date;
  keepEvent({date, orderTime, eventSequence_++, std::move(event)});
}

// Keeps the latest `top` events by date, time and arrival, trimming when twice as many wait.
void ReportTally::keepEvent(KeptEvent kept) {
  if (top_ == 0) return;
  events_.push_back(std::move(kept));
  if (events_.size() < 2 * top_) return;
  std::stable_sort(events_.begin(), events_.end(), [](const KeptEvent& a, const KeptEvent& b) {
    return earlier(a.date, a.time, b.date, b.time);
  });
  events_.erase(events_.begin(), events_.end() - static_cast<std::ptrdiff_t>(top_));
}

ReportFigures ReportTally::finish(DateKey from, DateKey to) const {
  ReportFigures f;
  f.from = from;
  f.to = to;
  f.top = top_;
  ReportSummary& s = f.summary;
  if (isCalendarDate(from) && isCalendarDate(to) && !(to < from)) {
    for (long d = daysOfKey(from); d <= daysOfKey(to); ++d) {
      DateKey key = keyOfDays(d);
      auto found = days_.find(key);
      f.days.push_back(found != days_.end() ? found->second : DayFigures{key, 0, 0});
    }
  }
  s.days = f.days.size();
  for (const DayFigures& day : f.days) {
    if (day.calls > 0) ++s.daysWithCalls;
    if (day.calls > s.busiestDayCalls) {
      s.busiestDayCalls = day.calls;
      s.busiestDay = day.date;
    }
  }
  s.calls = calls_;
  s.minutes = minutes_;
  s.downloads = downloads_;
  s.uploads = uploads_;
  s.messages = messages_;
  s.pages = pages_;
  s.questionnaires = questionnaires_;
  s.newUsers = newUsers_;
  s.carrierDrops = carrierDrops_;
  s.distinctCallers = callers_.size();
  f.weekdayHours = weekdayHours_;
  for (int hour = 0; hour < 24; ++hour) {
    std::size_t sum = 0;
    for (const auto& row : weekdayHours_) sum += row[static_cast<std::size_t>(hour)];
    if (sum > s.busiestHourCalls) {
      s.busiestHourCalls = sum;
      s.busiestHour = hour;
    }
  }
  f.topByCalls = rankedCallers(callers_, top_, [](const CallerFigures& a, const CallerFigures& b) {
    return a.calls > b.calls;
  });
  f.topByMinutes = rankedCallers(
      callers_, top_,
      [](const CallerFigures& a, const CallerFigures& b) { return a.minutes > b.minutes; });
  f.topDownloads = rankedFiles(downloadFiles_, top_);
  f.topUploads = rankedFiles(uploadFiles_, top_);
  f.topDownloaders = ranked(downloaders_, top_);
  f.topUploaders = ranked(uploaders_, top_);
  f.newUsers = newUserEntries_;
  std::stable_sort(f.newUsers.begin(), f.newUsers.end(),
                   [](const NewUserEntry& a, const NewUserEntry& b) {
                     return earlier(a.date, a.time, b.date, b.time);
                   });
  f.criticalByKind = criticalByKind_;
  using enum CriticalKind;
  s.loginFailures = criticalByKind_[static_cast<std::size_t>(AccessDenied)] +
                    criticalByKind_[static_cast<std::size_t>(PasswordFailure)];
  s.otherCritical = criticalByKind_[static_cast<std::size_t>(AttemptedLogon)] +
                    criticalByKind_[static_cast<std::size_t>(SystemLine)];
  f.topCriticalCallers = ranked(criticalCallers_, top_);
  std::vector<KeptEvent> events = events_;
  std::stable_sort(events.begin(), events.end(), [](const KeptEvent& a, const KeptEvent& b) {
    return earlier(a.date, a.time, b.date, b.time);
  });
  std::size_t skip = events.size() > top_ ? events.size() - top_ : 0;
  for (std::size_t i = skip; i < events.size(); ++i) f.lastEvents.push_back(events[i].event);
  f.speeds = ranked(speeds_, speeds_.size());
  f.localCalls = localCalls_;
  for (const auto& entry : nodes_) f.nodes.push_back(entry.second);
  return f;
}

}  // namespace koralog
