// The AVX2 kernels: a block is two 32-byte vectors, a letter set one byte shuffle per
// nibble. This file alone is compiled for AVX2 (CMake gives it -mavx2).
#include "log/simd/kernels.h"

#if KORALOG_SIMD_X86
#include <immintrin.h>

#include "log/simd/generic_kernels.h"

namespace koralog::simd {

namespace {

class Avx2Block {
 public:
  explicit Avx2Block(const char* p)
      : low_(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))),
        high_(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32))) {}

  std::uint64_t equal(unsigned char c) const {
    const __m256i k = _mm256_set1_epi8(static_cast<char>(c));
    return bits(_mm256_cmpeq_epi8(low_, k), _mm256_cmpeq_epi8(high_, k));
  }

  std::uint64_t equalFolded(unsigned char fold, unsigned char value) const {
    const __m256i f = _mm256_set1_epi8(static_cast<char>(fold));
    const __m256i k = _mm256_set1_epi8(static_cast<char>(value));
    return bits(_mm256_cmpeq_epi8(_mm256_or_si256(low_, f), k),
                _mm256_cmpeq_epi8(_mm256_or_si256(high_, f), k));
  }

  std::uint64_t inSet(const LetterSet& set) const {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(set.low));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(set.high));
    const __m256i zero = _mm256_setzero_si256();
    // 0xff where the byte is not in the set
    return ~bits(_mm256_cmpeq_epi8(lookUp(low_, low, high), zero),
                 _mm256_cmpeq_epi8(lookUp(high_, low, high), zero));
  }

 private:
  static __m256i lookUp(__m256i bytes, __m256i low, __m256i high) {
    const __m256i nibble = _mm256_set1_epi8(15);
    __m256i lows = _mm256_shuffle_epi8(low, _mm256_and_si256(bytes, nibble));
    __m256i highs =
        _mm256_shuffle_epi8(high, _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble));
    return _mm256_and_si256(lows, highs);
  }

  static std::uint64_t bits(__m256i a, __m256i b) {
    return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(a))} |
           std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(b))} << 32;
  }

  __m256i low_, high_;
};

}  // namespace

ScanKernels avx2Kernels() { return kernelsOf<Avx2Block>(); }

}  // namespace koralog::simd

#endif
