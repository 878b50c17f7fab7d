// The mask functions, in SSE2, AVX2 and AVX-512. Each is a plain function compiled for its own
// instruction set (a target attribute, not a compiler flag for the whole file), so nothing
// shared with other files is ever built with instructions the processor may lack.
#include "search/block_masks.h"

#include <immintrin.h>

namespace koralog {

namespace {

unsigned char foldFor(unsigned char c) { return c >= 'A' && c <= 'Z' ? 0x20 : 0; }

inline std::uint64_t bits16(__m128i matches, int group) {
  return std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(matches))} << (16 * group);
}

void masksSse2(const char* p, std::size_t blocks, const TextProbe& probe, BlockMasks* out) {
  const __m128i newline = _mm_set1_epi8('\n');
  const __m128i dash = _mm_set1_epi8('-');
  const __m128i firstFold = _mm_set1_epi8(static_cast<char>(probe.firstFold));
  const __m128i firstValue = _mm_set1_epi8(static_cast<char>(probe.firstValue));
  const __m128i lastFold = _mm_set1_epi8(static_cast<char>(probe.lastFold));
  const __m128i lastValue = _mm_set1_epi8(static_cast<char>(probe.lastValue));
  const std::size_t lastAt = probe.length > 0 ? probe.length - 1 : 0;
  for (std::size_t b = 0; b < blocks; ++b, p += 64) {
    BlockMasks m{0, 0, 0};
    for (int g = 0; g < 4; ++g) {
      const char* q = p + 16 * g;
      __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
      __m128i later = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 2));
      m.newlines |= bits16(_mm_cmpeq_epi8(bytes, newline), g);
      m.dashes |= bits16(_mm_cmpeq_epi8(later, dash), g);
      if (probe.length == 0) continue;
      __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + lastAt));
      __m128i both = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(bytes, firstFold), firstValue),
                                   _mm_cmpeq_epi8(_mm_or_si128(last, lastFold), lastValue));
      m.texts |= bits16(both, g);
    }
    out[b] = m;
  }
}

__attribute__((target("avx2"))) inline std::uint64_t bits32(__m256i matches, int half) {
  return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(matches))} << (32 * half);
}

__attribute__((target("avx2"))) void masksAvx2(const char* p, std::size_t blocks,
                                               const TextProbe& probe, BlockMasks* out) {
  const __m256i newline = _mm256_set1_epi8('\n');
  const __m256i dash = _mm256_set1_epi8('-');
  const __m256i firstFold = _mm256_set1_epi8(static_cast<char>(probe.firstFold));
  const __m256i firstValue = _mm256_set1_epi8(static_cast<char>(probe.firstValue));
  const __m256i lastFold = _mm256_set1_epi8(static_cast<char>(probe.lastFold));
  const __m256i lastValue = _mm256_set1_epi8(static_cast<char>(probe.lastValue));
  const std::size_t lastAt = probe.length > 0 ? probe.length - 1 : 0;
  for (std::size_t b = 0; b < blocks; ++b, p += 64) {
    BlockMasks m{0, 0, 0};
    for (int h = 0; h < 2; ++h) {
      const char* q = p + 32 * h;
      __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
      __m256i later = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + 2));
      m.newlines |= bits32(_mm256_cmpeq_epi8(bytes, newline), h);
      m.dashes |= bits32(_mm256_cmpeq_epi8(later, dash), h);
      if (probe.length == 0) continue;
      __m256i last = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + lastAt));
      __m256i both =
          _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(bytes, firstFold), firstValue),
                           _mm256_cmpeq_epi8(_mm256_or_si256(last, lastFold), lastValue));
      m.texts |= bits32(both, h);
    }
    out[b] = m;
  }
}

__attribute__((target("avx512bw"))) void masksAvx512(const char* p, std::size_t blocks,
                                                     const TextProbe& probe, BlockMasks* out) {
  const __m512i newline = _mm512_set1_epi8('\n');
  const __m512i dash = _mm512_set1_epi8('-');
  const __m512i firstFold = _mm512_set1_epi8(static_cast<char>(probe.firstFold));
  const __m512i firstValue = _mm512_set1_epi8(static_cast<char>(probe.firstValue));
  const __m512i lastFold = _mm512_set1_epi8(static_cast<char>(probe.lastFold));
  const __m512i lastValue = _mm512_set1_epi8(static_cast<char>(probe.lastValue));
  const std::size_t lastAt = probe.length > 0 ? probe.length - 1 : 0;
  for (std::size_t b = 0; b < blocks; ++b, p += 64) {
    __m512i bytes = _mm512_loadu_si512(p);
    __m512i later = _mm512_loadu_si512(p + 2);
    BlockMasks m{_mm512_cmpeq_epi8_mask(bytes, newline), _mm512_cmpeq_epi8_mask(later, dash), 0};
    if (probe.length > 0) {
      __m512i last = _mm512_loadu_si512(p + lastAt);
      m.texts = _mm512_cmpeq_epi8_mask(_mm512_or_si512(bytes, firstFold), firstValue) &
                _mm512_cmpeq_epi8_mask(_mm512_or_si512(last, lastFold), lastValue);
    }
    out[b] = m;
  }
}

}  // namespace

TextProbe makeTextProbe(const std::string& text, std::size_t longest) {
  TextProbe probe;
  if (text.empty() || text.size() > longest) return probe;
  probe.length = text.size();
  auto first = static_cast<unsigned char>(text.front());
  auto last = static_cast<unsigned char>(text.back());
  probe.firstFold = foldFor(first);
  probe.firstValue = static_cast<unsigned char>(first | probe.firstFold);
  probe.lastFold = foldFor(last);
  probe.lastValue = static_cast<unsigned char>(last | probe.lastFold);
  return probe;
}

MaskFunction bestMaskFunction() {
  if (__builtin_cpu_supports("avx512bw")) return masksAvx512;
  return __builtin_cpu_supports("avx2") ? masksAvx2 : masksSse2;
}

std::vector<MaskFunction> usableMaskFunctions() {
  std::vector<MaskFunction> usable{masksSse2};
  if (__builtin_cpu_supports("avx2")) usable.push_back(masksAvx2);
  if (__builtin_cpu_supports("avx512bw")) usable.push_back(masksAvx512);
  return usable;
}

}  // namespace koralog
