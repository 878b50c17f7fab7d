// The scanning kernels of each instruction set this build holds: the scalar one everywhere,
// SSE2, AVX2 and AVX-512 on x86-64, NEON on 64-bit ARM. Which of them the processor can run
// is instruction_set.h's question.
#pragma once

#include "log/simd/scan_masks.h"

#if defined(__x86_64__) || defined(_M_X64)
#define KORALOG_SIMD_X86 1
#else
#define KORALOG_SIMD_X86 0
#endif
#if defined(__aarch64__) || defined(_M_ARM64)
#define KORALOG_SIMD_NEON 1
#else
#define KORALOG_SIMD_NEON 0
#endif

namespace koralog::simd {

ScanKernels scalarKernels();
#if KORALOG_SIMD_X86
ScanKernels sse2Kernels();
ScanKernels avx2Kernels();
ScanKernels avx512Kernels();
#endif
#if KORALOG_SIMD_NEON
ScanKernels neonKernels();
#endif

}  // namespace koralog::simd
