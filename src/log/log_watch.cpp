// Snapshots of logs by path, taken with stat: no read of the log, no open file kept.
#include "log/log_watch.h"

#include <sys/stat.h>

#include <algorithm>

namespace koralog {

LogSnapshot snapshotLog(const std::string& path) {
  LogSnapshot snapshot;
  snapshot.path = path;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return snapshot;
  snapshot.present = true;
  snapshot.identity = {static_cast<std::uint64_t>(st.st_dev),
                       static_cast<std::uint64_t>(st.st_ino)};
  snapshot.size = st.st_size;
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
