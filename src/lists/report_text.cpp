// The report's text panels: each a heading, then a table of figures or a chart of
// code page 437 blocks scaled to the panel's largest figure.
#include "lists/report_text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace koralog {

namespace {

// Turns a ReportFigures into the report's text as a list of ReportLines, each line a sequence of
// runs tagged with a role (title, label, figure, name, bar, dim, plain) so that a writer can style
// them or drop the roles. reportLines fills one Lines collector panel by panel in a fixed order,
// and every panel reads only the figures passed in. Each chart is scaled to the largest figure of
// its own panel, so bars compare within a panel and not across panels. plainText joins a line's
// runs back into a single string.
constexpr char kDoubleRule = '\xCD';
constexpr char kRule = '\xC4';
constexpr char kFullBlock = '\xDB';
// Indexed by the level worked out in weekdayHours, 0 for an empty hour up to 4 for the busiest;
// the last entry is the same byte as kFullBlock.
constexpr char kShades[] = {'\xFA', '\xB0', '\xB1', '\xB2', '\xDB'};  // none, to 25%, .. 100%
// The panel's largest value gets all 44 blocks and every other value gets its share.
constexpr std::size_t kBarWidth = 44;
constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Formats as C99 does (%zu included); mingw's C++ library gives its stdio that formatting,
// which its compiler checks as gnu_printf rather than the system's printf.
#if defined(__MINGW32__)
std::string format(const char* pattern, ...) __attribute__((format(gnu_printf, 1, 2)));
#else
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
#endif
// vsnprintf writes at most 255 characters plus the NUL, so longer output is cut to fit the buffer;
// a negative return gives an empty string.
std::string format(const char* pattern, ...) {
  char text[256];
  va_list args;
  va_start(args, pattern);
  int n = std::vsnprintf(text, sizeof text, pattern, args);
  va_end(args);
  return n < 0 ? std::string() : std::string(text);
}

// A bar of value against most, kBarWidth blocks at most; a value above 0 shows one at least.
std::string bar(std::size_t value, std::size_t most, std::size_t width = kBarWidth) {
  if (value == 0 || most == 0) return {};
  // Rounds to the nearest block: value 3 of most 10 gives (132 + 5) / 10 = 13 blocks. Value 1 of
  // most 1000 rounds to 0 and is raised to 1, and the min keeps the bar at width if value ever
  // exceeds most.
  std::size_t blocks = std::max<std::size_t>(1, (value * width + most / 2) / most);
  return std::string(std::min(blocks, width), kFullBlock);
}

// Log text cut to width columns (the text form keeps its columns whatever the log says).
std::string cut(const std::string& text, std::size_t width) { return text.substr(0, width); }

// Always returns exactly width characters, so "BOB" at width 5 becomes "BOB  " and a longer name
// is cut.
std::string padded(const std::string& text, std::size_t width) {
  std::string out = cut(text, width);
  out.resize(width, ' ');
  return out;
}

// text behind `blanks` spaces. Written as an insert, not as "  " + text: GCC 12 takes that
// operator on a temporary for an overlapping copy (-Wrestrict) in the release build.
std::string indented(std::string text, std::size_t blanks) {
  text.insert(0, blanks, ' ');
  return text;
}

// Collects the report's lines in order; take moves them out when the report is done.
class Lines {
 public:
  void add(ReportLine line) { lines_.push_back(std::move(line)); }
  void plain(std::string text) { add({{ReportRole::Plain, std::move(text)}}); }
  void blank() { add({}); }
  // A blank line, then the title one space in, then a rule of the title's own length under it.
  void heading(const std::string& title) {
    blank();
    add({{ReportRole::Heading, " " + title}});
    add({{ReportRole::Dim, indented(std::string(title.size(), kRule), 1)}});
  }
  void columns(const std::string& text) { add({{ReportRole::Label, text}}); }
  std::vector<ReportLine> take() { return std::move(lines_); }

