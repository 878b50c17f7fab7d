// Chunks swept by worker threads, their rows taken in order by the calling thread, which
// holds each day's rows back until the next day shows that they are the day list's.
#include "cli/export_sweep.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/call_rows.h"
#include "log/call_sweep.h"

namespace koralog {

namespace {

// Read past a chunk's end for its last call and the lines up to the next header: first a
// little, then more; a call that runs on longer than the most leaves its day to the
// day-by-day export.
constexpr std::size_t kFirstOverrun = 2 * 1024;
constexpr std::size_t kMostOverrun = 512 * 1024;
// The mask functions read this far past the bytes.
constexpr std::size_t kPadding = 64;
// Slots the day load leaves unused at the end of the table before it cuts a day, and a
// margin: a day this close to the table's end is left to the day load, which cuts it.
constexpr std::size_t kSlotMargin = 16;

// The calls of one date in a chunk, one after another; their rows end at rowsEnd.
struct DayRun {
  DateKey key;
  FileOffset firstHeader = 0;
  std::size_t shown = 0;
  std::size_t rowsEnd = 0;
};

struct ChunkResult {
  SweepResult sweep;
  std::vector<DayRun> runs;
  std::string rows;
  // The first header met from the chunk's start: its first call's, or the one it stopped on.
  FileOffset firstSeen() const { return sweep.firstHeader >= 0 ? sweep.firstHeader : sweep.next; }
};

// Makes a chunk's rows: one per call shown in the day list, grouped into runs of a date.
class RowSink : public SweptCallSink {
 public:
  RowSink(OutputFormat format, std::size_t node, ChunkResult& result)
      : rows_(format), node_(node), result_(result) {}

  void call(const ParseState& parse, FileOffset headerOffset) override {
    // Calls come a day at a time: the date is compared as text before it is read.
    if (result_.runs.empty() || std::memcmp(parse.callDate, runDate_, sizeof runDate_) != 0) {
      std::memcpy(runDate_, parse.callDate, sizeof runDate_);
      DateKey key = dateKey(parse.callDate);
      if (result_.runs.empty() || result_.runs.back().key != key)
        result_.runs.push_back(DayRun{key, headerOffset, 0, result_.rows.size()});
    }
    if (parse.callIsHiddenLocal) return;
    rows_.append(result_.rows, parse, node_, headerOffset);
    DayRun& run = result_.runs.back();
    ++run.shown;
    run.rowsEnd = result_.rows.size();
  }

 private:
  CallRowFormatter rows_;
  std::size_t node_;
  ChunkResult& result_;
  char runDate_[sizeof ParseState::callDate] = {};
};

class ChunkSweeper {
 public:
  ChunkSweeper(const LogCore& core, OutputFormat format, FileOffset start, FileOffset fileSize,
               std::size_t chunkBytes)
      : core_(core), format_(format), start_(start), fileSize_(fileSize), chunkBytes_(chunkBytes) {}

  // Counted in file offsets: the span may pass 4 GiB where std::size_t has 32 bits.
  std::size_t chunkCount() const {
    FileOffset span = fileSize_ - start_;
    auto bytes = static_cast<FileOffset>(chunkBytes_);
    return static_cast<std::size_t>(std::max<FileOffset>(1, (span + bytes - 1) / bytes));
  }

  // Sweeps chunk k: the calls whose headers start in [from, to) of the log, from the first
  // line that starts in it, or from lineAt, a line start known to be outside any call (the
  // end of the last call before the chunk may lie inside it, past headers that are none).
  // rows: a buffer for the rows, whose capacity is kept.
  ChunkResult sweep(std::size_t k, std::vector<char>& buffer, std::string rows,
                    FileOffset lineAt = -1) const {
    ChunkResult result;
    result.rows = std::move(rows);
    FileOffset from = start_ + static_cast<FileOffset>(k) * static_cast<FileOffset>(chunkBytes_);
    FileOffset to = std::min(from + static_cast<FileOffset>(chunkBytes_), fileSize_);
    bool known = k == 0 || lineAt >= 0;
    if (lineAt >= 0) from = lineAt;
    // Else from one byte early, to tell whether the chunk starts a line.
    FileOffset readFrom = known ? from : from - 1;
    // The last call rarely runs far past the chunk: the bytes after it are read as needed.
    // A line known to be outside any call may lie past the chunk (the call before it ran
    // through the whole chunk): the chunk then has no call of its own.
    for (std::size_t overrun = kFirstOverrun;; overrun *= 4) {
      FileOffset readTo =
          std::min(std::max(to, from) + static_cast<FileOffset>(overrun), fileSize_);
      bool ranOut = !sweepBytes(readFrom, readTo, known, to, buffer, result);
      if (!ranOut || readTo == fileSize_ || overrun >= kMostOverrun) return result;
    }
  }

