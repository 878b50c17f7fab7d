// The report's sums and rankings, and the calendar steps that give every day of a range.
#include "lists/report_figures.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <deque>

namespace koralog {

namespace {

// The key's value is read as yyyymmdd, so 19700101 gives year 1970, month 1 and day 1.
int yearOf(DateKey key) { return key.value / 10000; }
int monthOf(DateKey key) { return key.value / 100 % 100; }
int dayOf(DateKey key) { return key.value % 100; }

// Days since 1970-01-01 of a proleptic Gregorian date.
long daysFromCivil(long y, long m, long d) {
  // January and February count as the end of the year before, so any leap day falls last in a
  // counted year. Tracing 1970-01-01 gives y 1969, era 4, yoe 369, doy 306 and doe 135080, and the
  // result is 0.
  y -= m <= 2 ? 1 : 0;
  // Integer division truncates toward zero, so a negative year is moved down first to round the
  // era toward minus infinity.
  long era = (y >= 0 ? y : y - 399) / 400;
  long yoe = y - era * 400;
  long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The hour of a call's "hh:mm", or -1 when it names none.
int hourOf(const char* time) {
  // Only the first two characters are read, so "9:30" gives -1 because ':' is not a digit.
  if (time[0] < '0' || time[0] > '9' || time[1] < '0' || time[1] > '9') return -1;
  int hour = (time[0] - '0') * 10 + (time[1] - '0');
  return hour < 24 ? hour : -1;
}

// Entries in the order of their texts, as a map keyed by the texts would hold them.
template <typename Entry>
void inTextOrder(std::vector<Entry>& entries) {
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
}

// The `top` entries by count (most first), ties in text order.
template <typename Entry, typename More>
std::vector<Entry> ranked(std::vector<Entry> all, std::size_t top, More more) {
  // Sorting by text first and then stable-sorting by count leaves equal counts in text order. For
  // A:3, B:5 and C:3 the result is B, A, C. When top is 0 the result is empty.
  inTextOrder(all);
  std::stable_sort(all.begin(), all.end(), more);
  if (all.size() > top) all.resize(top);
  return all;
}

// The counts kept by text number, with their texts.
std::vector<NameCount> namedCounts(const std::vector<std::size_t>& counts,
                                   const TextNumbers& texts) {
  std::vector<NameCount> all;
  // Text numbers whose count is zero are left out, so they never appear in a ranking.
  for (std::size_t n = 0; n < counts.size(); ++n)
    if (counts[n] > 0) all.push_back({texts.textOf(static_cast<std::uint32_t>(n)), counts[n]});
  return all;
}

std::vector<NameCount> rankedCounts(const std::vector<std::size_t>& counts,
                                    const TextNumbers& texts, std::size_t top) {
  return ranked(namedCounts(counts, texts), top,
                [](const NameCount& a, const NameCount& b) { return a.count > b.count; });
}

// Counts the set bits over every word. For a file's callers bit set this gives the number of
// distinct callers.
std::size_t bitsSet(const std::vector<std::uint64_t>& words) {
  std::size_t n = 0;
  for (std::uint64_t word : words) n += static_cast<std::size_t>(std::popcount(word));
  return n;
}

template <typename T>
inline T& entryAt(std::vector<T>& entries, std::size_t n) {
  // Grows the vector so that index n exists, with value-initialized new entries, so any text
  // number or node can be counted without sizing the vector first. For example, n 5 on an empty
  // vector makes six entries.
  if (n >= entries.size()) [[unlikely]]
    entries.resize(n + 1);
  return entries[n];
}

// Compares by date first and then by time as text, so "09:15" comes before "10:00" on the same
// date. Equal date and time is not earlier.
bool earlier(DateKey date, std::string_view time, DateKey otherDate, std::string_view other) {
  return date < otherDate || (date == otherDate && time < other);
}

}  // namespace

// A key counts as a calendar date only when converting it to days and back returns it unchanged.
// Month 2 day 30 lands in March and fails. Year below 1, month 0 or 13, and day 0 fail before any
// conversion.
bool isCalendarDate(DateKey key) {
  int y = yearOf(key), m = monthOf(key), d = dayOf(key);
  if (y < 1 || m < 1 || m > 12 || d < 1) return false;
  return keyOfDays(daysOfKey(key)).value == key.value;
}

long daysOfKey(DateKey key) { return daysFromCivil(yearOf(key), monthOf(key), dayOf(key)); }

// The inverse of daysOfKey. Day 0 traces to doe 135080, yoe 369, doy 306 and mp 10, which give
// month 1, day 1 and year 1970.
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
  // Before 1970 the remainder of days % 7 is negative. Adding 11 keeps the value positive and
  // moves day 0 to 4, which counts Sunday as 0.
  long days = daysOfKey(key);  // 1970-01-01 was a Thursday
  return static_cast<int>(((days % 7) + 11) % 7);
}

std::string logDateText(DateKey key) {
  char text[16];
  // Only the last two digits of the year are written, so 19700101 gives "01-01-70".
  std::snprintf(text, sizeof text, "%02d-%02d-%02d", monthOf(key), dayOf(key), yearOf(key) % 100);
  return text;
}

std::string isoDateText(DateKey key) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", yearOf(key), monthOf(key), dayOf(key));
  return text;
}