 private:
  std::vector<ReportLine> lines_;
};

std::string rangeText(const ReportFigures& f) {
  // The day count comes from the summary and is not worked out again from from and to.
  return logDateText(f.from) + " to " + logDateText(f.to) + format(" (%zu days)", f.summary.days);
}

void title(Lines& out, const ReportFigures& f) {
  out.add({{ReportRole::Dim, std::string(kReportWidth, kDoubleRule)}});
  std::string what = f.allNodes ? "all nodes" : "";
  // The two notes are joined with a comma, giving "all nodes, local calls hidden" when both apply.
  if (!f.localShown) what += what.empty() ? "local calls hidden" : ", local calls hidden";
  ReportLine line{{ReportRole::Title, " KORALOG REPORT  "}, {ReportRole::Figure, rangeText(f)}};
  if (!what.empty()) line.push_back({ReportRole::Plain, indented(what, 2)});
  out.add(line);
  out.add({{ReportRole::Dim, std::string(kReportWidth, kDoubleRule)}});
}

// Right-aligned in width columns; a value with more digits than that widens the run rather than
// being cut.
ReportRun figureRun(std::size_t value, int width) {
  return {ReportRole::Figure, format("%*zu", width, value)};
}

// Two label and figure pairs side by side.
void pair(Lines& out, const char* left, std::string leftValue, const char* right,
          std::string rightValue) {
  // The label is left-aligned in 22 columns and the value right-aligned in 12; the right-hand pair
  // is left out when right is null.
  ReportLine line{{ReportRole::Label, format(" %-22s", left)},
                  {ReportRole::Figure, format("%12s", leftValue.c_str())}};
  if (right != nullptr) {
    line.push_back({ReportRole::Label, format("    %-22s", right)});
    line.push_back({ReportRole::Figure, format("%12s", rightValue.c_str())});
  }
  out.add(line);
}

std::string number(std::size_t value) { return std::to_string(value); }

std::string calls(std::size_t n) { return std::to_string(n) + (n == 1 ? " call" : " calls"); }

void summary(Lines& out, const ReportFigures& f) {
  const ReportSummary& s = f.summary;
  out.heading("Summary");
  pair(out, "Days with calls", format("%zu of %zu", s.daysWithCalls, s.days), "Calls",
       number(s.calls));
  pair(out, "Distinct callers", number(s.distinctCallers), "Minutes", number(s.minutes));
  pair(out, "Downloads", number(s.downloads), "Uploads", number(s.uploads));
  pair(out, "Messages", number(s.messages), "Pages", number(s.pages));
  pair(out, "Questionnaires", number(s.questionnaires), "New users", number(s.newUsers));
  pair(out, "Carrier drops", number(s.carrierDrops), "Log-in failures", number(s.loginFailures));
  pair(out, "Other critical events", number(s.otherCritical), nullptr, "");
  std::string day = "none";
  // The busiest day is 0 when no day had a call, so the guard keeps weekdayOfKey from being asked
  // about it.
  if (s.busiestDayCalls > 0)
    day = logDateText(s.busiestDay) + " " + kWeekdays[weekdayOfKey(s.busiestDay)] + ", " +
          calls(s.busiestDayCalls);
  std::string hour = "none";
  if (s.busiestHour >= 0)
    hour = format("%02d:00-%02d:59, ", s.busiestHour, s.busiestHour) + calls(s.busiestHourCalls);
  out.add({{ReportRole::Label, " Busiest day            "}, {ReportRole::Figure, day}});
  out.add({{ReportRole::Label, " Busiest hour           "}, {ReportRole::Figure, hour}});
}

void perDay(Lines& out, const ReportFigures& f) {
  out.heading("Calls and minutes per day");
  out.columns(" Date      Day  Calls  Minutes  Calls");
  // When every day has no calls, most stays 0 and bar returns an empty string for each day.
  std::size_t most = 0;
  for (const DayFigures& day : f.days) most = std::max(most, day.calls);
  for (const DayFigures& day : f.days)
    out.add({{ReportRole::Plain,
              format(" %s  %s ", logDateText(day.date).c_str(), kWeekdays[weekdayOfKey(day.date)])},
             figureRun(day.calls, 6),
             figureRun(day.minutes, 9),
             {ReportRole::Plain, "  "},
             {ReportRole::Bar, bar(day.calls, most)}});
}

void weekdayHours(Lines& out, const ReportFigures& f) {
  out.heading("Calls by weekday and hour");
  std::size_t most = 0;
  for (const auto& row : f.weekdayHours)
    for (std::size_t count : row) most = std::max(most, count);
  // Each label takes 6 columns ("hh" and four spaces) and covers three hours of two-column cells,
  // so 8 labels span 48 columns after the 6 of the weekday column.
  std::string hours = "      ";
  for (int hour = 0; hour < 24; hour += 3) hours += format("%02d    ", hour);
  hours.resize(6 + 48);
  out.columns(hours + "  Calls");
  for (std::size_t weekday = 0; weekday < 7; ++weekday) {
    std::string cells;
    std::size_t sum = 0;
    for (std::size_t count : f.weekdayHours[weekday]) {
      // This is the ceiling of count * 4 / most, at least 1 for any call: with most 20, 5 calls
      // give level 1 and 6 calls give level 2. most is 0 only when every count is 0, and that case
      // never reaches the division.
      std::size_t level = count == 0 ? 0 : std::max<std::size_t>(1, (count * 4 + most - 1) / most);
      cells += std::string(2, kShades[std::min<std::size_t>(level, 4)]);
      sum += count;
    }
    out.add({{ReportRole::Label, format(" %s  ", kWeekdays[weekday])},
             {ReportRole::Bar, cells},
             figureRun(sum, 7)});
  }
  // %% prints a literal percent sign, and each %c prints the shade that belongs to its level.
  out.add(
      {{ReportRole::Dim, format(" %c none  %c to 25%%  %c to 50%%  %c to 75%%  %c to 100%% of the "
                                "busiest hour (",
                                kShades[0], kShades[1], kShades[2], kShades[3], kShades[4]) +
                             calls(most) + ")"}});
}

std::string when(DateKey date, const std::string& time) { return logDateText(date) + " " + time; }

void topCallers(Lines& out, const char* heading, const std::vector<CallerFigures>& callers) {
  out.heading(heading);
  out.columns("  #  Name               Calls Minutes   DL   UL  First call      Last call");
  std::size_t rank = 0;
  for (const CallerFigures& c : callers)
    out.add({{ReportRole::Plain, format(" %2zu. ", ++rank)},
             {ReportRole::Name, padded(c.name, 18)},
             {ReportRole::Figure,
              format(" %5zu %7zu %4zu %4zu", c.calls, c.minutes, c.downloads, c.uploads)},
             {ReportRole::Plain, indented(padded(when(c.firstDate, c.firstTime), 14), 2) + "  " +
                                     padded(when(c.lastDate, c.lastTime), 14)}});
  // The heading and column line are still written, so an empty list shows them with a note under
  // them.
  if (callers.empty()) out.plain(" No calls.");
}

void topFiles(Lines& out, const char* heading, const std::vector<FileFigures>& files) {
  out.heading(heading);
  out.columns("  #  File                            Times Callers");
  std::size_t rank = 0;
  for (const FileFigures& file : files)
    out.add({{ReportRole::Plain, format(" %2zu. ", ++rank)},
             {ReportRole::Name, padded(file.name, 30)},
             {ReportRole::Figure, format(" %5zu %7zu", file.times, file.callers)}});
  if (files.empty()) out.plain(" None.");
}

void topNames(Lines& out, const char* heading, const char* countLabel,
              const std::vector<NameCount>& names) {
  out.heading(heading);
  out.columns(format("  #  Name               %9s", countLabel));
  std::size_t rank = 0;
  for (const NameCount& entry : names)
    out.add({{ReportRole::Plain, format(" %2zu. ", ++rank)},
             {ReportRole::Name, padded(entry.name, 18)},
             figureRun(entry.count, 10)});
  if (names.empty()) out.plain(" None.");
}

void newUsers(Lines& out, const ReportFigures& f) {
  // newUserCount counts every new user's call of the range, while newUsers holds only the last
  // ones listed: 250 of them with 100 kept gives "New users (250, the last 100)".
  if (f.newUserCount > f.newUsers.size())
    out.heading(format("New users (%zu, the last %zu)", f.newUserCount, f.newUsers.size()));
  else
    out.heading(format("New users (%zu)", f.newUsers.size()));
  out.columns(" Date     Time  Name               Node Note");
  for (const NewUserEntry& user : f.newUsers)
    out.add({{ReportRole::Plain,
              format(" %s %s ", logDateText(user.date).c_str(), padded(user.time, 5).c_str())},
             {ReportRole::Name, padded(user.name, 18)},
             {ReportRole::Figure, format(" %4zu ", user.node + 1)},
             {ReportRole::Name, cut(user.note, 30)}});
  if (f.newUsers.empty()) out.plain(" None.");
}

const char* criticalLabel(CriticalKind kind) {
  switch (kind) {
    case CriticalKind::AccessDenied:
      return "Access denied";
    case CriticalKind::PasswordFailure:
      return "Password failures";
    case CriticalKind::AttemptedLogon:
      return "Log-ons as another name";
    case CriticalKind::SystemLine:
      return "System lines (=)";
  }
  // Reached only for a value outside the four named kinds.
  return "";
}

void critical(Lines& out, const ReportFigures& f) {
  out.heading("Critical events");
  // criticalByKind is indexed in the order of the enum's values, so k maps straight to the label.
  for (std::size_t k = 0; k < kCriticalKinds; ++k)
    out.add({{ReportRole::Label, format(" %-26s", criticalLabel(static_cast<CriticalKind>(k)))},
             figureRun(f.criticalByKind[k], 8)});
  topNames(out, "Callers with the most critical events", "Events", f.topCriticalCallers);
  // The heading counts the events actually kept, which may be fewer than top.
  out.heading(format("Last %zu critical events", f.lastEvents.size()));
  out.columns(" Date     Time  Name               Event");
  for (const CriticalEvent& e : f.lastEvents)
    out.add({{ReportRole::Plain,
              format(" %s %s ", logDateText(e.date).c_str(), padded(e.time, 5).c_str())},
             {ReportRole::Name, padded(e.name, 18)},
             {ReportRole::Plain, " "},
             {ReportRole::Name, cut(e.text, kReportWidth - 35)}});
  if (f.lastEvents.empty()) out.plain(" None.");
}

void speeds(Lines& out, const ReportFigures& f) {
  out.heading("Connect speeds");
  out.columns(" Speed     Calls");
  std::size_t most = 0;
  // Bars are scaled to the most common speed; local calls have no speed and are counted apart on
  // the line after the list.
  for (const NameCount& speed : f.speeds) most = std::max(most, speed.count);
  for (const NameCount& speed : f.speeds)
    out.add({{ReportRole::Name, indented(padded(speed.name, 6), 1)},
             figureRun(speed.count, 9),
             {ReportRole::Plain, "  "},
             {ReportRole::Bar, bar(speed.count, most)}});
  out.add({{ReportRole::Label, " Local calls"}, figureRun(f.localCalls, 4)});
}

void nodes(Lines& out, const ReportFigures& f) {
  // The node figures are empty with a single node log, and the panel is then left out.
  if (f.nodes.empty()) return;
  out.heading("Calls and minutes per node");
  out.columns(" Node   Calls  Minutes  Calls");
  std::size_t most = 0;
  for (const NodeFigures& node : f.nodes) most = std::max(most, node.calls);
  for (const NodeFigures& node : f.nodes)
    out.add({{ReportRole::Label, format(" %4zu", node.node + 1)},
             figureRun(node.calls, 8),
             figureRun(node.minutes, 9),
             {ReportRole::Plain, "  "},
             {ReportRole::Bar, bar(node.calls, most)}});
}

void notes(Lines& out, const ReportFigures& f) {
  if (f.stopped) {
    out.blank();
    out.plain(" Stopped: these figures cover only the part of the range read.");
  }
  if (f.cutShort) {
    out.blank();
    out.plain(" A day had more calls than the call slots hold: its last calls are left out.");
  }
}

}  // namespace

// The panels always come in this order, and each one adds its own lines after those already
// collected.
std::vector<ReportLine> reportLines(const ReportFigures& f) {
  Lines out;
  title(out, f);
  summary(out, f);
  perDay(out, f);
  weekdayHours(out, f);
  topCallers(out, "Top callers by calls", f.topByCalls);
  topCallers(out, "Top callers by minutes", f.topByMinutes);
  topFiles(out, "Top downloaded files", f.topDownloads);
  topFiles(out, "Top uploaded files", f.topUploads);
  topNames(out, "Top downloaders", "Downloads", f.topDownloaders);
  topNames(out, "Top uploaders", "Uploads", f.topUploaders);
  newUsers(out, f);
  critical(out, f);
  speeds(out, f);
  nodes(out, f);
  notes(out, f);
  return out.take();
}

// Keeps the runs' text in order and drops their roles.
std::string plainText(const ReportLine& line) {
  std::string text;
  for (const ReportRun& run : line) text += run.text;
  return text;
}

}  // namespace koralog
