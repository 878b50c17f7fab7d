// The scalar kernels: plain C++ that every processor runs, and the kernels of a processor
// without vector instructions the program knows (32-bit ARM). Compares work on eight bytes
// at a time in a 64-bit word; the letter sets are looked up byte by byte. The vector
// kernels must give the same masks.
#include "log/simd/generic_kernels.h"
#include "log/simd/kernels.h"

namespace koralog::simd {

namespace {

constexpr std::uint64_t kLows = 0x7f7f7f7f7f7f7f7fu;
constexpr std::uint64_t kOnes = 0x0101010101010101u;

// Eight bytes with byte i at bits 8i..8i+7, whatever the machine's byte order.
inline std::uint64_t word(const unsigned char* p) {
  std::uint64_t w = 0;
  for (unsigned i = 0; i < 8; ++i) w |= std::uint64_t{p[i]} << (8 * i);
  return w;
}

// 0x80 in exactly the bytes of w that are zero (no borrow runs between bytes: each byte's
// low seven bits plus 0x7f stay within the byte).
inline std::uint64_t zeroBytes(std::uint64_t w) { return ~(((w & kLows) + kLows) | w | kLows); }

// The eight 0x80 flags as eight bits, byte i's as bit i: every flag is multiplied to its
// own place in the top byte, and no two partial products meet, so nothing carries.
inline std::uint64_t gather(std::uint64_t flags) {
  return ((flags >> 7) * 0x0102040810204080u) >> 56;
}

class ScalarBlock {
 public:
  explicit ScalarBlock(const char* p) : bytes_(reinterpret_cast<const unsigned char*>(p)) {
    for (unsigned i = 0; i < 8; ++i) words_[i] = word(bytes_ + 8 * i);
  }

  std::uint64_t equal(unsigned char c) const { return equalFolded(0, c); }

  std::uint64_t equalFolded(unsigned char fold, unsigned char value) const {
    const std::uint64_t folds = kOnes * fold;
    const std::uint64_t values = kOnes * value;
    std::uint64_t mask = 0;
    for (unsigned i = 0; i < 8; ++i)
      mask |= gather(zeroBytes((words_[i] | folds) ^ values)) << (8 * i);
    return mask;
  }

  std::uint64_t inSet(const LetterSet& set) const {
    std::uint64_t mask = 0;
    for (unsigned i = 0; i < 64; ++i) {
      unsigned char c = bytes_[i];
      mask |= std::uint64_t{(set.low[c & 15] & set.high[c >> 4]) != 0} << i;
    }
    return mask;
  }

 private:
  const unsigned char* bytes_;
  std::uint64_t words_[8];
};

}  // namespace

ScanKernels scalarKernels() { return kernelsOf<ScalarBlock>(); }

}  // namespace koralog::simd
