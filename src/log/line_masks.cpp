// The line mask functions, in SSE2, AVX2 and AVX-512, each compiled for its own instruction
// set (a target attribute), so nothing shared is built with instructions the processor may
// lack. A byte's membership of a phrase letter set is one table lookup per nibble: the low
// nibble's entry has bit h set when the byte h * 16 + low is in the set (h < 8, ASCII), the
// high nibble's entry is the bit 1 << h, and the byte is in the set when the two share a bit.
#include "log/line_masks.h"

#include <immintrin.h>

#include <array>

#include "log/call_body.h"

namespace koralog {

namespace {

struct LetterSet {
  std::array<unsigned char, 16> low{};
  std::array<unsigned char, 32> members{};  // the set's bytes, for SSE2's compares
  std::size_t count = 0;
};

constexpr LetterSet letterSet(std::size_t letter) {
  LetterSet set{};
  for (const BodyPhrase& phrase : kBodyPhrases) {
    auto c = static_cast<unsigned char>(phrase.text[letter]);
    if ((set.low[c & 15] & (1u << (c >> 4))) != 0) continue;
    set.low[c & 15] = static_cast<unsigned char>(set.low[c & 15] | (1u << (c >> 4)));
    set.members[set.count++] = c;
  }
  return set;
}

constexpr LetterSet kFirstLetters = letterSet(0);
constexpr LetterSet kSecondLetters = letterSet(1);
// Every phrase letter is ASCII, so the high nibble's bit fits a byte.
static_assert([] {
  for (const BodyPhrase& phrase : kBodyPhrases)
    if (static_cast<unsigned char>(phrase.text[0]) >= 128 ||
        static_cast<unsigned char>(phrase.text[1]) >= 128)
      return false;
  return true;
}());

constexpr std::array<unsigned char, 16> kHighBits = {1, 2, 4, 8, 16, 32, 64, 128};

// The byte shuffles look up within each 128-bit lane: the vector functions load their
// tables repeated in every lane of the widest vector, made once here.
using LaneTable = std::array<unsigned char, 64>;
constexpr LaneTable inEveryLane(const std::array<unsigned char, 16>& table) {
  LaneTable lanes{};
  for (std::size_t i = 0; i < lanes.size(); ++i) lanes[i] = table[i % 16];
  return lanes;
}
constexpr LaneTable kFirstLowLanes = inEveryLane(kFirstLetters.low);
constexpr LaneTable kSecondLowLanes = inEveryLane(kSecondLetters.low);
constexpr LaneTable kHighBitLanes = inEveryLane(kHighBits);

inline std::uint64_t bits16(__m128i matches, int group) {
  return std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(matches))} << (16 * group);
}

__m128i inSetSse2(__m128i bytes, const LetterSet& set) {
  __m128i any = _mm_setzero_si128();
  for (std::size_t i = 0; i < set.count; ++i)
    any =
        _mm_or_si128(any, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(set.members[i]))));
  return any;
}

void lineMasksSse2(const char* p, std::size_t blocks, LineMasks* out) {
  const __m128i newline = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  for (std::size_t b = 0; b < blocks; ++b, p += 64) {
    LineMasks m{0, 0, 0};
    for (int g = 0; g < 4; ++g) {
      const char* q = p + 16 * g;
      __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
      __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 1));
      m.newlines |= bits16(_mm_cmpeq_epi8(bytes, newline), g);
      m.nuls |= bits16(_mm_cmpeq_epi8(bytes, zero), g);
      m.phrases |= bits16(
          _mm_and_si128(inSetSse2(bytes, kFirstLetters), inSetSse2(next, kSecondLetters)), g);
    }
    out[b] = m;
  }
}

__attribute__((target("avx2"))) inline __m256i table256(const LaneTable& lanes) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes.data()));
}

