// Start-up's log: the configuration files, the node log opened, and the day to show.
#include "log/day_locate.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace koralog {

ConfigFailure readStartFiles(LogCore& core, const std::string& programDirectory) {
  ConfigFailure failure;
  readNodeLogConfig(core.nodes, programDirectory, core.notices, &failure.openError);
  if (failure.openError != 0) {
    failure.unreadablePath = programDirectory + "KORALOG.CFG";
    return failure;
  }
  if (!loadFlagDefs(core.flags, programDirectory, failure.invalidFlagLine, &failure.openError) &&
      failure.invalidFlagLine == 0) {
    failure.unreadablePath = programDirectory + "KORALOG.FLG";
  }
  return failure;
}

const std::string& openStartLog(LogCore& core, std::size_t logIndex, int& openError) {
  NodeLogTable& nodes = core.nodes;
  if (nodes.nodeLogCount == 0) nodes.nodeLogs.assign(1, "CALLER");
  nodes.logIndex = std::min(logIndex, nodes.nodeLogs.size() - 1);
  const std::string& path = nodes.nodeLogs[nodes.logIndex];
  core.log.currentNode = nodes.logIndex;
  core.log.logFile = openLogShared(path, &openError);
  return path;
}

// The last day is searched from maxBack bytes before the end, where its calls usually are;
// any other date from the start of the log.
StartDay locateStartDay(LogCore& core, const char* dateWord) {
  LogState& log = core.log;
  ParseState& parse = core.parse;
  if (!log.logFile || !findFirstDate(log, parse)) return StartDay::NoCalls;
  findLastDate(log, parse);
  bool hasWord = dateWord != nullptr && dateWord[0] != '\0';
  bool usable = !hasWord || std::strlen(dateWord) <= 8;
  setTargetDate(log, hasWord && usable ? dateWord : log.lastLogDate);
  log.logFile->rewind();
  if (dateKey(log.targetDate) == dateKey(log.lastLogDate)) {
    log.logFile->seek(-FileOffset{log.jumps.maxBack}, SEEK_END);
  }
  StartDay result = StartDay::Found;
  if (!usable || findDate(log, parse) != DateSearch::Found) {
    setTargetDate(log, log.lastLogDate);
    findDate(log, parse);
    result = StartDay::FellBackToLastDate;
  }
  log.dayStartOffset = parse.lineOffset;
  return result;
}

}  // namespace koralog
