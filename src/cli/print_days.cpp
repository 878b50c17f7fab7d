// The day lists of the print mode: the day located (or each day of a range walked forward
// with the day navigation), its list built as the viewer builds it, and written by a
// DayPrinter as text (each day's heading and lines, as the viewer shows them) or as records.
#include "cli/print_days.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "cli/export_lists.h"
#include "cli/export_sweep.h"
#include "cli/terminal_safe.h"
#include "lists/all_nodes.h"
#include "lists/list_build.h"
#include "lists/list_kind.h"
#include "lists/totals_text.h"
#include "log/day_load.h"
#include "log/day_locate.h"
#include "log/day_navigation.h"

namespace koralog {

namespace {

// The list a --print word names; the day list for "day", "totals" and "hours".
ListKind listKindOf(const std::string& print) {
  if (print == "errors") return ListKind::Critical;
  if (print == "new") return ListKind::NewUsers;
  if (print == "downloads") return ListKind::Downloads;
  if (print == "uploads") return ListKind::Uploads;
  return ListKind::Day;
}

// Writes each day handed to it: in text the list's heading and lines (or the nine totals
// lines, or the hours), as records one row per entry.
class DayPrinter {
 public:
  DayPrinter(LogCore& core, const LongOptions& longs, bool allNodes, OutputFormat format,
             std::ostream& out)
      : core_(core),
        print_(longs.print),
        kind_(listKindOf(longs.print)),
        allNodes_(allNodes),
        format_(format),
        out_(out),
        calls_(core) {
    // Only a list's records take the calls' fields; totals and hours count.
    if (format != OutputFormat::Text && print_ != "totals" && print_ != "hours")
      core_.dayLoadObserver = &calls_;
  }

  ~DayPrinter() {
    if (core_.dayLoadObserver == &calls_) core_.dayLoadObserver = nullptr;
  }
  DayPrinter(const DayPrinter&) = delete;
  DayPrinter& operator=(const DayPrinter&) = delete;

  // The day in the table (dayFound false: the log has no calls).
  void day(bool dayFound, bool dated) {
    startRecords();
    if (dated && !writer_)
      out_ << "Date: " << weekdayName(core_.log.targetDate) << ' '
           << terminalSafe(core_.log.targetDate) << '\n';
    if (print_ == "totals")
      totals();
    else if (print_ == "hours")
      hours(dayFound);
    else
      list();
    entries_ += core_.table.count;
  }

  std::size_t entries() const { return entries_; }
  ListKind kind() const { return kind_; }
  // True when the days' records may be swept: the day list of one log, as records.
  bool sweepable(const StartOptions& options) const {
    return format_ != OutputFormat::Text && print_ == "day" && !options.allNodes;
  }
  OutputFormat format() const { return format_; }
  // The stream the records go to, with everything written so far flushed to it.
  std::ostream& stream() {
    startRecords();
    if (writer_) writer_->flush();
    return out_;
  }

 private:
  // The records' writer, made (with its CSV header row) when the first day is written, so
  // that nothing reaches standard output when no day is.
  void startRecords() {
    if (format_ == OutputFormat::Text || writer_) return;
    std::vector<std::string> columns = exportColumns(kind_);
    if (print_ == "totals") columns = totalsColumns();
    if (print_ == "hours") columns = {"hour", "count"};
    writer_ = std::make_unique<RecordWriter>(format_, out_, std::move(columns));
  }

  void totals() {
    if (writer_) return exportTotals(core_.totals, core_.log.targetDate, *writer_);
    for (const std::string& line : totalsLines(core_.totals)) out_ << line << '\n';
  }

  // The day's calls per hour, as the ALT-H chart shows them (with VIRTUAL, of every node
  // log): one line an hour.
  void hours(bool dayFound) {
    HourCounts counts{};
    if (dayFound && allNodes_) {
      countAllNodesCallsPerHour(core_, counts);
    } else if (dayFound) {
      countCallsPerHour(core_, counts);
    }
    if (writer_) return exportHours(counts, *writer_);
    out_ << "Hour  Calls\n";
    char line[32];
    for (std::size_t hour = 0; hour < counts.size(); ++hour) {
      std::snprintf(line, sizeof line, " %02zu  %5zu\n", hour, counts[hour]);
      out_ << line;
    }
  }

  void list() {
    if (writer_) return exportTable(core_, kind_, core_.log.targetDate, calls_, *writer_);
    out_ << headingFor(kind_) << '\n';
    for (std::size_t i = 0; i < core_.table.count; ++i)
      out_ << terminalSafe(core_.table.slots[i]->text) << '\n';
  }

