// The NEON kernels of 64-bit ARM: a block is four 16-byte vectors. NEON has no byte mask
// instruction: each compare's 0xff bytes are weighted by their bit within a byte and added
// pairwise down to the 64-bit mask.
#include "log/simd/kernels.h"

#if KORALOG_SIMD_NEON
#include <arm_neon.h>

#include "log/simd/generic_kernels.h"

namespace koralog::simd {

namespace {

class NeonBlock {
 public:
  explicit NeonBlock(const char* p) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(p);
    for (int i = 0; i < 4; ++i) v_[i] = vld1q_u8(bytes + 16 * i);
  }

  std::uint64_t equal(unsigned char c) const {
    const uint8x16_t k = vdupq_n_u8(c);
    return bits(vceqq_u8(v_[0], k), vceqq_u8(v_[1], k), vceqq_u8(v_[2], k), vceqq_u8(v_[3], k));
  }

  std::uint64_t equalFolded(unsigned char fold, unsigned char value) const {
    const uint8x16_t f = vdupq_n_u8(fold);
    const uint8x16_t k = vdupq_n_u8(value);
    return bits(vceqq_u8(vorrq_u8(v_[0], f), k), vceqq_u8(vorrq_u8(v_[1], f), k),
                vceqq_u8(vorrq_u8(v_[2], f), k), vceqq_u8(vorrq_u8(v_[3], f), k));
  }

  std::uint64_t inSet(const LetterSet& set) const {
    const uint8x16_t low = vld1q_u8(set.low);
    const uint8x16_t high = vld1q_u8(set.high);
    return bits(lookUp(v_[0], low, high), lookUp(v_[1], low, high), lookUp(v_[2], low, high),
                lookUp(v_[3], low, high));
  }

 private:
  // 0xff where the byte is in the set
  static uint8x16_t lookUp(uint8x16_t bytes, uint8x16_t low, uint8x16_t high) {
    uint8x16_t lows = vqtbl1q_u8(low, vandq_u8(bytes, vdupq_n_u8(15)));
    uint8x16_t highs = vqtbl1q_u8(high, vshrq_n_u8(bytes, 4));
    return vtstq_u8(lows, highs);
  }

  static std::uint64_t bits(uint8x16_t a, uint8x16_t b, uint8x16_t c, uint8x16_t d) {
    const uint8x16_t weights = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
    uint8x16_t ab = vpaddq_u8(vandq_u8(a, weights), vandq_u8(b, weights));
    uint8x16_t cd = vpaddq_u8(vandq_u8(c, weights), vandq_u8(d, weights));
    uint8x16_t all = vpaddq_u8(ab, cd);
    all = vpaddq_u8(all, all);
    return vgetq_lane_u64(vreinterpretq_u64_u8(all), 0);
  }

  uint8x16_t v_[4];
};

}  // namespace

ScanKernels neonKernels() { return kernelsOf<NeonBlock>(); }

}  // namespace koralog::simd

#endif
