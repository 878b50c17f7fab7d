// The call sweep: the calls of a stretch of a log held in memory, parsed as the day load
// parses them, for work that reads every call of a long log (the export, the report). The
// day load reads line by line through the reader; the sweep finds the lines and the places
// where a phrase may start 64 bytes at a time and copies into the line buffer only the lines
// the parser must look at, then takes the day load's own steps (call_body.h) on them. It
// hands each call to a sink; a long line is taken in the pieces the reader delivers. Where a
// call or a line runs past the bytes it stops and says so. A sink that also wants the lines
// the special lists' day walk looks at (day_walk.h: headers, lines inside calls, lines
// between them) names them in the settings and is handed each as that walk sees it.
#pragma once

#include <cstddef>

#include "log/call_record.h"
#include "log/day_totals.h"
#include "log/flag_defs.h"
#include "log/log_reader.h"

namespace koralog {

// Told of each call the sweep parsed; parse holds it as parseCall leaves it. The lines come
// in the log's order, each in parse.lineBuffer as the reader delivers it.
class SweptCallSink {
 public:
  virtual ~SweptCallSink() = default;
  // A call's header, its date taken (extractCallDate), before the call is parsed.
  // headerOffset: where the call's header starts in the log.
  virtual void header(const ParseState& parse, FileOffset headerOffset) {
    (void)parse;
    (void)headerOffset;
  }
  virtual void call(const ParseState& parse, FileOffset headerOffset) = 0;
  // A line inside a call, neither its header nor the line that ends it, that the settings'
  // LineWatch names; parse also holds the call's header fields. found: the line's phrases
  // (Keyword bits); marked: a mark of the watch falls on it.
  virtual void bodyLine(const ParseState& parse, unsigned found, bool marked) {
    (void)parse;
    (void)found;
    (void)marked;
  }
  // A line outside any call that the LineWatch names: between calls (after the first header
  // the sweep met), or the line that ended a call, as the day walk hands them over.
  virtual void outsideLine(const ParseState& parse) { (void)parse; }
};

// Which lines besides the calls' the sink is told of. The sweep copies only the lines named
// here, so a line it is not told of costs nothing.
struct LineWatch {
  unsigned phrases = 0;  // body lines holding one of these phrases (Keyword bits, call_body.h)
  // Body lines holding one of these places: ascending offsets from the start of the bytes
  // swept (where a text the sink looks for was found, say).
  const std::size_t* marks = nullptr;
  std::size_t markCount = 0;
  char outsideLead = '\0';  // lines outside calls that begin with this byte; '\0' for none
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
  LineWatch watch = {};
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