  LogCore& core_;
  std::string print_;
  ListKind kind_;
  bool allNodes_;
  OutputFormat format_;
  std::ostream& out_;
  TableCallFields calls_;  // the fields of the calls the day loads put in the table
  std::unique_ptr<RecordWriter> writer_;
  std::size_t entries_ = 0;
};

// Builds the list of the located day: from the chosen log alone, a special list straight
// from the day's start in one pass over the day like the day load; with VIRTUAL from every
// node log, merged by time.
void buildDayList(LogCore& core, ListKind kind, bool allNodes) {
  if (allNodes)
    readAllNodes(core, kind, nullptr);
  else if (kind == ListKind::Day)
    loadDay(core, 0);
  else
    buildListOfDay(core, kind);
}

// An empty special list's status text, as the viewer would show it.
void noteEmpty(const DayPrinter& printer, const LongOptions& longs, std::ostream& err) {
  bool isList = longs.print != "totals" && longs.print != "hours";
  if (isList && printer.entries() == 0 && printer.kind() != ListKind::Day)
    err << specialListStatus(printer.kind(), false) << '\n';
}

// A day asked that no log holds: nothing on standard output, the reason on standard error.
int noCallsOn(const std::string& date, std::ostream& err) {
  err << "No calls on " << date << '\n';
  return kExitNoCalls;
}

// Hears from readAllNodes whether any node log held the day.
class NodeDayFinder : public AllNodesProgress {
 public:
  void readingNode(std::size_t) override {}
  void sorting() override {}
  void dayFound(std::size_t) override { found = true; }
  bool found = false;
};

// The day asked (or the log's last) from the chosen log; with VIRTUAL the day asked when any
// node log holds calls on it, though the chosen one has none.
int printOneDay(LogCore& core, const LongOptions& longs, const StartOptions& options,
                DayPrinter& printer, std::ostream& err) {
  const std::string& asked = options.dateWord;
  StartDay day = locateStartDay(core, asked.c_str());
  if (day == StartDay::NoCalls) {
    err << "No Activity found for current log\n";
    printer.day(false, false);
  } else {
    if (day == StartDay::FellBackToLastDate && !asked.empty()) {
      if (!options.allNodes) return noCallsOn(asked, err);
      setTargetDate(core.log, asked.c_str());
      NodeDayFinder finder;
      readAllNodes(core, printer.kind(), &finder);
      if (!finder.found) return noCallsOn(asked, err);
    } else {
      buildDayList(core, printer.kind(), options.allNodes);
    }
    printer.day(true, false);
    if (longs.print == "day" && onlyHiddenLocalCalls(core.table))
      err << kOnlyHiddenLocalCallsText << '\n';
  }
  noteEmpty(printer, longs, err);
  return core.table.cutShort ? kExitListCut : kExitOk;
}

enum class RangeStart { Located, EmptyLog, NoneThatLate };

// Positions on the first header of the first day with calls from `from` on (the log's first
// day when from is empty).
RangeStart locateRangeStart(LogCore& core, const std::string& from) {
  LogState& log = core.log;
  if (!findFirstDate(log, core.parse)) return RangeStart::EmptyLog;
  findLastDate(log, core.parse);
  setTargetDate(log, from.empty() ? log.firstLogDate : from.c_str());
  DateSearch found = findDate(log, core.parse);
  if (found != DateSearch::Found && found != DateSearch::NoCalls && found != DateSearch::BeforeLog)
    return RangeStart::NoneThatLate;
  extractCallDate(core.parse);
  setTargetDate(log, core.parse.callDate);
  log.dayStartOffset = core.parse.lineOffset;
  return RangeStart::Located;
}

// A date as the user writes it: the log's mm-dd-yy as mm/dd/yy.
std::string userDate(std::string date) {
  for (char& c : date)
    if (c == '-') c = '/';
  return date;
}

// A range that holds no day with calls: nothing on standard output, the range on standard
// error, each end the logs' own (logFirst, logLast) when not given.
int noCallsFrom(const std::string& logFirst, const std::string& logLast, const LongOptions& longs,
                std::ostream& err) {
  err << "No calls from " << (longs.from.empty() ? userDate(logFirst) : longs.from) << " to "
      << (longs.to.empty() ? userDate(logLast) : longs.to) << '\n';
  return kExitNoCalls;
}

// Node log i opened for a look of its own, beside the log state the lists use.
LogState probeNode(const LogCore& core, std::size_t i) {
  LogState probe;
  probe.jumps = core.log.jumps;
  probe.logFile = openLogShared(core.nodes.nodeLogs[i]);
  return probe;
}

std::size_t nodeCount(const LogCore& core) {
  return std::min(core.nodes.nodeLogCount, core.nodes.nodeLogs.size());
}

// The first day on or after date on which any node log holds calls, as the log writes it;
// "" when none does.
std::string nextDayOfAnyNode(LogCore& core, const std::string& date) {
  const DateKey wanted = dateKey(date.c_str());
  std::string first;
  for (std::size_t i = 0; i < nodeCount(core); ++i) {
    LogState probe = probeNode(core, i);
    setTargetDate(probe, date.c_str());
    DateSearch found = findDate(probe, core.parse);
    if (found != DateSearch::Found && found != DateSearch::NoCalls &&
        found != DateSearch::BeforeLog)
      continue;
    extractCallDate(core.parse);
    DateKey key = dateKey(core.parse.callDate);
    // A log out of date order could give an earlier header: never step back.
    if (key >= wanted && (first.empty() || key < dateKey(first.c_str())))
      first = core.parse.callDate;
  }
  return first;
}

// The latest last date of the node logs, as the log writes it; "" when none has a call.
std::string lastDayOfAnyNode(LogCore& core) {
  std::string last;
  for (std::size_t i = 0; i < nodeCount(core); ++i) {
    LogState probe = probeNode(core, i);
    if (!findFirstDate(probe, core.parse)) continue;
    findLastDate(probe, core.parse);
    if (last.empty() || dateKey(probe.lastLogDate) > dateKey(last.c_str()))
      last = probe.lastLogDate;
  }
  return last;
}

// With VIRTUAL: every day from --from to --to (or on, without --to) on which any node log
// holds calls, each built from every node log, though the chosen node had no call that day.
int printAllNodesRange(LogCore& core, const LongOptions& longs, DayPrinter& printer,
                       std::ostream& err) {
  std::string day = nextDayOfAnyNode(core, longs.from.empty() ? "01/01/80" : longs.from);
  auto inRange = [&longs](const std::string& date) {
    return !date.empty() &&
           (longs.to.empty() || dateKey(date.c_str()) <= dateKey(longs.to.c_str()));
  };
  if (!inRange(day))
    return noCallsFrom(nextDayOfAnyNode(core, "01/01/80"), lastDayOfAnyNode(core), longs, err);
  bool cut = false;
  while (inRange(day)) {
    setTargetDate(core.log, day.c_str());
    readAllNodes(core, printer.kind(), nullptr);
    cut = cut || core.table.cutShort;
    printer.day(true, true);
    char next[9];
    if (!nextCalendarDate(day.c_str(), next)) break;
    day = nextDayOfAnyNode(core, next);
  }
  noteEmpty(printer, longs, err);
  return cut ? kExitListCut : kExitOk;
}

// Every day with calls from --from to --to, one after another: each day list is loaded in
// the chosen log, which also finds the next day; a special list is then built for that day
// in its place. With VIRTUAL and node logs, the days of every node log.
int printRange(LogCore& core, const LongOptions& longs, const StartOptions& options,
               DayPrinter& printer, const SweepTuning& sweep, std::ostream& err) {
  bool cut = false;
  RangeStart start = locateRangeStart(core, longs.from);
  if (options.allNodes && core.nodes.nodeLogCount > 0)
    return printAllNodesRange(core, longs, printer, err);
  DateKey last = dateKey(longs.to.empty() ? core.log.lastLogDate : longs.to.c_str());
  if (start == RangeStart::EmptyLog) {
    err << "No Activity found for current log\n";
  } else if (start == RangeStart::NoneThatLate || dateKey(core.log.targetDate) > last) {
    return noCallsFrom(core.log.firstLogDate, core.log.lastLogDate, longs, err);
  } else {
    // The day list's records, the bulk of an export, are swept; the days the sweep leaves
    // are loaded one by one from the first of them, if its header is still there.
    bool rest = true;
    if (printer.sweepable(options)) {
      FileOffset from = exportDaysBySweep(core, last, printer.format(), printer.stream(), sweep);
      rest = from == core.log.dayStartOffset || locateDayAt(core, from);
    }
    if (rest) loadDay(core, 0);
    while (rest && dateKey(core.log.targetDate) <= last) {
      bool loadCut = core.table.cutShort;
      if (options.allNodes || printer.kind() != ListKind::Day)
        buildDayList(core, printer.kind(), options.allNodes);
      cut = cut || core.table.cutShort;
      printer.day(true, true);
      core.table.cutShort = loadCut;  // the next day is found from the day load's end
      if (loadNextDay(core) != DayMove::Loaded) break;
    }
  }
  noteEmpty(printer, longs, err);
  return cut ? kExitListCut : kExitOk;
}

}  // namespace

bool isDayRange(const LongOptions& longs) { return !longs.from.empty() || !longs.to.empty(); }

int checkRangeRequest(const LongOptions& longs, std::ostream& err) {
  if (longs.print == "hours") {
    err << "koralog: --print=hours takes one date, not --from= or --to=\n"
        << "Try 'koralog --help' for the options.\n";
    return kExitBadArguments;
  }
  return -1;
}

int printDays(LogCore& core, const LongOptions& longs, const StartOptions& options,
              OutputFormat format, std::ostream& out, std::ostream& err, const SweepTuning& sweep) {
  DayPrinter printer(core, longs, options.allNodes, format, out);
  if (isDayRange(longs)) return printRange(core, longs, options, printer, sweep, err);
  return printOneDay(core, longs, options, printer, err);
}

}  // namespace koralog
