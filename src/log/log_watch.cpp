// Snapshots of logs by path, taken through the platform layer (on Windows a path in any
// script, and the file's index as its identity): the log is opened and closed again, not
// read, and no open file is kept.
#include "log/log_watch.h"

#include <algorithm>

#include "platform/platform.h"

namespace koralog {

LogSnapshot snapshotLog(const std::string& path) {
  LogSnapshot snapshot;
  snapshot.path = path;
  int error = 0;
  const platform::FileHandle file = platform::openRegularFile(path, error);
  if (file == platform::kNoFile) return snapshot;
  const std::optional<FileIdentity> identity = platform::fileIdentity(file);
  const std::optional<std::int64_t> size = platform::fileSize(file);
  platform::closeFile(file);
  if (!identity || !size) return snapshot;
  snapshot.present = true;
  snapshot.identity = *identity;
  snapshot.size = *size;
  return snapshot;
}

bool logChangedSince(const LogSnapshot& before) {
  if (!before.present) return false;
  LogSnapshot now = snapshotLog(before.path);
  return !now.present || now.identity != before.identity || now.size < before.size;
}

bool anyLogChanged(const std::vector<LogSnapshot>& before) {
  return std::any_of(before.begin(), before.end(), logChangedSince);
}

}  // namespace koralog