 private:
  // Sweeps the bytes [readFrom, readTo) for the calls that start before `to`; false when
  // they ran out before the sweep could end, short of the file's end.
  bool sweepBytes(FileOffset readFrom, FileOffset readTo, bool known, FileOffset to,
                  std::vector<char>& buffer, ChunkResult& result) const {
    result.runs.clear();
    result.rows.clear();
    result.sweep = SweepResult{};
    auto want = static_cast<std::size_t>(readTo - readFrom);
    buffer.resize(want + kPadding);
    std::size_t got = core_.log.logFile->readAt(readFrom, buffer.data(), want);
    std::memset(buffer.data() + got, 0, kPadding);
    bool endsFile = readFrom + static_cast<FileOffset>(got) == fileSize_;
    std::size_t lineStart = 0;
    if (!known) {
      // The first line that starts in the chunk.
      const char* newline = static_cast<const char*>(std::memchr(buffer.data(), '\n', got));
      if (newline == nullptr) return endsFile;
      lineStart = static_cast<std::size_t>(newline - buffer.data()) + 1;
    }
    SweepSettings settings{core_.log.showLocalCalls, &core_.flags};
    FileOffset stopAt = to == fileSize_ ? std::numeric_limits<FileOffset>::max() : to;
    RowSink sink(format_, core_.log.currentNode, result);
    result.sweep =
        sweepCalls(buffer.data() + lineStart, got - lineStart,
                   readFrom + static_cast<FileOffset>(lineStart), endsFile, stopAt, settings, sink);
    return result.sweep.end != SweepEnd::Irregular || endsFile;
  }

  const LogCore& core_;
  OutputFormat format_;
  FileOffset start_;
  FileOffset fileSize_;
  std::size_t chunkBytes_;
};

// The chunks' results, handed from the workers to the writer in chunk order; a worker runs
// at most `window` chunks ahead of the writer, which bounds the memory held.
class ChunkQueue {
 public:
  ChunkQueue(std::size_t chunks, std::size_t window)
      : chunks_(chunks), window_(window), results_(window), ready_(window, false) {}

  // The next chunk to sweep; false when there is none or the writer has stopped.
  bool claim(std::size_t& k) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopped_ || next_ >= chunks_ || next_ < taken_ + window_; });
    if (stopped_ || next_ >= chunks_) return false;
    k = next_++;
    return true;
  }

  void put(std::size_t k, ChunkResult result) {
    std::lock_guard lock(mutex_);
    results_[k % window_] = std::move(result);
    ready_[k % window_] = true;
    changed_.notify_all();
  }

  // Chunk k's result, in order: k is taken_.
  ChunkResult take(std::size_t k) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return ready_[k % window_]; });
    ready_[k % window_] = false;
    taken_ = k + 1;
    changed_.notify_all();
    return std::move(results_[k % window_]);
  }

  // A buffer for a chunk's rows: one the writer is done with, or a new one.
  std::string spareRows() {
    std::lock_guard lock(mutex_);
    if (spare_.empty()) return {};
    std::string rows = std::move(spare_.back());
    spare_.pop_back();
    return rows;
  }

  void recycle(std::string rows) {
    std::lock_guard lock(mutex_);
    spare_.push_back(std::move(rows));
  }

  void stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t chunks_;
  std::size_t window_;
  std::vector<ChunkResult> results_;
  std::vector<bool> ready_;
  std::vector<std::string> spare_;
  std::size_t next_ = 0;   // the next chunk to claim
  std::size_t taken_ = 0;  // chunks the writer has taken
  bool stopped_ = false;
};

// Takes the chunks' day runs in order and writes each day once the next day has shown that
// the day-by-day export would write it the same; says where that export must go on. The
// held day's rows stay in their chunks until they are written.
class DayCommitter {
 public:
  DayCommitter(const LogCore& core, DateKey last, std::ostream& out, ChunkQueue& queue)
      : start_(core.log.dayStartOffset),
        last_(last),
        lastLogDate_(dateKey(core.log.lastLogDate)),
        mostShown_(core.table.lastSlot > kSlotMargin ? core.table.lastSlot - kSlotMargin : 0),
        out_(out),
        queue_(queue) {}

  // Where the next chunk's first header must be: the header the last chunk stopped on.
  FileOffset expected() const { return expected_; }

