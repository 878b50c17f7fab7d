// The export's part of the day sweep: each chunk's calls made into rows by the worker that
// swept it, each day's rows written by the calling thread once the sweep vouches for it.
#include "cli/export_sweep.h"

#include <string>

#include "cli/call_rows.h"
#include "log/call_sweep.h"

namespace koralog {

namespace {

// A chunk's rows: one per call shown in the day list; run i's rows end at rowsEnd[i].
class RowChunk : public SweptChunk {
 public:
  void clear() override {
    SweptChunk::clear();
    rows.clear();
    rowsEnd.clear();
  }

  std::string rows;
  std::vector<std::size_t> rowsEnd;
};

class RowSink : public SweptCallSink {
 public:
  RowSink(OutputFormat format, std::size_t node, RowChunk& chunk)
      : rows_(format), node_(node), chunk_(chunk), runs_(chunk.runs) {}

  void header(const ParseState& parse, FileOffset headerOffset) override {
    if (runs_.header(parse, headerOffset)) chunk_.rowsEnd.push_back(chunk_.rows.size());
  }

  void call(const ParseState& parse, FileOffset headerOffset) override {
    runs_.call(parse);
    if (parse.callIsHiddenLocal) return;
    rows_.append(chunk_.rows, parse, node_, headerOffset);
    chunk_.rowsEnd.back() = chunk_.rows.size();
  }

 private:
  CallRowFormatter rows_;
  std::size_t node_;
  RowChunk& chunk_;
  DayRunTracker runs_;
};

class RowWriter : public DaySweepClient {
 public:
  RowWriter(OutputFormat format, std::size_t node, std::ostream& out)
      : format_(format), node_(node), out_(out) {}

  std::unique_ptr<SweptChunk> newChunk() const override { return std::make_unique<RowChunk>(); }

  SweepResult sweep(const SweepBytes& bytes, const SweepSettings& settings,
                    SweptChunk& chunk) const override {
    RowSink sink(format_, node_, static_cast<RowChunk&>(chunk));
    return sweepCalls(bytes.bytes, bytes.size, bytes.base, bytes.endsFile, bytes.stopAt, settings,
                      sink);
  }

  void take(const SweptChunk& chunk, std::size_t run) override {
    const auto& rows = static_cast<const RowChunk&>(chunk);
    std::size_t begin = run > 0 ? rows.rowsEnd[run - 1] : 0;
    out_.write(rows.rows.data() + begin, static_cast<std::streamsize>(rows.rowsEnd[run] - begin));
  }

 private:
  OutputFormat format_;
  std::size_t node_;
  std::ostream& out_;
};

}  // namespace

FileOffset exportDaysBySweep(const LogCore& core, DateKey last, OutputFormat format,
                             std::ostream& out, const SweepTuning& tuning) {
  if (format == OutputFormat::Text) return core.log.dayStartOffset;
  RowWriter writer(format, core.log.currentNode, out);
  return sweepDays(core, last, tuning, writer).resumeAt;
}

}  // namespace koralog
