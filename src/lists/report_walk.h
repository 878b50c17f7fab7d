// The report's reading: every day of a range of one log, or of every node log, read as the
// day list loads it and walked as the critical-errors and transfer lists walk it, each call
// and entry handed to a ReportTally. The days the call sweep vouches for are read by it
// (report_sweep.h), the rest by the day loads and the day walk themselves. No screen:
// progress and the wish to stop come through ReportProgress.
#pragma once

#include <cstddef>

#include "lists/report_figures.h"
#include "log/day_sweep.h"
#include "log/log_core.h"

namespace koralog {

// What the report's reading tells while it works, and asks, once a day (once a chunk while
// the sweep reads), whether to go on.
class ReportProgress {
 public:
  virtual ~ReportProgress() = default;
  virtual void readingDay(std::size_t nodeNumber, DateKey day) = 0;
  virtual bool stopWanted() = 0;
};

// Days of the report when the range names neither end.
inline constexpr long kReportDays = 30;

struct ReportRequest {
  DateKey from;  // 0: kReportDays days ending at `to`
  DateKey to;    // 0: the log's last date (the latest of the node logs with allNodes)
  bool allNodes = false;
  std::size_t top = 10;
  SweepTuning sweep;  // how the days before the range's last are read
};

// The date range a request asks for in the log core's log (or node logs): false when no log
// holds a call, so there is no last date to end at.
bool resolveReportRange(LogCore& core, ReportRequest& request);

// Reads the range of the open log (core.log.logFile, node core.log.currentNode), or with
// request.allNodes of every node log named in KORALOG.CFG (the open log when it names none),
// and returns its figures. Local calls follow core.log.showLocalCalls as the day list does.
// Leaves the core's log, table, totals and parse state as it pleases: a viewer gives it a
// core of its own. progress may be null. request's range must be resolved.
ReportFigures readReport(LogCore& core, const ReportRequest& request, ReportProgress* progress);

}  // namespace koralog
