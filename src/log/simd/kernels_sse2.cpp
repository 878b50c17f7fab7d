// The SSE2 kernels: a block is four 16-byte vectors. SSE2 has no byte shuffle, so a letter
// set is tried member by member (the phrase letters are few).
#include "log/simd/kernels.h"

#if KORALOG_SIMD_X86
#include <emmintrin.h>

#include "log/simd/generic_kernels.h"

namespace koralog::simd {

namespace {

// Loads the 64 bytes as four unaligned 16-byte vectors; in every mask the methods return, vector j
// gives bits 16j to 16j+15, so bit i stands for byte p[i].
class Sse2Block {
 public:
  explicit Sse2Block(const char* p) {
    for (int i = 0; i < 4; ++i)
      v_[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
  }

  std::uint64_t equal(unsigned char c) const {
    const __m128i k = _mm_set1_epi8(static_cast<char>(c));
    return bits(_mm_cmpeq_epi8(v_[0], k), _mm_cmpeq_epi8(v_[1], k), _mm_cmpeq_epi8(v_[2], k),
                _mm_cmpeq_epi8(v_[3], k));
  }

  // Each byte is ORed with fold before the compare: with fold 0x20 and value 'a', 'A' (0x41 | 0x20
  // = 0x61) matches as well as 'a'.
  std::uint64_t equalFolded(unsigned char fold, unsigned char value) const {
    const __m128i f = _mm_set1_epi8(static_cast<char>(fold));
    const __m128i k = _mm_set1_epi8(static_cast<char>(value));
    return bits(
        _mm_cmpeq_epi8(_mm_or_si128(v_[0], f), k), _mm_cmpeq_epi8(_mm_or_si128(v_[1], f), k),
        _mm_cmpeq_epi8(_mm_or_si128(v_[2], f), k), _mm_cmpeq_epi8(_mm_or_si128(v_[3], f), k));
  }

  std::uint64_t inSet(const LetterSet& set) const {
    __m128i any[4] = {_mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128(),
                      _mm_setzero_si128()};
    // Ors together one compare per listed member, so the work grows with set.count; a count of 0
    // leaves every bit clear.
    for (std::size_t m = 0; m < set.count; ++m) {
      const __m128i k = _mm_set1_epi8(static_cast<char>(set.members[m]));
      for (int i = 0; i < 4; ++i) any[i] = _mm_or_si128(any[i], _mm_cmpeq_epi8(v_[i], k));
    }
    return bits(any[0], any[1], any[2], any[3]);
  }

 private:
  // Every compare byte is 0xff or 0, so movemask's top bit of each byte marks a match; the shifts
  // 16, 32 and 48 put the four 16-bit masks in block order.
  static std::uint64_t bits(__m128i a, __m128i b, __m128i c, __m128i d) {
    auto mask = [](__m128i x) {
      return std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(x)) & 0xffffu};
    };
    return mask(a) | mask(b) << 16 | mask(c) << 32 | mask(d) << 48;
  }

  __m128i v_[4];
};

}  // namespace

ScanKernels sse2Kernels() { return kernelsOf<Sse2Block>(); }

}  // namespace koralog::simd

#endif