DayFigures& ReportTally::dayFigures(DateKey day) {
  // Repeated calls for the same day reuse day_ and weekday_ without a lookup. A new day looks up
  // or creates its entry, and weekday_ becomes -1 when the key is no calendar date, so call() then
  // counts no hour for it.
  if (day_ == nullptr || day != dayKey_) {
    day_ = &days_[day];
    day_->date = day;
    dayKey_ = day;
    weekday_ = isCalendarDate(day) ? weekdayOfKey(day) : -1;
  }
  return *day_;
}

TalliedCall ReportTally::tallied(const ParseState& parse) {
  TalliedCall c;
  c.name = texts_.numberOf(parse.callName);
  c.local = parse.callSaysLocal;
  // A local call takes no speed text number, so its speed stays as TalliedCall's default.
  if (!c.local) c.speed = texts_.numberOf(parse.callSpeed);
  std::memcpy(c.time, parse.callTime, sizeof c.time);
  c.minutes = parse.callMinutes;
  c.downloads = parse.callDownloads;
  c.uploads = parse.callUploads;
  return c;
}

void ReportTally::call(DateKey day, const TalliedCall& c, std::size_t node) {
  // Negative minutes, downloads and uploads count as zero.
  auto count = [](std::int16_t value) {
    return value > 0 ? static_cast<std::size_t>(value) : std::size_t{0};
  };
  std::size_t minutes = count(c.minutes);
  DayFigures& figures = dayFigures(day);
  ++figures.calls;
  figures.minutes += minutes;
  // The hour table is counted only when the time names an hour and the day is a calendar date.
  if (int hour = hourOf(c.time); hour >= 0 && weekday_ >= 0)
    ++weekdayHours_[static_cast<std::size_t>(weekday_)][static_cast<std::size_t>(hour)];
  CallerTally& caller = entryAt(callers_, c.name);
  std::string_view time(c.time, strnlen(c.time, sizeof c.time));
  // The time is taken up to its first NUL inside the array. A call becomes the first one when it
  // is earlier than the kept first. It becomes the last one unless it is earlier than the kept
  // last, so at equal date and time the later arrival wins.
  if (caller.calls == 0 || earlier(day, time, caller.firstDate, caller.firstTime)) {
    caller.firstDate = day;
    std::memcpy(caller.firstTime, c.time, sizeof c.time);
  }
  if (caller.calls == 0 || !earlier(day, time, caller.lastDate, caller.lastTime)) {
    caller.lastDate = day;
    std::memcpy(caller.lastTime, c.time, sizeof c.time);
  }
  ++caller.calls;
  caller.minutes += minutes;
  caller.downloads += count(c.downloads);
  caller.uploads += count(c.uploads);
  // Local calls are counted apart, and only non-local calls count toward a speed.
  if (c.local)
    ++localCalls_;
  else
    ++entryAt(speeds_, c.speed);
  NodeFigures& nodeFigures = entryAt(nodes_, node);
  // The node is written on every call, because entries that entryAt creates by growing the vector
  // keep their defaults and zero calls. finish() drops those entries.
  nodeFigures.node = node;
  ++nodeFigures.calls;
  nodeFigures.minutes += minutes;
}