__attribute__((target("avx2"))) inline __m256i inSetAvx2(__m256i bytes, __m256i low, __m256i high) {
  const __m256i nibble = _mm256_set1_epi8(15);
  __m256i lows = _mm256_shuffle_epi8(low, _mm256_and_si256(bytes, nibble));
  __m256i highs = _mm256_shuffle_epi8(high, _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble));
  return _mm256_and_si256(lows, highs);  // nonzero where the byte is in the set
}

__attribute__((target("avx2"))) inline std::uint64_t bits32(int mask, int half) {
  return std::uint64_t{static_cast<std::uint32_t>(mask)} << (32 * half);
}

__attribute__((target("avx2"))) void lineMasksAvx2(const char* p, std::size_t blocks,
                                                   LineMasks* out) {
  const __m256i newline = _mm256_set1_epi8('\n');
  const __m256i zero = _mm256_setzero_si256();
  const __m256i firstLow = table256(kFirstLowLanes);
  const __m256i secondLow = table256(kSecondLowLanes);
  const __m256i high = table256(kHighBitLanes);
  for (std::size_t b = 0; b < blocks; ++b, p += 64) {
    LineMasks m{0, 0, 0};
    for (int h = 0; h < 2; ++h) {
      const char* q = p + 32 * h;
      __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
      __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + 1));
      m.newlines |= bits32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, newline)), h);
      m.nuls |= bits32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, zero)), h);
      // 0xff where the byte is no first letter or the next no second letter
      __m256i neither = _mm256_or_si256(_mm256_cmpeq_epi8(inSetAvx2(bytes, firstLow, high), zero),
                                        _mm256_cmpeq_epi8(inSetAvx2(next, secondLow, high), zero));
      m.phrases |= bits32(~_mm256_movemask_epi8(neither), h);
    }
    out[b] = m;
  }
}

__attribute__((target("avx512bw"))) inline __mmask64 inSetAvx512(__m512i bytes, __m512i low,
                                                                 __m512i high) {
  const __m512i nibble = _mm512_set1_epi8(15);
  __m512i lows = _mm512_shuffle_epi8(low, _mm512_and_si512(bytes, nibble));
  __m512i highs = _mm512_shuffle_epi8(high, _mm512_and_si512(_mm512_srli_epi16(bytes, 4), nibble));
  return _mm512_test_epi8_mask(lows, highs);
}

__attribute__((target("avx512bw"))) void lineMasksAvx512(const char* p, std::size_t blocks,
                                                         LineMasks* out) {
  const __m512i newline = _mm512_set1_epi8('\n');
  const __m512i zero = _mm512_setzero_si512();
  const __m512i firstLow = _mm512_loadu_si512(kFirstLowLanes.data());
  const __m512i secondLow = _mm512_loadu_si512(kSecondLowLanes.data());
  const __m512i high = _mm512_loadu_si512(kHighBitLanes.data());
  for (std::size_t b = 0; b < blocks; ++b, p += 64) {
    __m512i bytes = _mm512_loadu_si512(p);
    __m512i next = _mm512_loadu_si512(p + 1);
    out[b] = LineMasks{_mm512_cmpeq_epi8_mask(bytes, newline), _mm512_cmpeq_epi8_mask(bytes, zero),
                       inSetAvx512(bytes, firstLow, high) & inSetAvx512(next, secondLow, high)};
  }
}

}  // namespace

LineMaskFunction bestLineMaskFunction() {
  if (__builtin_cpu_supports("avx512bw")) return lineMasksAvx512;
  return __builtin_cpu_supports("avx2") ? lineMasksAvx2 : lineMasksSse2;
}

std::vector<LineMaskFunction> usableLineMaskFunctions() {
  std::vector<LineMaskFunction> usable{lineMasksSse2};
  if (__builtin_cpu_supports("avx2")) usable.push_back(lineMasksAvx2);
  if (__builtin_cpu_supports("avx512bw")) usable.push_back(lineMasksAvx512);
  return usable;
}

}  // namespace koralog
