// The vector part of the call sweep: for runs of 64-byte blocks of a log, a 64-bit mask per
// block of the line ends, the NUL bytes and the places where a body phrase may start (a
// phrase's first letter followed by a phrase's second letter). The widest vector
// instructions the processor has are chosen once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace koralog {

struct LineMasks {
  std::uint64_t newlines;  // bit i: p[i] is '\n'
  std::uint64_t nuls;      // bit i: p[i] is NUL
  std::uint64_t phrases;   // bit i: a phrase of kBodyPhrases may start at p[i]
};

// Fills out[0..blocks) for the blocks from p on. Reads up to p + 64 * blocks + 1 bytes.
using LineMaskFunction = void (*)(const char* p, std::size_t blocks, LineMasks* out);

// The mask function for this processor: AVX-512, AVX2 or SSE2, the widest it has.
LineMaskFunction bestLineMaskFunction();
// All the mask functions this processor can run, the SSE2 one first: the tests check that
// they agree.
std::vector<LineMaskFunction> usableLineMaskFunctions();

}  // namespace koralog
