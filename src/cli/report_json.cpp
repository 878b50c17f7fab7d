// The report as one JSON object, a member per panel; the manual page names every field.
// Log text goes through the code page 437 mapping of the other JSON output.
#include <string>

#include "cli/export_format.h"
#include "cli/print_report.h"

namespace koralog {

namespace {

// Builds one JSON value at a time into a string; members and elements get their commas.
class Json {
 public:
  // Writes a comma only when a sibling comes before this value, then sets first_ so the new
  // container's first member or element gets no comma.
  void open(char bracket) {
    comma();
    text_ += bracket;
    first_ = true;
  }
  // Clears first_, so whatever follows the closed container at the same level gets a comma. A
  // container with nothing in it stays as just its two brackets.
  void close(char bracket) {
    text_ += bracket;
    first_ = false;
  }
  // The name is written without escaping. Every caller here passes a fixed identifier or a
  // kindName result.
  Json& key(const char* name) {
    comma();
    text_ += '"';
    text_ += name;
    text_ += "\":";
    first_ = true;  // the value follows without a comma
    return *this;
  }
  // The text of the value is written by appendTextField in its Json form. This method only adds
  // the separating comma.
  void string(const std::string& value) {
    comma();
    appendTextField(text_, OutputFormat::Json, value);
  }
  void number(std::size_t value) {
    comma();
    text_ += std::to_string(value);
  }
  void boolean(bool value) {
    comma();
    text_ += value ? "true" : "false";
  }
  void null() {
    comma();
    text_ += "null";
  }
  // Only adds whitespace between tokens, so it writes no comma and leaves first_ as it was. A
  // newline followed by open('{') therefore gives "\n,{", with the comma at the start of the next
  // line.
  void newline() { text_ += '\n'; }
  const std::string& text() const { return text_; }