  // False once the rest is the day-by-day export's.
  bool take(ChunkResult chunk) {
    if (chunk.firstSeen() != expected_) return false;
    kept_.push_back(std::move(chunk));
    const ChunkResult& kept = kept_.back();
    std::size_t rowsStart = 0;
    for (const DayRun& run : kept.runs) {
      std::string_view rows(kept.rows.data() + rowsStart, run.rowsEnd - rowsStart);
      rowsStart = run.rowsEnd;
      if (!holding_ || run.key != held_.key) {
        if (!startsDay(run)) return false;
        if (holding_) writeHeld();
        holding_ = true;
        held_ = run;
        held_.shown = 0;
      }
      held_.shown += run.shown;
      heldRows_.push_back(rows);
      if (held_.shown > mostShown_) return false;
    }
    if (kept.sweep.end != SweepEnd::NextHeader) return false;
    expected_ = kept.sweep.next;
    return true;
  }

  // Where the day-by-day export goes on: the day held back, or the start.
  FileOffset resumeAt() const { return holding_ ? held_.firstHeader : start_; }

 private:
  // True when the day navigation would go on from the held day to the day run starts, and
  // print it: a valid later date, not past the range, the held day not the log's last date.
  bool startsDay(const DayRun& run) const {
    if (!holding_) return run.firstHeader == start_ && run.key.value != 0 && run.key <= last_;
    return held_.key < run.key && held_.key < lastLogDate_ && run.key <= last_;
  }

  // Writes the held day; the chunks before the last one hold nothing more to write.
  void writeHeld() {
    for (std::string_view rows : heldRows_)
      out_.write(rows.data(), static_cast<std::streamsize>(rows.size()));
    heldRows_.clear();
    while (kept_.size() > 1) {
      queue_.recycle(std::move(kept_.front().rows));
      kept_.pop_front();
    }
  }

  FileOffset start_;
  FileOffset expected_ = start_;
  DateKey last_;
  DateKey lastLogDate_;
  std::size_t mostShown_;
  std::ostream& out_;
  ChunkQueue& queue_;
  bool holding_ = false;  // a day is held back
  DayRun held_;
  std::deque<ChunkResult> kept_;            // the chunks that hold the held day's rows
  std::vector<std::string_view> heldRows_;  // its rows, in those chunks
};

}  // namespace

FileOffset exportDaysBySweep(const LogCore& core, DateKey last, OutputFormat format,
                             std::ostream& out, const SweepTuning& tuning) {
  FileOffset start = core.log.dayStartOffset;
  if (!tuning.enabled || !core.log.logFile || format == OutputFormat::Text) return start;
  FileOffset fileSize = core.log.logFile->size();
  if (fileSize <= start) return start;
  ChunkSweeper sweeper(core, format, start, fileSize, std::max<std::size_t>(tuning.chunkBytes, 64));
  std::size_t workers = tuning.workers;
  if (workers == 0) workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 2);
  std::size_t chunks = sweeper.chunkCount();
  ChunkQueue queue(chunks, 2 * workers);
  std::vector<std::thread> threads;
  threads.reserve(workers);  // so that only a thread's start can throw below
  // However this function leaves, the workers are stopped and then joined. The guard is in
  // place before the first thread starts, so a thread that cannot be started never leaves
  // one already running waiting for ever.
  struct StopWorkers {
    ChunkQueue& queue;
    std::vector<std::thread>& threads;
    ~StopWorkers() {
      queue.stop();
      for (std::thread& thread : threads) thread.join();
    }
  } stopWorkers{queue, threads};
  for (std::size_t w = 0; w < workers; ++w) {
    threads.emplace_back([&] {
      std::vector<char> buffer;
      for (std::size_t k = 0; queue.claim(k);) {
        ChunkResult result;  // Irregular, unless the sweep says otherwise
        try {
          result = sweeper.sweep(k, buffer, queue.spareRows());
        } catch (const std::exception&) {
          // Out of memory, say: the chunk is swept again by the writer or left to the
          // day loads, which report what fails.
        }
        queue.put(k, std::move(result));
      }
    });
  }
  DayCommitter committer(core, last, out, queue);
  std::vector<char> buffer;
  for (std::size_t k = 0; k < chunks; ++k) {
    ChunkResult chunk = queue.take(k);
    // The chunk before stopped elsewhere than this chunk's first header (its worker started
    // after a long line whose later piece reads as a header): the chunk is swept again from
    // there.
    if (chunk.firstSeen() != committer.expected())
      chunk = sweeper.sweep(k, buffer, std::move(chunk.rows), committer.expected());
    if (!committer.take(std::move(chunk))) break;
  }
  return committer.resumeAt();
}

}  // namespace koralog
