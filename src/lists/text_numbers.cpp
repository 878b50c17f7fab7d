// The shared table of numbered texts.
#include "lists/text_numbers.h"

namespace koralog {

// Looks the text up under the lock. A new text is first copied into texts_, and the map is keyed
// by a view of that stored copy, which stays valid because the deque never moves it. Its number is
// its index, so the third distinct text gets 2.
std::uint32_t TextNumbers::numberOf(std::string_view text) {
  std::lock_guard lock(mutex_);
  auto found = numbers_.find(text);
  if (found == numbers_.end()) {
    const std::string& stored = texts_.emplace_back(text);
    found = numbers_.emplace(stored, static_cast<std::uint32_t>(texts_.size() - 1)).first;
  }
  return found->second;
}

std::string TextNumbers::textOf(std::uint32_t number) const {
  std::lock_guard lock(mutex_);
  return texts_.at(number);
}

std::uint32_t TextNumberCache::add(std::string_view text, const Key& key, std::uint64_t hash) {
  std::uint32_t number = shared_.numberOf(text);
  // Doubles the table before it would pass half full. With 64 slots, the 33rd key triggers this,
  // and every used slot is re-probed into the 128 before the new key goes in.
  if (2 * (used_ + 1) > slots_.size()) {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (!slot.used) continue;
      std::size_t i = hashOf(slot.key) & (slots_.size() - 1);
      while (slots_[i].used) i = (i + 1) & (slots_.size() - 1);
      slots_[i] = slot;
    }
  }
  std::size_t i = hash & (slots_.size() - 1);
  while (slots_[i].used) i = (i + 1) & (slots_.size() - 1);
  slots_[i] = {key, number, true};
  ++used_;
  return number;
}

}  // namespace koralog