 private:
  // first_ is true right after open or key, so that position takes no comma. Every other value or
  // key writes one and sets first_ to false.
  void comma() {
    if (!first_) text_ += ',';
    first_ = false;
  }
  std::string text_;
  // Starts true so the outermost value has no comma in front of it.
  bool first_ = true;
};

// Joins the ISO date and the time of day with a single space.
std::string when(DateKey date, const std::string& time) { return isoDateText(date) + " " + time; }

// busiestDay and busiestHour become null when there is nothing to show; a zero busiestDayCalls and
// a negative busiestHour are the markers for that.
void summary(Json& j, const ReportFigures& f) {
  const ReportSummary& s = f.summary;
  j.key("summary").open('{');
  j.key("daysWithCalls").number(s.daysWithCalls);
  j.key("calls").number(s.calls);
  j.key("distinctCallers").number(s.distinctCallers);
  j.key("minutes").number(s.minutes);
  j.key("downloads").number(s.downloads);
  j.key("uploads").number(s.uploads);
  j.key("messages").number(s.messages);
  j.key("pages").number(s.pages);
  j.key("questionnaires").number(s.questionnaires);
  j.key("newUsers").number(s.newUsers);
  j.key("carrierDrops").number(s.carrierDrops);
  j.key("loginFailures").number(s.loginFailures);
  j.key("otherCriticalEvents").number(s.otherCritical);
  j.key("busiestDay");
  // A busiest day with zero calls means no day had any calls, so the date is left out.
  if (s.busiestDayCalls == 0) {
    j.null();
  } else {
    j.open('{');
    j.key("date").string(isoDateText(s.busiestDay));
    j.key("calls").number(s.busiestDayCalls);
    j.close('}');
  }
  j.key("busiestHour");
  // A negative hour means no hour was found. The cast to size_t below runs only once the hour is
  // known to be 0 or more.
  if (s.busiestHour < 0) {
    j.null();
  } else {
    j.open('{');
    j.key("hour").number(static_cast<std::size_t>(s.busiestHour));
    j.key("calls").number(s.busiestHourCalls);
    j.close('}');
  }
  j.close('}');
}

// perDay puts each day's object on its own line. weekdayHours is an array of arrays of counts, one
// inner array per row of f.weekdayHours, written without line breaks.
void days(Json& j, const ReportFigures& f) {
  j.key("perDay").open('[');
  for (const DayFigures& day : f.days) {
    j.newline();
    j.open('{');
    j.key("date").string(isoDateText(day.date));
    j.key("calls").number(day.calls);
    j.key("minutes").number(day.minutes);
    j.close('}');
  }
  j.close(']');
  j.newline();
  j.key("weekdayHours").open('[');
  for (const auto& row : f.weekdayHours) {
    j.open('[');
    for (std::size_t count : row) j.number(count);
    j.close(']');
  }
  j.close(']');
}

// Used for both top-caller lists; name chooses the member key. firstCall and lastCall each combine
// a date and a time through when.
void callers(Json& j, const char* name, const std::vector<CallerFigures>& list) {
  j.key(name).open('[');
  for (const CallerFigures& c : list) {
    j.newline();
    j.open('{');
    j.key("name").string(c.name);
    j.key("calls").number(c.calls);
    j.key("minutes").number(c.minutes);
    j.key("downloads").number(c.downloads);
    j.key("uploads").number(c.uploads);
    j.key("firstCall").string(when(c.firstDate, c.firstTime));
    j.key("lastCall").string(when(c.lastDate, c.lastTime));
    j.close('}');
  }
  j.close(']');
}

// Serves both topDownloads and topUploads; each file gives the number of times it was moved and
// the number of callers who moved it.
void files(Json& j, const char* name, const std::vector<FileFigures>& list) {
  j.key(name).open('[');
  for (const FileFigures& file : list) {
    j.open('{');
    j.key("file").string(file.name);
    j.key("times").number(file.times);
    j.key("callers").number(file.callers);
    j.close('}');
  }
  j.close(']');
}

// countName lets the same object shape hold downloads, uploads or critical events.
void names(Json& j, const char* name, const char* countName, const std::vector<NameCount>& list) {
  j.key(name).open('[');
  for (const NameCount& entry : list) {
    j.open('{');
    j.key("name").string(entry.name);
    j.key(countName).number(entry.count);
    j.close('}');
  }
  j.close(']');
}

// Nodes are stored counting from 0 and written counting from 1, so node 0 appears as 1.
void newUsers(Json& j, const ReportFigures& f) {
  j.key("newUsers").open('[');
  for (const NewUserEntry& user : f.newUsers) {
    j.newline();
    j.open('{');
    j.key("date").string(isoDateText(user.date));
    j.key("time").string(user.time);
    j.key("name").string(user.name);
    j.key("note").string(user.note);
    j.key("node").number(user.node + 1);
    j.close('}');
  }
  j.close(']');
}

// The strings returned here are both the member names of byKind and the values of kind. A value
// outside the four cases gives "".
const char* kindName(CriticalKind kind) {
  switch (kind) {
    case CriticalKind::AccessDenied:
      return "accessDenied";
    case CriticalKind::PasswordFailure:
      return "passwordFailure";
    case CriticalKind::AttemptedLogon:
      return "attemptedLogon";
    case CriticalKind::SystemLine:
      return "systemLine";
  }
  return "";
}

// The byKind loop casts each index from 0 up to kCriticalKinds - 1 to CriticalKind. The counts in
// criticalByKind are therefore read in the enum's numeric order.
void critical(Json& j, const ReportFigures& f) {
  j.key("critical").open('{');
  j.key("byKind").open('{');
  for (std::size_t k = 0; k < kCriticalKinds; ++k)
    j.key(kindName(static_cast<CriticalKind>(k))).number(f.criticalByKind[k]);
  j.close('}');
  j.newline();
  names(j, "topCallers", "events", f.topCriticalCallers);
  j.newline();
  j.key("lastEvents").open('[');
  for (const CriticalEvent& e : f.lastEvents) {
    j.newline();
    j.open('{');
    j.key("date").string(isoDateText(e.date));
    j.key("time").string(e.time);
    j.key("name").string(e.name);
    j.key("kind").string(kindName(e.kind));
    j.key("text").string(e.text);
    j.key("node").number(e.node + 1);
    j.close('}');
  }
  j.close(']');
  j.close('}');
}

// A speed is written as the text held in NameCount's name. Node numbers are shifted by one, as
// they are for new users.
void speedsAndNodes(Json& j, const ReportFigures& f) {
  j.key("speeds").open('[');
  for (const NameCount& speed : f.speeds) {
    j.open('{');
    j.key("speed").string(speed.name);
    j.key("calls").number(speed.count);
    j.close('}');
  }
  j.close(']');
  j.key("localCalls").number(f.localCalls);
  j.newline();
  j.key("nodes").open('[');
  for (const NodeFigures& node : f.nodes) {
    j.open('{');
    j.key("node").number(node.node + 1);
    j.key("calls").number(node.calls);
    j.key("minutes").number(node.minutes);
    j.close('}');
  }
  j.close(']');
}

}  // namespace

// The whole object is built in memory and written to out in one go, followed by a newline. The
// order of the calls fixes the order of the members, and a newline separates each section.
void writeReportJson(const ReportFigures& f, std::ostream& out) {
  Json j;
  j.open('{');
  j.key("from").string(isoDateText(f.from));
  j.key("to").string(isoDateText(f.to));
  j.key("days").number(f.summary.days);
  j.key("allNodes").boolean(f.allNodes);
  j.key("localCallsShown").boolean(f.localShown);
  j.key("top").number(f.top);
  j.key("stopped").boolean(f.stopped);
  j.key("cutShort").boolean(f.cutShort);
  j.newline();
  summary(j, f);
  j.newline();
  days(j, f);
  j.newline();
  callers(j, "topCallersByCalls", f.topByCalls);
  j.newline();
  callers(j, "topCallersByMinutes", f.topByMinutes);
  j.newline();
  files(j, "topDownloads", f.topDownloads);
  j.newline();
  files(j, "topUploads", f.topUploads);
  j.newline();
  names(j, "topDownloaders", "downloads", f.topDownloaders);
  j.newline();
  names(j, "topUploaders", "uploads", f.topUploaders);
  j.newline();
  newUsers(j, f);
  j.newline();
  critical(j, f);
  j.newline();
  speedsAndNodes(j, f);
  j.close('}');
  out << j.text() << '\n';
}

}  // namespace koralog
