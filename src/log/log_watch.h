// Whether a log was cut short or written anew while a run read it: a run that reads a log
// once from start to end (an export, a search) takes a snapshot of each log it reads before
// it starts, and looks again when it is done. A log that only grew is unchanged: the BBS
// appends calls while the log is read.
#pragma once

#include <string>
#include <vector>

#include "log/log_reader.h"

namespace koralog {

// One log as it was: which file stood under its path, and its size. present is false when
// nothing could be told (no such file, or it could not be looked at).
struct LogSnapshot {
  std::string path;
  bool present = false;
  FileIdentity identity;
  FileOffset size = 0;
};

LogSnapshot snapshotLog(const std::string& path);

// True when the log is now shorter than in the snapshot, another file stands under its
// path, or it is gone. False for a log that could not be looked at before.
bool logChangedSince(const LogSnapshot& before);

// The same for every log of a run: true when any of them changed.
bool anyLogChanged(const std::vector<LogSnapshot>& before);

}  // namespace koralog
