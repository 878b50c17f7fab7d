// The vector mask functions agree with each other and with a byte-by-byte reading of the
// same bytes, for texts of one byte up to the longest piece, letters in either case.
#include "search/block_masks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace koralog {
namespace {

bool matches(unsigned char byte, unsigned char fold, unsigned char value) {
  return static_cast<unsigned char>(byte | fold) == value;
}

// The masks read one byte at a time.
std::vector<BlockMasks> plainMasks(const std::string& bytes, std::size_t blocks,
                                   const TextProbe& probe) {
  std::vector<BlockMasks> out(blocks, BlockMasks{0, 0, 0});
  for (std::size_t i = 0; i < 64 * blocks; ++i) {
    std::uint64_t bit = std::uint64_t{1} << (i % 64);
    BlockMasks& m = out[i / 64];
    auto at = [&bytes](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    if (at(i) == '\n') m.newlines |= bit;
    if (at(i + 2) == '-') m.dashes |= bit;
    if (probe.length > 0 && matches(at(i), probe.firstFold, probe.firstValue) &&
        matches(at(i + probe.length - 1), probe.lastFold, probe.lastValue))
      m.texts |= bit;
  }
  return out;
}

TEST(BlockMasksTest, EveryInstructionSetGivesTheSameMasks) {
  std::mt19937 rng(3);
  const char alphabet[] = "aAzZ-\n\r(\x80\xff 0@`[{";
  std::string bytes(64 * 20 + 256, '\0');
  for (char& c : bytes) c = alphabet[rng() % (sizeof alphabet - 1)];
  for (const std::string& text :
       std::vector<std::string>{"A", "Z-", "-A", "[", "AZ(A", std::string(120, 'A'), "@`"}) {
    TextProbe probe = makeTextProbe(text, 120);
    std::vector<BlockMasks> want = plainMasks(bytes, 20, probe);
    for (MaskFunction masks : usableMaskFunctions()) {
      std::vector<BlockMasks> got(20);
      masks(bytes.data(), 20, probe, got.data());
      for (std::size_t b = 0; b < 20; ++b) {
        EXPECT_EQ(got[b].newlines, want[b].newlines) << text << " block " << b;
        EXPECT_EQ(got[b].dashes, want[b].dashes) << text << " block " << b;
        EXPECT_EQ(got[b].texts, want[b].texts) << text << " block " << b;
      }
    }
  }
  EXPECT_EQ(makeTextProbe(std::string(121, 'A'), 120).length, 0u) << "never found";
}

}  // namespace
}  // namespace koralog
