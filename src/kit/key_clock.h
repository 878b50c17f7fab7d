// The times behind Kit::keyTimes: when the keys not yet shown came, and a count of the
// times taken per millisecond up to a second (the last count holds every longer time), so a
// session of any length keeps the same few KiB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "kit/kit.h"

namespace kit {

class KeyClock {
 public:
  // A read of input that began at `from` ended at `now`, with an event or without one.
  void readEnded(long long from, long long now, bool gotInput);
  // The screen was presented at `now`: the input read since the last screen is shown.
  void shown(long long now);
  KeyTimes times() const;

 private:
  static constexpr std::size_t kCounts = 1001;
  std::optional<long long> lastReadEnd_;
  std::optional<long long> arrival_;  // of the first input not yet shown
  std::vector<std::uint32_t> counts_ = std::vector<std::uint32_t>(kCounts);
  std::size_t inputs_ = 0;
  long long longest_ = 0;
};

}  // namespace kit
