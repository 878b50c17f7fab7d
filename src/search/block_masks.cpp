// The probe of an upper-case text: a letter's fold bit makes either case give the
// upper-case value's lower-case form; any other byte must be itself.
#include "search/block_masks.h"

namespace koralog {

namespace {

unsigned char foldFor(unsigned char c) { return c >= 'A' && c <= 'Z' ? 0x20 : 0; }

}  // namespace

TextProbe makeTextProbe(const std::string& text, std::size_t longest) {
  TextProbe probe;
  if (text.empty() || text.size() > longest) return probe;
  probe.length = text.size();
  auto first = static_cast<unsigned char>(text.front());
  auto last = static_cast<unsigned char>(text.back());
  probe.firstFold = foldFor(first);
  probe.firstValue = static_cast<unsigned char>(first | probe.firstFold);
  probe.lastFold = foldFor(last);
  probe.lastValue = static_cast<unsigned char>(last | probe.lastFold);
  return probe;
}

}  // namespace koralog
