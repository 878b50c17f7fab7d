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
  int count =
      loadFlagDefs(core.flags, programDirectory, &failure.invalidFlagLine, &failure.openError);
  if (count == kFlagFileUnreadable) failure.unreadablePath = programDirectory + "KORALOG.FLG";
  if (count >= 0) core.flags.flagDefCount = static_cast<std::int16_t>(count);
  return failure;
}

const std::string& openStartLog(LogCore& core, std::int16_t logIndex, int& openError) {
  NodeLogTable& nodes = core.nodes;
  if (nodes.nodeLogCount == 0) nodes.nodeLogs.assign(1, "CALLER");
  std::int16_t last = static_cast<std::int16_t>(nodes.nodeLogs.size() - 1);
  nodes.logIndex = std::clamp<std::int16_t>(logIndex, 0, last);
  const std::string& path = nodes.nodeLogs[static_cast<std::size_t>(nodes.logIndex)];
  core.log.currentNode = nodes.logIndex;
  core.log.logFile = openLogShared(path, "r", &openError);
  return path;
}

// The last day is searched from maxBack bytes before the end, where its calls usually are;
// any other date from the start of the log.
StartDay locateStartDay(LogCore& core, const char* dateWord) {
  LogState& log = core.log;
  ParseState& parse = core.parse;
  if (findFirstDate(log, parse) != 0) return StartDay::NoCalls;
  findLastDate(log, parse);
  bool hasWord = dateWord != nullptr && dateWord[0] != '\0';
  bool usable = !hasWord || std::strlen(dateWord) <= 8;
  setTargetDate(log, hasWord && usable ? dateWord : log.lastLogDate);
  log.logFile->rewind();
  if (dateKey(log.targetDate) == dateKey(log.lastLogDate)) {
    log.logFile->seek(-FileOffset{log.jumps.maxBack}, SEEK_END);
  }
  StartDay result = StartDay::Found;
  if (!usable || findDate(log, parse) != kDateFound) {
    setTargetDate(log, log.lastLogDate);
    findDate(log, parse);
    result = StartDay::FellBackToLastDate;
  }
  log.dayStartOffset = parse.lineOffset;
  return result;
}

}  // namespace koralog
