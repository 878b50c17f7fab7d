// Texts numbered as they come: the same text gets the same number from every thread, so that
// the report counts callers, files and speeds in arrays by number rather than in maps by
// text, and the threads that sweep a log's chunks can number what they find.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace koralog {

// The numbers of every text met so far. Safe to use from several threads at once.
class TextNumbers {
 public:
  TextNumbers() = default;
  TextNumbers(const TextNumbers&) = delete;
  TextNumbers& operator=(const TextNumbers&) = delete;

  // The text's number, a new one (the count of texts so far) for a text not met before.
  std::uint32_t numberOf(std::string_view text);
  // The text of a number given out.
  std::string textOf(std::uint32_t number) const;

 private:
  mutable std::mutex mutex_;
  std::deque<std::string> texts_;  // by number; a deque keeps each text where it is
  std::unordered_map<std::string_view, std::uint32_t> numbers_;
};

// One thread's memory of the numbers it has asked for: the shared table is locked only for
// a text this thread has not met yet. A table of its own, open addressing over texts of up
// to 32 bytes held in four words, compared and hashed a word at a time: the sweep asks for
// a caller's name, a speed or a file name several times a call, and the standard map's hash
// and buckets cost more than the rest of the call's counting. A longer text goes to the
// shared table each time.
class TextNumberCache {
 public:
  explicit TextNumberCache(TextNumbers& shared) : shared_(shared), slots_(64) {}

  std::uint32_t numberOf(std::string_view text) {
    if (text.size() > sizeof(Key::words)) return shared_.numberOf(text);
    Key key{};
    if (!text.empty()) std::memcpy(key.words, text.data(), text.size());
    key.length = text.size();
    std::uint64_t hash = hashOf(key);
    for (std::size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[i];
      if (!slot.used) return add(text, key, hash);
      if (slot.key == key) return slot.number;
    }
  }

 private:
  struct Key {
    std::uint64_t words[4];  // the text, then zeros
    std::uint64_t length;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct Slot {
    Key key{};
    std::uint32_t number = 0;
    bool used = false;
  };

  // Only the words the text reaches into: the rest are zeros.
  static std::uint64_t hashOf(const Key& key) {
    constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15u;
    std::uint64_t hash = key.length;
    for (std::size_t i = 0; i * 8 < key.length; ++i) {
      hash = (hash ^ key.words[i]) * kOdd;
      hash ^= hash >> 29;
    }
    return hash;
  }
  std::uint32_t add(std::string_view text, const Key& key, std::uint64_t hash);

  TextNumbers& shared_;
  std::vector<Slot> slots_;  // a power of two, at most half of them used
  std::size_t used_ = 0;
};

}  // namespace koralog
