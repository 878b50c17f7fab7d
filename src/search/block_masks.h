// The text the block scan's masks look for: its first and last byte, as the scanning
// kernels (log/simd/) compare them.
#pragma once

#include <cstddef>
#include <string>

#include "log/simd/scan_masks.h"

namespace koralog {

// A probe for text; length 0 (no candidates at all) when text is empty or longer than
// `longest`, since such a text is never found.
TextProbe makeTextProbe(const std::string& text, std::size_t longest);

}  // namespace koralog
