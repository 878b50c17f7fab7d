// Timing keys from their arrival to the screen that shows them. Input that was already
// waiting when a read began came while the program worked, at the latest when the read
// before it ended: that moment counts as its arrival, so each time is never less than the
// key really waited, whatever the program did in between (a look at a followed log, say).
#include "kit/key_clock.h"

#include <algorithm>

namespace kit {

namespace {
// A read that returns sooner than this found its input already waiting.
constexpr long long kAtOnceMillis = 1;
}  // namespace

// Before the first read ends there is no read before: a key typed ahead of the program's
// start counts from the first read's own start.
void KeyClock::readEnded(long long from, long long now, bool gotInput) {
  if (gotInput && !arrival_) {
    arrival_ = now - from < kAtOnceMillis ? lastReadEnd_.value_or(from) : now;
  }
  lastReadEnd_ = now;
}

void KeyClock::shown(long long now) {
  if (!arrival_) return;
  const long long millis = std::max(0LL, now - *arrival_);
  arrival_.reset();
  ++counts_[static_cast<std::size_t>(std::min<long long>(millis, kCounts - 1))];
  ++inputs_;
  longest_ = std::max(longest_, millis);
}

KeyTimes KeyClock::times() const {
  KeyTimes t{.keys = inputs_, .median = 0, .longest = longest_};
  if (inputs_ == 0) return t;
  std::size_t seen = 0;
  for (std::size_t millis = 0; millis < kCounts; ++millis) {
    seen += counts_[millis];
    if (2 * seen >= inputs_) {
      t.median = static_cast<long long>(millis);
      break;
    }
  }
  return t;
}

}  // namespace kit
