// The report's reading: the days the call sweep vouches for swept, then each day left
// loaded by the day load, which finds the next day as the day keys do, and walked once more
// for the critical and transfer entries.
#include "lists/report_walk.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "lists/day_walk.h"
#include "lists/report_sweep.h"
#include "lists/special_lists.h"
#include "log/day_load.h"
#include "log/day_navigation.h"
#include "log/log_position.h"

namespace koralog {

namespace {

// The day load's calls of the range into the tally; also where the loaded day's first call
// starts, listed or not (a day of hidden local calls records no start of its own).
class TallyCalls : public DayLoadObserver {
 public:
  TallyCalls(ReportTally& tally, const ReportRequest& request)
      : tally_(tally), from_(request.from), to_(request.to) {}

  void startDay(std::size_t node) {
    node_ = node;
    firstHeader_ = -1;
  }
  FileOffset firstHeader() const { return firstHeader_; }

  void callLoaded(const CallRecord& record, const ParseState& parse) override {
    if (note(record.logOffset, parse)) tally_.call(dateKey(parse.callDate), parse, node_);
  }
  void callHidden(FileOffset headerOffset, const ParseState& parse) override {
    note(headerOffset, parse);
  }

 private:
  // False for a call of a day outside the range (the step past the range's last day).
  bool note(FileOffset headerOffset, const ParseState& parse) {
    DateKey day = dateKey(parse.callDate);
    if (day < from_ || to_ < day) return false;
    if (firstHeader_ < 0) firstHeader_ = headerOffset;
    if (parse.callIsNewUser) tally_.newUser(day, parse, node_);
    return true;
  }

  ReportTally& tally_;
  DateKey from_;
  DateKey to_;
  std::size_t node_ = 0;
  FileOffset firstHeader_ = -1;
};

// The critical-errors and transfer lists' entries of one day, in one walk.
class EntryVisitor : public DayLineVisitor {
 public:
  EntryVisitor(ReportTally& tally, DateKey day, std::size_t node)
      : tally_(tally), day_(day), node_(node) {}

  bool callHeader(LogCore& core) override {
    ParseState& parse = core.parse;
    extractCallName(parse);
    extractCallTime(parse);
    loggedName_ = parse.callName;
    time_ = parse.callTime;
    capitalizeName(parse.callName);
    shownName_ = parse.callName;
    return true;
  }

  bool bodyLine(LogCore& core) override {
    const ParseState& parse = core.parse;
    for (std::size_t k = 0; k < std::size(kCriticalPhrases); ++k) {
      if (std::strstr(parse.lineBuffer, kCriticalPhrases[k]) == nullptr) continue;
      char message[51];
      criticalMessage(parse, message);
      tally_.critical({day_, time_, loggedName_, message, static_cast<CriticalKind>(k), node_},
                      time_);
    }
    for (ListKind kind : {ListKind::Downloads, ListKind::Uploads}) {
      std::size_t column = fileNameColumn(parse.lineBuffer, kind);
      if (column == 0) continue;
      char file[31];
      fileNameAt(parse, column, file);
      tally_.transfer(kind, shownName_, file);
    }
    return true;
  }

  bool outsideLine(LogCore& core) override {
    const ParseState& parse = core.parse;
    if (parse.lineBuffer[0] != '=') return true;
    std::string line(parse.lineBuffer, std::strcspn(parse.lineBuffer, "\n"));
    tally_.critical({day_, "", "", line, CriticalKind::SystemLine, node_}, time_);
    return true;
  }

