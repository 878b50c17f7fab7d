// The block scan's kernels of every instruction set this machine runs agree with a
// byte-by-byte reading of the same bytes, for texts of one byte up to the longest piece,
// letters in either case.
#include "search/block_masks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "log/simd/instruction_set.h"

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

void expectEveryKernelReads(const std::string& bytes, std::size_t blocks, const std::string& text,
                            const std::string& where = "") {
  TextProbe probe = makeTextProbe(text, 120);
  std::vector<BlockMasks> want = plainMasks(bytes, blocks, probe);
  for (InstructionSet set : usableInstructionSets()) {
    std::vector<BlockMasks> got(blocks);
    kernelsFor(set).textMasks(bytes.data(), blocks, probe, got.data());
    for (std::size_t b = 0; b < blocks; ++b) {
      EXPECT_EQ(got[b].newlines, want[b].newlines)
          << instructionSetName(set) << ' ' << text << where << " block " << b;
      EXPECT_EQ(got[b].dashes, want[b].dashes)
          << instructionSetName(set) << ' ' << text << where << " block " << b;
      EXPECT_EQ(got[b].texts, want[b].texts)
          << instructionSetName(set) << ' ' << text << where << " block " << b;
    }
  }
}

TEST(BlockMasksTest, EveryInstructionSetGivesTheSameMasks) {
  std::mt19937 rng(3);
  const char alphabet[] = "aAzZ-\n\r(\x80\xff 0@`[{";
  std::string bytes(64 * 20 + 256, '\0');
  for (char& c : bytes) c = alphabet[rng() % (sizeof alphabet - 1)];
  for (const std::string& text :
       std::vector<std::string>{"A", "Z-", "-A", "[", "AZ(A", std::string(120, 'A'), "@`"})
    expectEveryKernelReads(bytes, 20, text);
  EXPECT_EQ(makeTextProbe(std::string(121, 'A'), 120).length, 0u) << "never found";
}

// A dash two bytes into the next block, a line end at a block's last and first byte, and a
// text whose last byte is in the next block.
TEST(BlockMasksTest, EveryInstructionSetReadsBlockEdges) {
  struct Case {
    std::size_t at;
    std::string bytes;
  };
  const Case cases[] = {{64, "-"},    {65, "-"},        {63, "\n\n"},
                        {62, "\r\n"}, {60, "ABCDEFGH"}, {127, "aXyZh"}};
  for (const Case& c : cases) {
    std::string bytes(3 * 64 + 256, 'x');
    bytes.replace(c.at, c.bytes.size(), c.bytes);
    for (const std::string& text :
         {std::string("ABCDEFGH"), std::string("AXYZH"), std::string("X")})
      expectEveryKernelReads(bytes, 3, text, " at " + std::to_string(c.at));
  }
}

}  // namespace
}  // namespace koralog
