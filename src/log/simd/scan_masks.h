// What the scanning kernels compute, as plain types shared by the kernel of every
// instruction set. The kernel files are compiled with their own instruction-set flags, so
// this header holds data only: no function of it can be emitted with instructions the
// processor may lack.
#pragma once

#include <cstddef>
#include <cstdint>

namespace koralog {

// The call sweep's masks of one 64-byte block.
struct LineMasks {
  std::uint64_t newlines;  // bit i: p[i] is '\n'
  std::uint64_t nuls;      // bit i: p[i] is NUL
  std::uint64_t phrases;   // bit i: a phrase of kBodyPhrases may start at p[i]
};

// The first and last byte of an upper-case text, as the search compares them: a letter
// matches in either case, any other byte only itself. length 0: no text to find.
struct TextProbe {
  std::size_t length = 0;
  unsigned char firstFold = 0, firstValue = 0;
  unsigned char lastFold = 0, lastValue = 0;
};

// The block scan's masks of one 64-byte block.
struct BlockMasks {
  std::uint64_t newlines;  // bit i: p[i] is '\n'
  std::uint64_t dashes;    // bit i: p[i + 2] is '-'
  std::uint64_t texts;     // bit i: p[i] and p[i + length - 1] match the probe
};

// A set of ASCII bytes, looked up one nibble at a time: low[n] has bit h set when the byte
// h * 16 + n is in the set, high[h] is 1 << h (0 from 8 on), and a byte is in the set when
// its two entries share a bit. The 16 entries are repeated four times, so that a vector of
// any width loads them in every 128-bit lane (byte shuffles look up within a lane). The
// members are listed too, for instruction sets without a byte shuffle.
struct LetterSet {
  unsigned char low[64];
  unsigned char high[64];
  unsigned char members[32];
  std::size_t count;
};

// The first and second letters of the body phrases, which the call sweep looks for.
struct PhraseLetters {
  LetterSet first;
  LetterSet second;
};
extern const PhraseLetters kPhraseLetters;

// Fills out[0..blocks) for the blocks from p on. Reads up to p + 64 * blocks + 1 bytes.
using LineMaskFunction = void (*)(const char* p, std::size_t blocks, LineMasks* out);

// Fills out[0..blocks) for the blocks from p on. Reads the bytes [p, p + 64 * blocks +
// max(2, length - 1)): a block's last byte looks 2 bytes on for the dash and length - 1 on
// for the text's last byte.
using MaskFunction = void (*)(const char* p, std::size_t blocks, const TextProbe& probe,
                              BlockMasks* out);

// The kernels of one instruction set.
struct ScanKernels {
  LineMaskFunction lineMasks;
  MaskFunction textMasks;
};

}  // namespace koralog
