// The report as one self-contained web page: its style inline, charts drawn as inline SVG,
// each with the table of its figures, nothing fetched from anywhere (the page's own policy
// forbids it). Every text of the log is mapped through code page 437 and escaped, so a
// caller's name is only ever text.
#include <algorithm>
#include <cstdio>
#include <string>

#include "cli/print_report.h"
#include "cli/terminal_safe.h"

namespace koralog {

namespace {

// Index 0 is Sunday: the day table looks names up by weekdayOfKey, and the weekday-by-hour grid
// uses the index as its row.
constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

// Colours are CSS variables set once for light and again under the dark scheme, so every rule
// follows the reader's preference without a script; the bar, heat and zero classes are the ones
// the charts' rectangles use.
constexpr const char* kStyle = R"(
:root{--bg:#fbfbf8;--fg:#1d1d1f;--muted:#5f6368;--card:#fff;--line:#d9d9d4;--bar:#2c6db4;--heat:#2c6db4;--accent:#9a3412}
@media (prefers-color-scheme:dark){:root{--bg:#15171a;--fg:#e8e8e6;--muted:#a3a7ad;--card:#1e2125;--line:#363a40;--bar:#6aa6e8;--heat:#6aa6e8;--accent:#f0a066}}
*{box-sizing:border-box}
body{margin:0;background:var(--bg);color:var(--fg);font:15px/1.45 system-ui,-apple-system,"Segoe UI",Roboto,sans-serif}
main{max-width:1100px;margin:0 auto;padding:16px}
h1{font-size:1.5rem;margin:.2em 0}
h2{font-size:1.15rem;margin:0 0 .6em}
p.sub{color:var(--muted);margin:0 0 1em}
section{background:var(--card);border:1px solid var(--line);border-radius:8px;padding:14px;margin:0 0 16px}
.cards{display:grid;grid-template-columns:repeat(auto-fill,minmax(130px,1fr));gap:8px}
.card{border:1px solid var(--line);border-radius:6px;padding:8px}
.card b{display:block;font-size:1.3rem}
.card span{color:var(--muted);font-size:.85rem}
.grid{display:grid;grid-template-columns:repeat(auto-fit,minmax(320px,1fr));gap:16px}
.scroll{overflow-x:auto}
table{border-collapse:collapse;width:100%;font-size:.9rem;font-variant-numeric:tabular-nums}
caption{text-align:left;color:var(--muted);padding:4px 0}
th,td{padding:3px 6px;border-bottom:1px solid var(--line);text-align:left;white-space:nowrap}
td.n,th.n{text-align:right}
svg{width:100%;height:auto;display:block;margin:6px 0}
svg text{fill:var(--muted);font-size:11px}
.bar{fill:var(--bar)}
.heat{fill:var(--heat)}
.zero{fill:var(--line)}
.note{color:var(--accent)}
)";

// Each character is handled alone, so the '&' of an entity just written is never escaped again;
// with both quote marks replaced, the result fits element text and a quoted attribute value alike.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Log text for the page: code page 437 glyphs in UTF-8, then escaped.
std::string logText(const std::string& text) { return escaped(terminalSafe(text)); }

std::string num(std::size_t value) { return std::to_string(value); }

// Singular only for exactly one: calls(1) is "1 call", calls(0) is "0 calls".
std::string calls(std::size_t n) { return num(n) + (n == 1 ? " call" : " calls"); }

// One decimal place, rounded by printf: 33.333 gives "33.3" and 0.3625 gives "0.4"; used for SVG
// coordinates and opacities and for the hours figure.
std::string fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// Gathers the whole page in one string: nothing reaches the stream until writeReportHtml has built
// every section, and then the page goes out in one insertion.
class Page {
 public:
  Page& operator<<(const std::string& text) {
    html_ += text;
    return *this;
  }
  const std::string& html() const { return html_; }

 private:
  std::string html_;
};

void head(Page& p, const ReportFigures& f) {
  std::string range = isoDateText(f.from) + " to " + isoDateText(f.to);
  // The Content-Security-Policy meta allows inline style and nothing else, and the color-scheme
  // meta lets the dark palette of kStyle apply.
  p << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
    << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
    << "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
       "style-src 'unsafe-inline'\">\n"
    << "<meta name=\"color-scheme\" content=\"light dark\">\n"
    << "<title>Koralog report " << range << "</title>\n<style>" << kStyle
    << "</style>\n</head>\n<body>\n<main>\n<h1>Koralog report</h1>\n<p class=\"sub\">" << range
    << " (" << num(f.summary.days) << " days)";
  // The subtitle adds ", all nodes" and ", local calls hidden" when they apply; the notes for a
  // stopped read and for cut days follow as paragraphs of class note, drawn in the accent colour.
  if (f.allNodes) p << ", all nodes";
  if (!f.localShown) p << ", local calls hidden";
  p << "</p>\n";
  if (f.stopped)
    p << "<p class=\"note\">Stopped: these figures cover only the part of the range read.</p>\n";
  if (f.cutShort)
    p << "<p class=\"note\">A day had more calls than the call slots hold: its last calls are "
         "left out.</p>\n";
}

void card(Page& p, const std::string& value, const char* label) {
  p << "<div class=\"card\"><b>" << value << "</b><span>" << label << "</span></div>\n";
}

void summary(Page& p, const ReportFigures& f) {
  const ReportSummary& s = f.summary;
  p << "<section aria-labelledby=\"summary\">\n<h2 id=\"summary\">Summary</h2>\n<div "
       "class=\"cards\">\n";
  card(p, num(s.daysWithCalls) + " of " + num(s.days), "days with calls");
  card(p, num(s.calls), "calls");
  card(p, num(s.distinctCallers), "distinct callers");
  // Hours come from the minutes with one decimal: 150 minutes shows "150" over "minutes (2.5
  // hours)".
  card(p, num(s.minutes), ("minutes (" + fixed(s.minutes / 60.0) + " hours)").c_str());
  card(p, num(s.downloads), "downloads");
  card(p, num(s.uploads), "uploads");
  card(p, num(s.messages), "messages");
  card(p, num(s.pages), "pages");
  card(p, num(s.questionnaires), "questionnaires");
  card(p, num(s.newUsers), "new users");
  card(p, num(s.carrierDrops), "carrier drops");
  card(p, num(s.loginFailures), "log-in failures");
  card(p, num(s.otherCritical), "other critical events");
  // With no calls the busiest day reads "none"; a busiestHour below zero also gives "none",
  // otherwise the hour is zero-padded, 9 as "09:00".
  card(p, s.busiestDayCalls > 0 ? isoDateText(s.busiestDay) : "none",
       ("busiest day (" + calls(s.busiestDayCalls) + ")").c_str());
  char hour[32] = "none";
  if (s.busiestHour >= 0) std::snprintf(hour, sizeof hour, "%02d:00", s.busiestHour);
  card(p, hour, ("busiest hour (" + calls(s.busiestHourCalls) + ")").c_str());
  p << "</div>\n</section>\n";
}

// A chart of bars, one per label, scaled to the largest value.
void barChart(Page& p, const std::string& title, const std::vector<std::string>& labels,
              const std::vector<std::size_t>& values) {
  const double width = 800, height = 180, top = 10, bottom = 24;
  // most starts at 1, so a chart of all zeros divides by 1 and draws flat bars; an empty list
  // still gets a step of the full width without dividing by zero.
  std::size_t most = 1;
  for (std::size_t v : values) most = std::max(most, v);
  double step = width / static_cast<double>(std::max<std::size_t>(values.size(), 1));
  p << "<svg viewBox=\"0 0 800 " << num(static_cast<std::size_t>(height))
    << "\" role=\"img\" aria-label=\"" << escaped(title) << "\"><title>" << escaped(title)
    << "</title>\n";
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Bars share the 146 units between the top and bottom margins in proportion to the largest
    // value: with 24 values each slot is 33.3 wide, a bar is 26.7 wide starting 3.3 into its slot,
    // and the largest bar spans y 10 to 156.
    double h = (height - top - bottom) * static_cast<double>(values[i]) / static_cast<double>(most);
    p << "<rect class=\"bar\" x=\"" << fixed(i * step + step * 0.1) << "\" y=\""
      << fixed(height - bottom - h) << "\" width=\"" << fixed(step * 0.8) << "\" height=\""
      << fixed(h) << "\"><title>" << labels[i] << ": " << num(values[i]) << "</title></rect>\n";
  }
  // Axis labels are thinned to about eight: 31 values give every = 3 and labels at 0, 3, ..., 30
  // (eleven of them), while fewer than 16 values give every = 1, a label under each bar.
  std::size_t every = std::max<std::size_t>(1, values.size() / 8);
  for (std::size_t i = 0; i < values.size(); i += every)
    p << "<text x=\"" << fixed(i * step + step / 2) << "\" y=\"" << fixed(height - 6)
      << "\" text-anchor=\"middle\">" << labels[i] << "</text>\n";
  p << "</svg>\n";
}

void perDay(Page& p, const ReportFigures& f) {
  p << "<section aria-labelledby=\"days\">\n<h2 id=\"days\">Calls and minutes per day</h2>\n";
  std::vector<std::string> labels;
  std::vector<std::size_t> calls;
  for (const DayFigures& day : f.days) {
    // substr(5) drops the first five characters of the date text to make the bar labels short (for
    // a YYYY-MM-DD date, the year and its dash); the table below keeps the full date.
    labels.push_back(isoDateText(day.date).substr(5));
    calls.push_back(day.calls);
  }
  barChart(p, "Calls per day", labels, calls);
  p << "<div class=\"scroll\"><table>\n<caption>Calls and minutes per day</caption>\n"
    << "<thead><tr><th scope=\"col\">Date</th><th scope=\"col\">Weekday</th>"
       "<th scope=\"col\" class=\"n\">Calls</th><th scope=\"col\" class=\"n\">Minutes</th></tr>"
       "</thead>\n<tbody>\n";
  for (const DayFigures& day : f.days)
    p << "<tr><th scope=\"row\">" << isoDateText(day.date) << "</th><td>"
      << kWeekdays[weekdayOfKey(day.date)] << "</td><td class=\"n\">" << num(day.calls)
      << "</td><td class=\"n\">" << num(day.minutes) << "</td></tr>\n";
  p << "</tbody>\n</table></div>\n</section>\n";
}

void weekdayHours(Page& p, const ReportFigures& f) {
  p << "<section aria-labelledby=\"hours\">\n<h2 id=\"hours\">Calls by weekday and hour</h2>\n";
  // Shading is scaled to the busiest of all 168 cells; most starts at 1, so an empty grid does not
  // divide by zero.
  std::size_t most = 1;
  for (const auto& row : f.weekdayHours)
    for (std::size_t count : row) most = std::max(most, count);
  p << "<svg viewBox=\"0 0 800 210\" role=\"img\" aria-label=\"Calls by weekday and hour\">"
       "<title>Calls by weekday and hour</title>\n";
  for (std::size_t d = 0; d < 7; ++d) {
    // Rows are 26 units apart with 24-unit cells, and columns 31 apart with 29-unit cells from x
    // 40, so the last cell ends at 782, inside the 800 width; std::string(ptr, 3) keeps the day's
    // first three letters.
    p << "<text x=\"0\" y=\"" << num(d * 26 + 20) << "\">" << std::string(kWeekdays[d], 3)
      << "</text>\n";
    for (std::size_t h = 0; h < 24; ++h) {
      std::size_t count = f.weekdayHours[d][h];
      double share = static_cast<double>(count) / static_cast<double>(most);
      p << "<rect class=\"" << (count == 0 ? "zero" : "heat") << "\" x=\"" << num(40 + h * 31)
        << "\" y=\"" << num(d * 26 + 4) << "\" width=\"29\" height=\"24\"";
      // A non-empty cell gets opacity 0.15 plus 0.85 times its share, so even the faintest shows
      // apart from the zero colour: 5 calls against a busiest cell of 20 give 0.3625, written
      // "0.4".
      if (count > 0) p << " fill-opacity=\"" << fixed(0.15 + 0.85 * share) << "\"";
      p << "><title>" << kWeekdays[d] << " " << num(h) << ":00: " << calls(count)
        << "</title></rect>\n";
    }
  }
  // Hour labels sit under every third column: 0:00, 3:00, and so on to 21:00.
  for (std::size_t h = 0; h < 24; h += 3)
    p << "<text x=\"" << num(40 + h * 31) << "\" y=\"204\">" << num(h) << ":00</text>\n";
  p << "</svg>\n<div class=\"scroll\"><table>\n<caption>Calls by weekday (rows) and hour "
       "(columns)</caption>\n<thead><tr><th scope=\"col\">Weekday</th>";
  for (std::size_t h = 0; h < 24; ++h) p << "<th scope=\"col\" class=\"n\">" << num(h) << "</th>";
  p << "</tr></thead>\n<tbody>\n";
  for (std::size_t d = 0; d < 7; ++d) {
    p << "<tr><th scope=\"row\">" << kWeekdays[d] << "</th>";
    for (std::size_t count : f.weekdayHours[d]) p << "<td class=\"n\">" << num(count) << "</td>";
    p << "</tr>\n";
  }
  p << "</tbody>\n</table></div>\n</section>\n";
}

// A table with a caption, column headings and rows of cells (the first a row heading).
void table(Page& p, const std::string& caption, const std::vector<std::string>& columns,
           const std::vector<std::vector<std::string>>& rows, std::size_t textColumns) {
  // Columns from index textColumns on are right-aligned as figures (class n), both in the heading
  // and in every row; each row's first cell is a th row heading.
  p << "<div class=\"scroll\"><table>\n<caption>" << caption << "</caption>\n<thead><tr>";
  for (std::size_t i = 0; i < columns.size(); ++i)
    p << "<th scope=\"col\"" << (i >= textColumns ? " class=\"n\"" : "") << ">" << columns[i]
      << "</th>";
  p << "</tr></thead>\n<tbody>\n";
  for (const auto& row : rows) {
    p << "<tr>";
    for (std::size_t i = 0; i < row.size(); ++i) {
      const char* cell = i == 0 ? "th scope=\"row\"" : "td";
      p << "<" << cell << (i >= textColumns ? " class=\"n\"" : "") << ">" << row[i] << "</"
        << (i == 0 ? "th" : "td") << ">";
    }
    p << "</tr>\n";
  }
  // An empty row list gets one "None" cell spanning every column, so the body is never left empty.
  if (rows.empty()) p << "<tr><td colspan=\"" << num(columns.size()) << "\">None</td></tr>\n";
  p << "</tbody>\n</table></div>\n";
}

// The date text plus the log's time, mapped and escaped; used for a caller's first and last call.
std::string when(DateKey date, const std::string& time) {
  return isoDateText(date) + " " + logText(time);
}

void callers(Page& p, const char* caption, const std::vector<CallerFigures>& list) {
  std::vector<std::vector<std::string>> rows;
  std::size_t rank = 0;
  // Ranks count from 1 in the list's own order; nothing is sorted here.
  for (const CallerFigures& c : list)
    rows.push_back({num(++rank), logText(c.name), num(c.calls), num(c.minutes), num(c.downloads),
                    num(c.uploads), when(c.firstDate, c.firstTime), when(c.lastDate, c.lastTime)});
  table(p, caption,
        {"#", "Name", "Calls", "Minutes", "Downloads", "Uploads", "First call", "Last call"}, rows,
        2);
  // The call times are text, not figures: set back to the left.
}

void topCallers(Page& p, const ReportFigures& f) {
  p << "<section aria-labelledby=\"callers\">\n<h2 id=\"callers\">Top callers</h2>\n";
  callers(p, "Top callers by calls", f.topByCalls);
  callers(p, "Top callers by minutes", f.topByMinutes);
  p << "</section>\n";
}

void files(Page& p, const char* caption, const std::vector<FileFigures>& list) {
  std::vector<std::vector<std::string>> rows;
  std::size_t rank = 0;
  for (const FileFigures& file : list)
    rows.push_back({num(++rank), logText(file.name), num(file.times), num(file.callers)});
  table(p, caption, {"#", "File", "Times", "Callers"}, rows, 2);
}

void names(Page& p, const char* caption, const char* countLabel,
           const std::vector<NameCount>& list) {
  std::vector<std::vector<std::string>> rows;
  std::size_t rank = 0;
  for (const NameCount& entry : list)
    rows.push_back({num(++rank), logText(entry.name), num(entry.count)});
  table(p, caption, {"#", "Name", countLabel}, rows, 2);
}

void transfers(Page& p, const ReportFigures& f) {
  p << "<section aria-labelledby=\"files\">\n<h2 id=\"files\">Files</h2>\n<div class=\"grid\">"
       "<div>\n";
  files(p, "Top downloaded files", f.topDownloads);
  names(p, "Top downloaders", "Downloads", f.topDownloaders);
  p << "</div><div>\n";
  files(p, "Top uploaded files", f.topUploads);
  names(p, "Top uploaders", "Uploads", f.topUploaders);
  p << "</div></div>\n</section>\n";
}

void newUsers(Page& p, const ReportFigures& f) {
  p << "<section aria-labelledby=\"newusers\">\n<h2 id=\"newusers\">New users</h2>\n";
  std::vector<std::vector<std::string>> rows;
  for (const NewUserEntry& user : f.newUsers)
    rows.push_back({isoDateText(user.date), logText(user.time), logText(user.name),
                    logText(user.note), num(user.node + 1)});
  std::string count = num(f.newUsers.size());
  // When more new users were counted than kept, the caption says so: 12 counted with 5 kept reads
  // "New users of the range (12, the last 5 listed)".
  if (f.newUserCount > f.newUsers.size())
    count = num(f.newUserCount) + ", the last " + count + " listed";
  // textColumns 4 leaves only the Node column right-aligned.
  table(p, "New users of the range (" + count + ")", {"Date", "Time", "Name", "Note", "Node"}, rows,
        4);
  p << "</section>\n";
}

const char* kindLabel(CriticalKind kind) {
  switch (kind) {
    case CriticalKind::AccessDenied:
      return "Access denied";
    case CriticalKind::PasswordFailure:
      return "Password failure";
    case CriticalKind::AttemptedLogon:
      return "Log-on as another name";
    case CriticalKind::SystemLine:
      return "System line (=)";
  }
  return "";
}

void critical(Page& p, const ReportFigures& f) {
  p << "<section aria-labelledby=\"critical\">\n<h2 id=\"critical\">Critical events</h2>\n"
       "<div class=\"grid\"><div>\n";
  std::vector<std::vector<std::string>> kinds;
  // Walks every kind by its index up to kCriticalKinds and casts it back to the enum; kindLabel
  // returns an empty string for any value outside its four named kinds.
  for (std::size_t k = 0; k < kCriticalKinds; ++k)
    kinds.push_back({kindLabel(static_cast<CriticalKind>(k)), num(f.criticalByKind[k])});
  table(p, "Critical events by kind", {"Kind", "Events"}, kinds, 1);
  p << "</div><div>\n";
  names(p, "Callers with the most critical events", "Events", f.topCriticalCallers);
  p << "</div></div>\n";
  std::vector<std::vector<std::string>> events;
  for (const CriticalEvent& e : f.lastEvents)
    events.push_back({isoDateText(e.date), logText(e.time), logText(e.name), kindLabel(e.kind),
                      logText(e.text), num(e.node + 1)});
  // textColumns 5 right-aligns only the Node column; the event text stays left.
  table(p, "Last critical events", {"Date", "Time", "Name", "Kind", "Event", "Node"}, events, 5);
  p << "</section>\n";
}

void speeds(Page& p, const ReportFigures& f) {
  p << "<section aria-labelledby=\"speeds\">\n<h2 id=\"speeds\">Connect speeds</h2>\n";
  std::vector<std::string> labels;
  std::vector<std::size_t> values;
  std::vector<std::vector<std::string>> rows;
  for (const NameCount& speed : f.speeds) {
    labels.push_back(logText(speed.name));
    values.push_back(speed.count);
    rows.push_back({logText(speed.name), num(speed.count)});
  }
  barChart(p, "Calls per connect speed", labels, values);
  // Local calls are added to the table only, after the speeds, so the chart above shows connect
  // speeds alone.
  rows.push_back({"Local calls", num(f.localCalls)});
  table(p, "Calls per connect speed, local calls apart", {"Speed", "Calls"}, rows, 1);
  p << "</section>\n";
}

void nodes(Page& p, const ReportFigures& f) {
  // With no per-node figures the Nodes section is left out entirely.
  if (f.nodes.empty()) return;
  p << "<section aria-labelledby=\"nodes\">\n<h2 id=\"nodes\">Nodes</h2>\n";
  std::vector<std::string> labels;
  std::vector<std::size_t> values;
  std::vector<std::vector<std::string>> rows;
  for (const NodeFigures& node : f.nodes) {
    labels.push_back("Node " + num(node.node + 1));
    values.push_back(node.calls);
    rows.push_back({num(node.node + 1), num(node.calls), num(node.minutes)});
  }
  barChart(p, "Calls per node", labels, values);
  table(p, "Calls and minutes per node", {"Node", "Calls", "Minutes"}, rows, 1);
  p << "</section>\n";
}

}  // namespace

void writeReportHtml(const ReportFigures& f, std::ostream& out) {
  Page p;
  // Sections are appended in this fixed order: head comes first because it opens the document and
  // body, and the footer comes last because it closes main, body and html.
  head(p, f);
  summary(p, f);
  perDay(p, f);
  weekdayHours(p, f);
  topCallers(p, f);
  transfers(p, f);
  newUsers(p, f);
  critical(p, f);
  speeds(p, f);
  nodes(p, f);
  p << "<footer><p class=\"sub\">Made by Koralog from the caller log.</p></footer>\n</main>\n"
       "</body>\n</html>\n";
  out << p.html();
}

}  // namespace koralog
