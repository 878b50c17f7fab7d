// The scalar kernels: plain C++ that every processor runs, one byte at a time. The vector
// kernels must give the same masks.
#include "log/simd/generic_kernels.h"
#include "log/simd/kernels.h"

namespace koralog::simd {

namespace {

class ScalarBlock {
 public:
  explicit ScalarBlock(const char* p) : bytes_(reinterpret_cast<const unsigned char*>(p)) {}

  std::uint64_t equal(unsigned char c) const {
    std::uint64_t mask = 0;
    for (unsigned i = 0; i < 64; ++i) mask |= std::uint64_t{bytes_[i] == c} << i;
    return mask;
  }

  std::uint64_t equalFolded(unsigned char fold, unsigned char value) const {
    std::uint64_t mask = 0;
    for (unsigned i = 0; i < 64; ++i)
      mask |= std::uint64_t{static_cast<unsigned char>(bytes_[i] | fold) == value} << i;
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
};

}  // namespace

ScanKernels scalarKernels() { return kernelsOf<ScalarBlock>(); }

}  // namespace koralog::simd
