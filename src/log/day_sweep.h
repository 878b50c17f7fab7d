// The days of a range read by the call sweep, for work that reads every call of a long log
// (the export, the report): the log cut into chunks that the processor's cores sweep at
// once, each into what a client makes of its calls, taken back in the log's order. A day is
// handed to the client only when the day loads would have read that day the same way (the
// day complete, not cut by the call slots, followed by a later day that the day navigation
// goes on to); the rest is left to them: the last day of the range always, and anything from
// the first day the sweep cannot vouch for.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "log/call_sweep.h"
#include "log/log_core.h"

namespace koralog {

struct SweepTuning {
  bool enabled = true;
  std::size_t chunkBytes = 256 * 1024;
  std::size_t workers = 0;  // 0: one per core, at most two
};

// The calls of one date in a chunk, one after another.
struct DayRun {
  DateKey key;
  FileOffset firstHeader = 0;
  std::size_t shown = 0;  // calls the day list shows
};

// What the sweep of one chunk made: how it ended and its calls' day runs, and in a class
// derived from it what the client made of the calls and lines of each run.
class SweptChunk {
 public:
  virtual ~SweptChunk() = default;
  // Forgets what an earlier sweep made (the capacity stays, for the next chunk).
  virtual void clear() {
    sweep = SweepResult{};
    runs.clear();
  }
  // The first header met from the chunk's start: its first call's, or the one it stopped on.
  FileOffset firstSeen() const { return sweep.firstHeader >= 0 ? sweep.firstHeader : sweep.next; }

  SweepResult sweep;
  std::vector<DayRun> runs;
};

// Keeps a chunk's day runs as its sink is told of headers and calls: a run starts at the
// first header of another date than the run before.
class DayRunTracker {
 public:
  explicit DayRunTracker(std::vector<DayRun>& runs) : runs_(runs) {}
  // True when the header starts a run.
  bool header(const ParseState& parse, FileOffset headerOffset);
  void call(const ParseState& parse) {
    if (!parse.callIsHiddenLocal) ++runs_.back().shown;
  }

 private:
  std::vector<DayRun>& runs_;
  char runDate_[sizeof ParseState::callDate] = {};
};

// The bytes of one sweep, as sweepCalls takes them; 64 NUL bytes follow them.
struct SweepBytes {
  const char* bytes;
  std::size_t size;
  FileOffset base;
  bool endsFile;
  FileOffset stopAt;
};

// What the work makes of the calls. sweep and newChunk run on the worker threads, several
// at once; take and goOn on the thread that called sweepDays.
class DaySweepClient {
 public:
  virtual ~DaySweepClient() = default;
  virtual std::unique_ptr<SweptChunk> newChunk() const = 0;
  // Sweeps the bytes into chunk (cleared), which it made: sweepCalls with these settings
  // and a sink that keeps the runs with a DayRunTracker.
  virtual SweepResult sweep(const SweepBytes& bytes, const SweepSettings& settings,
                            SweptChunk& chunk) const = 0;
  // Run `run` of chunk, a part of a day the sweep vouches for; the parts come in the log's
  // order.
  virtual void take(const SweptChunk& chunk, std::size_t run) = 0;
  // After each chunk, with the date of the day being read: false stops the sweep, the day
  // not yet taken left out.
  virtual bool goOn(DateKey reading) {
    (void)reading;
    return true;
  }
};

struct DaySweepEnd {
  FileOffset resumeAt = 0;  // where the first day not taken starts: the day loads go on there
  bool stopped = false;     // goOn said stop
};

// Sweeps the days of the open log from the located day on (its first header at
// log.dayStartOffset, its date log.targetDate) up to the date last, as far as the sweep can
// vouch for them, handing them to client.
DaySweepEnd sweepDays(const LogCore& core, DateKey last, const SweepTuning& tuning,
                      DaySweepClient& client);

}  // namespace koralog
