// The reader's search for the next line end in its buffer. Log lines are short, so a
// library call per line costs more than an inline search of 16 bytes at a time; that search
// needs SSE2, so it is chosen at compile time where the compiler targets SSE2 (x86-64), and
// the portable search (memchr) serves every other machine (arm64). Both give the same answer,
// and both are inline so that the reader's loop pays no call for them.
#pragma once

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace koralog {

// Bytes behind the n searched that a search may read (and then ignore): the reader keeps
// them readable, so that the SSE2 search can always load whole 16-byte groups.
inline constexpr std::size_t kLineSearchSlack = 16;

// The first '\n' among p[0..n), or nullptr.
inline const char* findNewlinePortable(const char* p, std::size_t n) {
  return static_cast<const char*>(std::memchr(p, '\n', n));
}

#if defined(__SSE2__)
inline constexpr bool kHasSse2LineSearch = true;

// As findNewlinePortable; p[n..n+kLineSearchSlack) must be readable.
inline const char* findNewlineSse2(const char* p, std::size_t n) {
  const __m128i newline = _mm_set1_epi8('\n');
  for (std::size_t i = 0; i < n; i += 16) {
    __m128i group = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(group, newline)));
    if (n - i < 16) mask &= (1u << (n - i)) - 1;
    if (mask != 0) return p + i + static_cast<std::size_t>(__builtin_ctz(mask));
  }
  return nullptr;
}
#else
inline constexpr bool kHasSse2LineSearch = false;
#endif

// The search the reader uses: SSE2 where the machine has it, else the portable one.
inline const char* findNewline(const char* p, std::size_t n) {
#if defined(__SSE2__)
  return findNewlineSse2(p, n);
#else
  return findNewlinePortable(p, n);
#endif
}

}  // namespace koralog