void ReportTally::dayTotals(DateKey day, const DayTotals& t) {
  // Creates or selects the day's entry even if no call of that day was tallied. The summary's sums
  // come only from these totals, not from call(), and a value of zero or less adds nothing.
  dayFigures(day);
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

void ReportTally::newUser(NewUserEntry entry) {
  // Every new user is counted, but only the latest newUsersListed() entries are kept.
  ++newUserCount_;
  keepNewUser(std::move(entry));
}

void ReportTally::transfer(ListKind kind, std::uint32_t name, std::uint32_t file) {
  bool down = kind == ListKind::Downloads;
  // Any kind other than Downloads counts as an upload.
  FileTally& tally = entryAt(down ? downloadFiles_ : uploadFiles_, file);
  ++tally.times;
  // Caller number n sets bit n % 64 of word n / 64, so name 70 sets bit 6 of word 1. A caller who
  // takes the same file twice sets the same bit, so bitsSet gives distinct callers while times
  // counts every transfer.
  entryAt(tally.callers, name / 64) |= std::uint64_t{1} << (name % 64);
  ++entryAt(down ? downloaders_ : uploaders_, name);
}

void ReportTally::critical(CriticalEvent event, std::uint32_t name, std::string_view orderTime) {
  ++criticalByKind_[static_cast<std::size_t>(event.kind)];
  // SystemLine events count toward their kind but toward no caller.
  if (event.kind != CriticalKind::SystemLine) ++entryAt(criticalCallers_, name);
  DateKey date = event.date;
  keepEvent({date, std::string(orderTime), std::move(event)});
}

namespace {

// Keeps the latest `most` entries by date and time, ties by arrival, in that order: an entry
// goes behind every kept one not later than it, and the earliest goes when there are too
// many. Entries mostly come in order, so most go to the back.
template <typename Kept, typename DateTime>
void keepLatest(std::deque<Kept>& kept, Kept entry, std::size_t most, DateTime dateTime) {
  // A limit of zero keeps nothing.
  if (most == 0) return;
  auto before = [&](const Kept& a, const Kept& b) {
    auto [aDate, aTime] = dateTime(a);
    auto [bDate, bTime] = dateTime(b);
    return earlier(aDate, aTime, bDate, bTime);
  };
  // When the deque is full, an entry earlier than the earliest kept one is dropped at once.
  if (kept.size() >= most && before(entry, kept.front())) return;
  // The common in-order case appends at the back. Otherwise upper_bound places the entry after
  // every kept entry of the same date and time, so ties keep arrival order.
  if (kept.empty() || !before(entry, kept.back()))
    kept.push_back(std::move(entry));
  else
    kept.insert(std::upper_bound(kept.begin(), kept.end(), entry, before), std::move(entry));
  // With most 2 and kept times 10:00 and 11:00, an entry at 10:30 goes between them and 10:00 is
  // dropped.
  if (kept.size() > most) kept.pop_front();
}

}  // namespace

void ReportTally::keepEvent(KeptEvent kept) {
  keepLatest(events_, std::move(kept), top_, [](const KeptEvent& e) {
    return std::pair<DateKey, std::string_view>{e.date, e.time};
  });
}

void ReportTally::keepNewUser(NewUserEntry entry) {
  keepLatest(newUserEntries_, std::move(entry), newUsersListed(), [](const NewUserEntry& e) {
    return std::pair<DateKey, std::string_view>{e.date, e.time};
  });
}

ReportFigures ReportTally::finish(DateKey from, DateKey to) const {
  ReportFigures f;
  f.from = from;
  f.to = to;
  f.top = top_;
  ReportSummary& s = f.summary;
  // Days are listed only when both ends are calendar dates and to is not before from. Every day of
  // the range is listed, ends included, and a day without tallies gets zero figures.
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
    // Strict comparison keeps the earliest of equally busy days. With no calls, busiestDay stays
    // as ReportSummary's default.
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
  std::vector<CallerFigures> callers;
  for (std::size_t n = 0; n < callers_.size(); ++n) {
    const CallerTally& c = callers_[n];
    if (c.calls == 0) continue;
    callers.push_back({texts_.textOf(static_cast<std::uint32_t>(n)), c.calls, c.minutes,
                       c.downloads, c.uploads, c.firstDate, c.firstTime, c.lastDate, c.lastTime});
  }
  s.distinctCallers = callers.size();
  f.weekdayHours = weekdayHours_;
  // Each hour sums its counts over all seven weekdays, and ties keep the earlier hour.
  for (int hour = 0; hour < 24; ++hour) {
    std::size_t sum = 0;
    for (const auto& row : weekdayHours_) sum += row[static_cast<std::size_t>(hour)];
    if (sum > s.busiestHourCalls) {
      s.busiestHourCalls = sum;
      s.busiestHour = hour;
    }
  }
  f.topByCalls = ranked(callers, top_, [](const CallerFigures& a, const CallerFigures& b) {
    return a.calls > b.calls;
  });
  // The first ranking copies callers, so they can then be moved into the second one.
  f.topByMinutes =
      ranked(std::move(callers), top_,
             [](const CallerFigures& a, const CallerFigures& b) { return a.minutes > b.minutes; });
  auto rankedFiles = [&](const std::vector<FileTally>& files) {
    std::vector<FileFigures> all;
    for (std::size_t n = 0; n < files.size(); ++n)
      if (files[n].times > 0)
        all.push_back({texts_.textOf(static_cast<std::uint32_t>(n)), files[n].times,
                       bitsSet(files[n].callers)});
    return ranked(std::move(all), top_,
                  [](const FileFigures& a, const FileFigures& b) { return a.times > b.times; });
  };
  f.topDownloads = rankedFiles(downloadFiles_);
  f.topUploads = rankedFiles(uploadFiles_);
  f.topDownloaders = rankedCounts(downloaders_, texts_, top_);
  f.topUploaders = rankedCounts(uploaders_, texts_, top_);
  // New users come out earliest first, as keepLatest holds them.
  f.newUsers.assign(newUserEntries_.begin(), newUserEntries_.end());
  f.newUserCount = newUserCount_;
  f.criticalByKind = criticalByKind_;
  using enum CriticalKind;
  // Access denials and password failures make up the login failures. Attempted logons and system
  // lines make up the rest.
  s.loginFailures = criticalByKind_[static_cast<std::size_t>(AccessDenied)] +
                    criticalByKind_[static_cast<std::size_t>(PasswordFailure)];
  s.otherCritical = criticalByKind_[static_cast<std::size_t>(AttemptedLogon)] +
                    criticalByKind_[static_cast<std::size_t>(SystemLine)];
  f.topCriticalCallers = rankedCounts(criticalCallers_, texts_, top_);
  for (const KeptEvent& kept : events_) f.lastEvents.push_back(kept.event);
  // The limit is the size of speeds_, which is at least the number of speeds counted, so all of
  // them are kept, most used first.
  f.speeds = rankedCounts(speeds_, texts_, speeds_.size());
  f.localCalls = localCalls_;
  // Nodes without calls are left out, and the rest stay in node order.
  for (const NodeFigures& node : nodes_)
    if (node.calls > 0) f.nodes.push_back(node);
  return f;
}

}  // namespace koralog
