// Chunks swept by worker threads, taken in order by the calling thread, which holds each
// day's runs back until the next day shows that they are what the day loads would read.
#include "log/day_sweep.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>

namespace koralog {

bool DayRunTracker::header(const ParseState& parse, FileOffset headerOffset) {
  // Calls come a day at a time: the date is compared as text before it is read.
  if (!runs_.empty() && std::memcmp(parse.callDate, runDate_, sizeof runDate_) == 0) return false;
  std::memcpy(runDate_, parse.callDate, sizeof runDate_);
  DateKey key = dateKey(parse.callDate);
  if (!runs_.empty() && runs_.back().key == key) return false;
  runs_.push_back(DayRun{key, headerOffset, 0});
  return true;
}

namespace {

// Read past a chunk's end for its last call and the lines up to the next header: first a
// little, then more; a call that runs on longer than the most leaves its day to the day
// loads.
constexpr std::size_t kFirstOverrun = 2 * 1024;
constexpr std::size_t kMostOverrun = 512 * 1024;
// The mask functions read this far past the bytes.
constexpr std::size_t kPadding = 64;
// Slots the day load leaves unused at the end of the table before it cuts a day, and a
// margin: a day this close to the table's end is left to the day load, which cuts it.
constexpr std::size_t kSlotMargin = 16;

class ChunkSweeper {
 public:
  ChunkSweeper(const LogCore& core, const DaySweepClient& client, FileOffset start,
               FileOffset fileSize, std::size_t chunkBytes)
      : core_(core), client_(client), start_(start), fileSize_(fileSize), chunkBytes_(chunkBytes) {}

  // Counted in file offsets: the span may pass 4 GiB where std::size_t has 32 bits.
  std::size_t chunkCount() const {
    FileOffset span = fileSize_ - start_;
    auto bytes = static_cast<FileOffset>(chunkBytes_);
    return static_cast<std::size_t>(std::max<FileOffset>(1, (span + bytes - 1) / bytes));
  }

  // Sweeps chunk k into chunk: the calls whose headers start in [from, to) of the log, from
  // the first line that starts in it, or from lineAt, a line start known to be outside any
  // call (the end of the last call before the chunk may lie inside it, past headers that
  // are none). buffer: for the bytes, whose capacity is kept.
  void sweep(std::size_t k, std::vector<char>& buffer, SweptChunk& chunk,
             FileOffset lineAt = -1) const {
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
      bool ranOut = !sweepBytes(readFrom, readTo, known, to, buffer, chunk);
      if (!ranOut || readTo == fileSize_ || overrun >= kMostOverrun) return;
    }
  }

 private:
  // Sweeps the bytes [readFrom, readTo) for the calls that start before `to`; false when
  // they ran out before the sweep could end, short of the file's end.
  bool sweepBytes(FileOffset readFrom, FileOffset readTo, bool known, FileOffset to,
                  std::vector<char>& buffer, SweptChunk& chunk) const {
    chunk.clear();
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
    SweepSettings settings{core_.log.showLocalCalls, &core_.flags, {}};
    FileOffset stopAt = to == fileSize_ ? std::numeric_limits<FileOffset>::max() : to;
    SweepBytes bytes{buffer.data() + lineStart, got - lineStart,
                     readFrom + static_cast<FileOffset>(lineStart), endsFile, stopAt};
    chunk.sweep = client_.sweep(bytes, settings, chunk);
    return chunk.sweep.end != SweepEnd::Irregular || endsFile;
  }

  const LogCore& core_;
  const DaySweepClient& client_;
  FileOffset start_;
  FileOffset fileSize_;
  std::size_t chunkBytes_;
};

using ChunkPointer = std::unique_ptr<SweptChunk>;

// The chunks, handed from the workers to the calling thread in chunk order; a worker runs
// at most `window` chunks ahead of it, which bounds the memory held.
class ChunkQueue {
 public:
  ChunkQueue(std::size_t chunks, std::size_t window)
      : chunks_(chunks), window_(window), results_(window), ready_(window, false) {}

  // The next chunk to sweep; false when there is none or the sweep has stopped.
  bool claim(std::size_t& k) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopped_ || next_ >= chunks_ || next_ < taken_ + window_; });
    if (stopped_ || next_ >= chunks_) return false;
    k = next_++;
    return true;
  }

  void put(std::size_t k, ChunkPointer chunk) {
    std::lock_guard lock(mutex_);
    results_[k % window_] = std::move(chunk);
    ready_[k % window_] = true;
    changed_.notify_all();
  }

  // Chunk k, in order: k is taken_. Null when its worker could not make one.
  ChunkPointer take(std::size_t k) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return ready_[k % window_]; });
    ready_[k % window_] = false;
    taken_ = k + 1;
    changed_.notify_all();
    return std::move(results_[k % window_]);
  }

  // A chunk the calling thread is done with, or null.
  ChunkPointer spare() {
    std::lock_guard lock(mutex_);
    if (spare_.empty()) return nullptr;
    ChunkPointer chunk = std::move(spare_.back());
    spare_.pop_back();
    return chunk;
  }

  void recycle(ChunkPointer chunk) {
    std::lock_guard lock(mutex_);
    spare_.push_back(std::move(chunk));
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
  std::vector<ChunkPointer> results_;
  std::vector<bool> ready_;
  std::vector<ChunkPointer> spare_;
  std::size_t next_ = 0;   // the next chunk to claim
  std::size_t taken_ = 0;  // chunks the calling thread has taken
  bool stopped_ = false;
};

