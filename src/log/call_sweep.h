// The call sweep: the calls of a stretch of a log held in memory, parsed as the day load
// parses them, for work that reads every call of a long log (the export). The day load
// reads line by line through the reader; the sweep finds the lines and the places where a
// phrase may start 64 bytes at a time and copies into the line buffer only the lines the
// parser must look at, then takes the day load's own steps (call_body.h) on them. It hands
// each call to a sink; a long line is taken in the pieces the reader delivers. Where a call
// or a line runs past the bytes it stops and says so.
#pragma once

#include <cstddef>

#include "log/call_record.h"
#include "log/day_totals.h"
#include "log/flag_defs.h"
#include "log/log_reader.h"

namespace koralog {

// Told of each call the sweep parsed; parse holds it as parseCall leaves it.
class SweptCallSink {
 public:
  virtual ~SweptCallSink() = default;
  // headerOffset: where the call's header starts in the log.
  virtual void call(const ParseState& parse, FileOffset headerOffset) = 0;
};

enum class SweepEnd {
  NextHeader,  // stopped on the first header at or after stopAt (SweepResult::next)
  EndOfLog,    // the bytes, which end the file, ended outside any call after a whole line
  Irregular,   // stopped where the sweep cannot vouch for reading as the day load reads
};

struct SweepResult {
  SweepEnd end = SweepEnd::Irregular;
  FileOffset firstHeader = -1;  // the first header the sweep found; -1 for none
  FileOffset next = -1;         // NextHeader: where that header starts
};

struct SweepSettings {
  bool showLocalCalls = false;
  const FlagDefTable* flags = nullptr;  // matched on every line when it has definitions
};

// Parses the calls in bytes[0, size), the log's bytes from file offset base, which must be
// the start of a line; bytes must stay readable 64 bytes past size. Lines outside calls
// are skipped as syncToNextHeader skips them; a call whose header starts before stopAt is
// parsed to its end line (or to the next header, when its end line never came) and handed
// to sink; the first header at or after stopAt ends the sweep. endsFile: the bytes end
// where the file ends. The sweep is Irregular where a call or a line runs past the bytes,
// and where the file ends without a line end (the day load takes such a call as it is, and
// the BBS may be writing the line).
SweepResult sweepCalls(const char* bytes, std::size_t size, FileOffset base, bool endsFile,
                       FileOffset stopAt, const SweepSettings& settings, SweptCallSink& sink);

}  // namespace koralog
