// The state of the log core, owned by one object: the call table, the day totals, the parse
// state, the log state, the flag definitions and the node logs. A test builds a fresh one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "log/call_record.h"
#include "log/day_totals.h"
#include "log/flag_defs.h"
#include "log/log_position.h"
#include "log/node_logs.h"

namespace koralog {

// What the log core must tell the operator; the viewer shows it in a window, the print mode
// writes it to standard error. It never reads keys itself.
class LogNotices {
 public:
  virtual ~LogNotices() = default;
  // The call slots ran out while loading a day.
  virtual void outOfSlots() = 0;
  // A KORALOG.CFG line names a file that cannot be opened or is no regular file; openError
  // says why (see regular_file.h) and nodeLogIgnoredText gives the words.
  virtual void nodeLogIgnored(const std::string& path, int openError) = 0;
  // KORALOG.CFG names more usable logs than the node-log table holds; the first `kept` are
  // used and the rest ignored. Told once per reading of the file.
  virtual void tooManyNodeLogs(std::size_t kept) = 0;
};

// Told of each call the day load puts into the table, as parsed, for those who want the
// call's fields and not only its list line (the export).
class DayLoadObserver {
 public:
  virtual ~DayLoadObserver() = default;
  // The call parsed into parse went into the table as record.
  virtual void callLoaded(const CallRecord& record, const ParseState& parse) = 0;
  // The call parsed into parse, whose header starts at headerOffset, is a local call left
  // out of the table because local calls are hidden.
  virtual void callHidden(FileOffset /*headerOffset*/, const ParseState& /*parse*/) {}
};

// Where the last load read its last call, so that calls appended to the day can be read on
// from there: that call may have been still being written, so it is read again from its
// header, into the slot it went to, with the day's totals and count of hidden local calls as
// they were before it. header is -1 when the last load read no call of its day.
struct LoadTail {
  FileOffset header = -1;
  std::size_t slot = 0;
  DayTotals totalsBefore;
  std::size_t hiddenLocalCallsBefore = 0;
};

// The fixed slots of one day's records, reserved once. slots[i] points into storage; sorting
// permutes the pointers, never the records.
struct CallTable {
  std::unique_ptr<CallRecord[]> storage;
  std::vector<CallRecord*> slots;
  std::size_t lastSlot = 0;  // the index of the last slot reserved
  std::size_t count = 0;     // slots filled
  // True when the last load or list stopped at the table's limit with entries left out.
  bool cutShort = false;
  // Calls of the loaded day left out because they are local and local calls are hidden.
  std::size_t hiddenLocalCalls = 0;
  LoadTail tail;  // of the last load; lists and sorts put over the table do not change it
};

struct LogCore {
  LogState log;
  ParseState parse;
  CallTable table;
  DayTotals totals;
  FlagDefTable flags;
  NodeLogTable nodes;
  std::int16_t sortChoice = 1;
  LogNotices* notices = nullptr;               // may be null: nothing is told
  DayLoadObserver* dayLoadObserver = nullptr;  // may be null
  // The caller's progress (keeping the screen alive during long reads) is parse.progress.
};

}  // namespace koralog
