// The vector part of the block scan: for runs of 64-byte blocks, a 64-bit mask per block of
// the line ends, of the bytes two before a '-' (a line starting there has '-' in column 2)
// and of the places where a text's first and last byte stand. The widest vector
// instructions the processor has are chosen once; the rest of the scan only reads masks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace koralog {

// The first and last byte of an upper-case text, as the scan compares them: a letter
// matches in either case, any other byte only itself. length 0: no text to find.
struct TextProbe {
  std::size_t length = 0;
  unsigned char firstFold = 0, firstValue = 0;
  unsigned char lastFold = 0, lastValue = 0;
};

// A probe for text; length 0 (no candidates at all) when text is empty or longer than
// `longest`, since such a text is never found.
TextProbe makeTextProbe(const std::string& text, std::size_t longest);

struct BlockMasks {
  std::uint64_t newlines;  // bit i: p[i] is '\n'
  std::uint64_t dashes;    // bit i: p[i + 2] is '-'
  std::uint64_t texts;     // bit i: p[i] and p[i + length - 1] match the probe
};

// Fills out[0..blocks) for the blocks from p on. Reads the bytes [p, p + 64 * blocks +
// max(2, length - 1)): a block's last lane looks 2 bytes on for the dash and length - 1 on for
// the text's last byte.
using MaskFunction = void (*)(const char* p, std::size_t blocks, const TextProbe& probe,
                              BlockMasks* out);

// The mask function for this processor: AVX-512, AVX2 or SSE2, the widest it has.
MaskFunction bestMaskFunction();
// All the mask functions this processor can run, the SSE2 one (every x86-64 processor has
// it) first: the tests check that they agree.
std::vector<MaskFunction> usableMaskFunctions();

}  // namespace koralog