// Takes the chunks' day runs in order and hands each day to the client once the next day
// has shown that the day loads would read it the same; says where they must go on. The held
// day's runs stay in their chunks until they are handed over.
class DayCommitter {
 public:
  DayCommitter(const LogCore& core, DateKey last, DaySweepClient& client, ChunkQueue& queue)
      : start_(core.log.dayStartOffset),
        last_(last),
        lastLogDate_(dateKey(core.log.lastLogDate)),
        mostShown_(core.table.lastSlot > kSlotMargin ? core.table.lastSlot - kSlotMargin : 0),
        client_(client),
        queue_(queue) {}

  // Where the next chunk's first header must be: the header the last chunk stopped on.
  FileOffset expected() const { return expected_; }
  // The date of the day held back, or 0.
  DateKey reading() const { return holding_ ? held_.key : DateKey{}; }

  // False once the rest is the day loads'.
  bool take(ChunkPointer taken) {
    if (taken->firstSeen() != expected_) return false;
    kept_.push_back(std::move(taken));
    const SweptChunk& chunk = *kept_.back();
    for (std::size_t i = 0; i < chunk.runs.size(); ++i) {
      const DayRun& run = chunk.runs[i];
      if (!holding_ || run.key != held_.key) {
        if (!startsDay(run)) return false;
        if (holding_) handOver();
        holding_ = true;
        held_ = run;
        held_.shown = 0;
      }
      held_.shown += run.shown;
      heldRuns_.push_back({&chunk, i});
      if (held_.shown > mostShown_) return false;
    }
    if (chunk.sweep.end != SweepEnd::NextHeader) return false;
    expected_ = chunk.sweep.next;
    return true;
  }

  // Where the day loads go on: the day held back, or the start.
  FileOffset resumeAt() const { return holding_ ? held_.firstHeader : start_; }

 private:
  // True when the day navigation would go on from the held day to the day run starts, and
  // read it: a valid later date, not past the range, the held day not the log's last date.
  bool startsDay(const DayRun& run) const {
    if (!holding_) return run.firstHeader == start_ && run.key.value != 0 && run.key <= last_;
    return held_.key < run.key && held_.key < lastLogDate_ && run.key <= last_;
  }

  // Hands the held day over; the chunks before the last one hold nothing more of use.
  void handOver() {
    for (const auto& [chunk, run] : heldRuns_) client_.take(*chunk, run);
    heldRuns_.clear();
    while (kept_.size() > 1) {
      queue_.recycle(std::move(kept_.front()));
      kept_.pop_front();
    }
  }

  FileOffset start_;
  FileOffset expected_ = start_;
  DateKey last_;
  DateKey lastLogDate_;
  std::size_t mostShown_;
  DaySweepClient& client_;
  ChunkQueue& queue_;
  bool holding_ = false;  // a day is held back
  DayRun held_;
  std::deque<ChunkPointer> kept_;  // the chunks that hold the held day's runs
  std::vector<std::pair<const SweptChunk*, std::size_t>> heldRuns_;  // its runs, in them
};

}  // namespace

DaySweepEnd sweepDays(const LogCore& core, DateKey last, const SweepTuning& tuning,
                      DaySweepClient& client) {
  FileOffset start = core.log.dayStartOffset;
  if (!tuning.enabled || !core.log.logFile) return {start};
  FileOffset fileSize = core.log.logFile->size();
  if (fileSize <= start) return {start};
  ChunkSweeper sweeper(core, client, start, fileSize, std::max<std::size_t>(tuning.chunkBytes, 64));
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
        ChunkPointer chunk;  // none: the calling thread sweeps the chunk again
        try {
          chunk = queue.spare();
          if (!chunk) chunk = client.newChunk();
          sweeper.sweep(k, buffer, *chunk);
        } catch (const std::exception&) {
          // Out of memory, say: the chunk is swept again by the calling thread or left to
          // the day loads, which report what fails.
          chunk.reset();
        }
        queue.put(k, std::move(chunk));
      }
    });
  }
  DayCommitter committer(core, last, client, queue);
  std::vector<char> buffer;
  for (std::size_t k = 0; k < chunks; ++k) {
    ChunkPointer chunk = queue.take(k);
    // The chunk before stopped elsewhere than this chunk's first header (its worker started
    // after a long line whose later piece reads as a header): the chunk is swept again from
    // there.
    if (!chunk || chunk->firstSeen() != committer.expected()) {
      if (!chunk) chunk = client.newChunk();
      sweeper.sweep(k, buffer, *chunk, committer.expected());
    }
    if (!committer.take(std::move(chunk))) break;
    if (!client.goOn(committer.reading())) return {committer.resumeAt(), true};
  }
  return {committer.resumeAt(), false};
}

}  // namespace koralog
