// The print mode: resolves the log as start-up does, loads the day or builds a special list
// of it through the log core and the list builders (of every node log with VIRTUAL), and
// writes the list or the day's totals as text. Log text is untrusted, so every line goes out
// through terminalSafe.
#include "cli/print_mode.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "cli/print_dates.h"
#include "cli/print_days.h"
#include "cli/print_report.h"
#include "cli/print_search.h"
#include "cli/terminal_safe.h"
#include "lists/all_nodes.h"
#include "lists/hour_counts.h"
#include "lists/list_build.h"
#include "lists/list_kind.h"
#include "lists/totals_text.h"
#include "log/day_load.h"
#include "log/day_locate.h"
#include "log/log_core.h"
#include "log/log_watch.h"
#include "platform/platform.h"

namespace koralog {
namespace {

// The log core's notices, written as lines to standard error.
class PrintNotices : public LogNotices {
 public:
  explicit PrintNotices(std::ostream& err) : err_(err) {}
  void outOfSlots() override {
    err_ << "Out of memory before end date was found. Processing has been halted.\n";
  }
  void nodeLogIgnored(const std::string& path, int openError) override {
    err_ << terminalSafe(nodeLogIgnoredText(path, openError)) << '\n';
  }
  void tooManyNodeLogs(std::size_t kept) override {
    err_ << "KORALOG.CFG names more than " << kept << " logs...only the first " << kept
         << " are used\n";
  }

 private:
  std::ostream& err_;
};

bool knownList(const std::string& list) {
  for (const char* name : {"day", "errors", "new", "downloads", "uploads", "totals", "hours",
                           "user", "text", "report"})
    if (list == name) return true;
  return false;
}

// Refuses what the print mode cannot do; -1 when the request can go ahead.
int checkRequest(const LongOptions& longs, std::ostream& err) {
  if (!longs.scan && !knownList(longs.print)) {
    err << "koralog: unknown list --print=" << terminalSafe(longs.print)
        << " (day, errors, new, downloads, uploads, totals, hours, user, text, report)\n"
        << "Try 'koralog --help' for the options.\n";
    return kExitBadArguments;
  }
  if (!longs.scan && longs.print == "report") return checkReportRequest(longs, err);
  OutputFormat format = OutputFormat::Text;
  if (!parseOutputFormat(longs.format, format)) {
    err << "koralog: unknown format --format=" << terminalSafe(longs.format)
        << " (text, csv, json)\n"
        << "Try 'koralog --help' for the options.\n";
    return kExitBadArguments;
  }
  if (!longs.scan && isSearchPrint(longs)) return checkSearchRequest(longs, err);
  if (!longs.scan && isDayRange(longs)) return checkRangeRequest(longs, err);
  return -1;
}

// Reads the two configuration files and opens the chosen node's log, as start-up does.
// Returns -1 when the log is open, else the exit code after writing the message.
int openChosenLog(LogCore& core, const StartOptions& options, std::ostream& err) {
  ConfigFailure failure = readStartFiles(core, options.programDirectory);
  failure.unreadablePath = terminalSafe(failure.unreadablePath);
  if (int code = writeConfigFailure(err, failure); code != kExitOk) return code;
  int openError = 0;
  const std::string& path = openStartLog(core, options.logIndex, openError);
  if (core.log.logFile) return -1;
  writeLogNotOpened(err, terminalSafe(path), openError, core.nodes.nodeLogCount != 0);
  return kExitLogNotFound;
}

// The logs the run reads, as they are before it reads them: every node log with VIRTUAL,
// else the chosen one.
std::vector<LogSnapshot> snapshotLogsRead(const LogCore& core, const StartOptions& options) {
  std::vector<LogSnapshot> logs;
  const NodeLogTable& nodes = core.nodes;
  if (!options.allNodes) {
    logs.push_back(snapshotLog(nodes.nodeLogs[nodes.logIndex]));
    return logs;
  }
  for (const std::string& path : nodes.nodeLogs) logs.push_back(snapshotLog(path));
  return logs;
}

// The hidden benchmark pass: every line through the reader and the header test.
void scanWholeLog(LogCore& core, std::ostream& out) {
  long headers = 0;
  while (readLogLine(core.parse, *core.log.logFile) > 0)
    if (isCallHeader(core.parse)) ++headers;
  out << headers << " call headers\n";
}

}  // namespace

int runPrintMode(const WordList& words, std::ostream& out, std::ostream& err,
                 std::size_t slotBudget, const SweepTuning& sweep, const PrintHooks& hooks) {
  auto started = std::chrono::steady_clock::now();
  std::clock_t cpuStarted = std::clock();
  LongOptions longs = takeLongOptions(words);
  if (!longs.error.empty()) {
    writeBadLongOption(err, terminalSafe(longs.error));
    return kExitBadArguments;
  }
  StartOptions options = parseStartOptions(longs.rest);
  options.programDirectory = startFilesDirectory(
      options.programDirectory,
      platform::environmentVariable(kFilesDirectoryVariable).value_or("").c_str());
  if (options.usageWanted) {
    showUsage(out);
    return kExitOk;
  }
  if (int refused = checkRequest(longs, err); refused >= 0) return refused;
  if (!longs.scan) {
    if (int refused = takeScriptDates(options.dateWord, longs, err); refused >= 0) return refused;
  }
  OutputFormat format = OutputFormat::Text;
  if (longs.print != "report") parseOutputFormat(longs.format, format);

  auto core = std::make_unique<LogCore>();
  PrintNotices notices(err);
  core->notices = &notices;
  core->log.jumps = options.jumps;
  core->log.showLocalCalls = options.showLocalCalls;
  if (!reserveSlots(core->table, slotBudget)) {
    writeNotEnoughMemory(err);
    return kExitNoMemory;
  }
  if (int failed = openChosenLog(*core, options, err); failed >= 0) return failed;
  const std::vector<LogSnapshot> logsRead = snapshotLogsRead(*core, options);
  if (hooks.logOpened) hooks.logOpened();
  int code = kExitOk;
  if (longs.scan)
    scanWholeLog(*core, out);
  else if (longs.print == "report")
    code = printReport(*core, longs, options, out, err, sweep);
  else if (isSearchPrint(longs))
    code = printSearch(*core, longs, options, format, out, err);
  else
    code = printDays(*core, longs, options, format, out, err, sweep);
  if (anyLogChanged(logsRead)) {
    err << "The log changed while it was read; the output may be incomplete\n";
    code = kExitLogChanged;
  }
  if (const char* stats = std::getenv("KORALOG_STATS");
      stats && std::string(stats) == "1" && core->log.logFile) {
    auto elapsed = std::chrono::steady_clock::now() - started;
    err << "bytes read: " << core->log.logFile->bytesFetched() << '\n'
        << "elapsed us: " << std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()
        << '\n'
        << "cpu us: " << (std::clock() - cpuStarted) * 1000000L / CLOCKS_PER_SEC << '\n';
  }
  return code;
}

}  // namespace koralog
