// The AVX-512 kernels: a block is one 64-byte vector, and every compare gives its 64-bit
// mask at once. This file alone is compiled for AVX-512 BW (CMake gives it -mavx512bw).
#include "log/simd/kernels.h"

#if KORALOG_SIMD_X86
#include <immintrin.h>

#include "log/simd/generic_kernels.h"

namespace koralog::simd {

namespace {

class Avx512Block {
 public:
  explicit Avx512Block(const char* p) : v_(_mm512_loadu_si512(p)) {}

  std::uint64_t equal(unsigned char c) const {
    return _mm512_cmpeq_epi8_mask(v_, _mm512_set1_epi8(static_cast<char>(c)));
  }

  std::uint64_t equalFolded(unsigned char fold, unsigned char value) const {
    return _mm512_cmpeq_epi8_mask(_mm512_or_si512(v_, _mm512_set1_epi8(static_cast<char>(fold))),
                                  _mm512_set1_epi8(static_cast<char>(value)));
  }

  std::uint64_t inSet(const LetterSet& set) const {
    const __m512i nibble = _mm512_set1_epi8(15);
    __m512i lows = _mm512_shuffle_epi8(_mm512_loadu_si512(set.low), _mm512_and_si512(v_, nibble));
    __m512i highs = _mm512_shuffle_epi8(_mm512_loadu_si512(set.high),
                                        _mm512_and_si512(_mm512_srli_epi16(v_, 4), nibble));
    return _mm512_test_epi8_mask(lows, highs);
  }

 private:
  __m512i v_;
};

}  // namespace

ScanKernels avx512Kernels() { return kernelsOf<Avx512Block>(); }

}  // namespace koralog::simd

#endif
