// The scanning kernels, written once over a 64-byte block type of each instruction set.
// A block type loads the 64 bytes from a pointer and answers, as a 64-bit mask (bit i for
// byte i), which bytes:
//   equal(c)              are c;
//   equalFolded(f, v)     give v when or-ed with f (a letter in either case);
//   inSet(set)            are members of a LetterSet.
// Each kernel file defines its block type in an anonymous namespace, so the kernels made
// from it are its own: nothing built with one set's instructions is shared with other code.
#pragma once

#include <cstddef>
#include <cstdint>

#include "log/simd/scan_masks.h"

namespace koralog::simd {

template <class Block>
void lineMasksOf(const char* p, std::size_t blocks, LineMasks* out) {
  const LetterSet& first = kPhraseLetters.first;
  const LetterSet& second = kPhraseLetters.second;
  for (std::size_t b = 0; b < blocks; ++b, p += 64) {
    const Block bytes(p);
    const Block next(p + 1);
    out[b] =
        LineMasks{bytes.equal('\n'), bytes.equal('\0'), bytes.inSet(first) & next.inSet(second)};
  }
}

template <class Block>
void textMasksOf(const char* p, std::size_t blocks, const TextProbe& probe, BlockMasks* out) {
  const std::size_t lastAt = probe.length > 0 ? probe.length - 1 : 0;
  for (std::size_t b = 0; b < blocks; ++b, p += 64) {
    const Block bytes(p);
    BlockMasks m{bytes.equal('\n'), Block(p + 2).equal('-'), 0};
    if (probe.length > 0) {
      m.texts = bytes.equalFolded(probe.firstFold, probe.firstValue) &
                Block(p + lastAt).equalFolded(probe.lastFold, probe.lastValue);
    }
    out[b] = m;
  }
}

template <class Block>
constexpr ScanKernels kernelsOf() {
  return ScanKernels{lineMasksOf<Block>, textMasksOf<Block>};
}

}  // namespace koralog::simd
