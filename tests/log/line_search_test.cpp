// The line-end searches: the portable one and, where the machine has it, the SSE2 one give
// the same answer for every length and every place of the first line end, whatever lies in
// the slack behind the bytes searched.
#include "log/line_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace koralog {
namespace {

using Search = const char* (*)(const char*, std::size_t);

std::vector<std::pair<const char*, Search>> searches() {
  std::vector<std::pair<const char*, Search>> all{{"portable", findNewlinePortable}};
#if defined(__SSE2__)
  all.emplace_back("sse2", findNewlineSse2);
#endif
  return all;
}

TEST(LineSearchTest, FirstLineEndWithinTheBytesSearched) {
  // Lengths across the 16-byte groups; a line end at each place, or none, and always one in
  // the slack, which must never be found.
  for (auto [name, search] : searches()) {
    for (std::size_t n = 0; n <= 40; ++n) {
      for (std::size_t at = 0; at <= n; ++at) {
        std::string bytes(n + kLineSearchSlack, 'x');
        bytes[n] = '\n';
        if (at < n) bytes[at] = '\n';
        if (at + 3 < n) bytes[at + 3] = '\n';  // a later one is not the first
        const char* found = search(bytes.data(), n);
        const char* want = at < n ? bytes.data() + at : nullptr;
        ASSERT_EQ(found, want) << name << " n=" << n << " at=" << at;
      }
    }
  }
  EXPECT_EQ(searches().size(), kHasSse2LineSearch ? 2u : 1u);
}

}  // namespace
}  // namespace koralog