 private:
  ReportTally& tally_;
  DateKey day_;
  std::size_t node_;
  std::string loggedName_;
  std::string shownName_;
  std::string time_;
};

// Positions on the first header of the first day with calls from `from` on, as the range
// of the print mode does; false when no call is that late.
bool locateFrom(LogCore& core, DateKey from) {
  LogState& log = core.log;
  if (!findFirstDate(log, core.parse)) return false;
  findLastDate(log, core.parse);
  setTargetDate(log, logDateText(from).c_str());
  DateSearch found = findDate(log, core.parse);
  if (found != DateSearch::Found && found != DateSearch::NoCalls && found != DateSearch::BeforeLog)
    return false;
  extractCallDate(core.parse);
  setTargetDate(log, core.parse.callDate);
  log.dayStartOffset = core.parse.lineOffset;
  return true;
}

// Every day of [from, to] of the open log into tally; false when progress asked to stop.
bool readLogRange(LogCore& core, const ReportRequest& request, ReportTally& tally,
                  ReportProgress* progress, bool& cutShort) {
  LogState& log = core.log;
  if (!log.logFile || !locateFrom(core, request.from)) return true;
  if (request.to < dateKey(log.targetDate)) return true;
  auto stillWanted = [&](DateKey day) {
    if (progress == nullptr) return true;
    if (day.value != 0) progress->readingDay(log.currentNode + 1, day);
    return !progress->stopWanted();
  };
  DaySweepEnd swept = sweepReportDays(core, request.to, request.sweep, tally, stillWanted);
  if (swept.stopped) return false;
  if (swept.resumeAt != log.dayStartOffset && !locateDayAt(core, swept.resumeAt)) return true;
  TallyCalls calls(tally, request);
  core.dayLoadObserver = &calls;
  calls.startDay(log.currentNode);
  loadDay(core, 0);
  bool goOn = true;
  for (DateKey day = dateKey(log.targetDate); day <= request.to;) {
    if (progress != nullptr) {
      progress->readingDay(log.currentNode + 1, day);
      if (progress->stopWanted()) {
        goOn = false;
        break;
      }
    }
    cutShort = cutShort || core.table.cutShort;
    tally.dayTotals(day, core.totals);
    if (calls.firstHeader() >= 0 && log.logFile->seek(calls.firstHeader(), SEEK_SET)) {
      EntryVisitor entries(tally, day, log.currentNode);
      walkDay(core, entries);
    }
    calls.startDay(log.currentNode);
    if (loadNextDay(core) != DayMove::Loaded) break;
    DateKey next = dateKey(log.targetDate);
    // The day keys step forward through the file; a date that goes back ends the range.
    if (!(day < next)) break;
    day = next;
  }
  core.dayLoadObserver = nullptr;
  return goOn;
}

}  // namespace

bool resolveReportRange(LogCore& core, ReportRequest& request) {
  if (request.to.value == 0) {
    DateKey last;
    auto consider = [&] {
      if (core.log.logFile && findFirstDate(core.log, core.parse)) {
        findLastDate(core.log, core.parse);
        DateKey key = dateKey(core.log.lastLogDate);
        if (last < key) last = key;
      }
    };
    if (request.allNodes && core.nodes.nodeLogCount > 0) {
      for (std::size_t i = 0; i < core.nodes.nodeLogCount; ++i) {
        core.log.logFile = openLogShared(core.nodes.nodeLogs[i]);
        consider();
      }
      core.log.logFile.reset();
    } else {
      consider();
    }
    if (last.value == 0) return false;
    request.to = last;
  }
  if (request.from.value == 0 && isCalendarDate(request.to))
    request.from = keyOfDays(daysOfKey(request.to) - (kReportDays - 1));
  return true;
}

ReportFigures readReport(LogCore& core, const ReportRequest& request, ReportProgress* progress) {
  ReportTally tally(request.top);
  bool cutShort = false;
  bool goOn = true;
  if (request.allNodes && core.nodes.nodeLogCount > 0) {
    for (std::size_t i = 0; goOn && i < core.nodes.nodeLogCount; ++i) {
      core.log.logFile = openLogShared(core.nodes.nodeLogs[i]);
      core.log.currentNode = i;
      goOn = readLogRange(core, request, tally, progress, cutShort);
    }
  } else {
    goOn = readLogRange(core, request, tally, progress, cutShort);
  }
  ReportFigures figures = tally.finish(request.from, request.to);
  figures.allNodes = request.allNodes;
  figures.localShown = core.log.showLocalCalls;
  figures.stopped = !goOn;
  figures.cutShort = cutShort;
  if (!request.allNodes || core.nodes.nodeLogCount < 2) figures.nodes.clear();
  return figures;
}

}  // namespace koralog
