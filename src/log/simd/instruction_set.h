// Which scanning kernels run: the widest instruction set that both the processor and the
// operating system allow (AVX state must be enabled by the system, not only present in
// the processor), unless KORALOG_ISA names one (scalar, sse2, avx2, avx512, neon), so that
// one machine can run every kernel it has.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/simd/scan_masks.h"

namespace koralog {

enum class InstructionSet { Scalar, Sse2, Avx2, Avx512, Neon };

std::string_view instructionSetName(InstructionSet set);
std::optional<InstructionSet> instructionSetNamed(std::string_view name);

// The sets this processor and system can run, the scalar one first, the widest last.
std::vector<InstructionSet> usableInstructionSets();

// What KORALOG_ISA asks for (forced, when given): the set, or why it cannot be had.
struct InstructionSetChoice {
  InstructionSet set = InstructionSet::Scalar;
  std::string refusal;  // empty when the set is usable
};
InstructionSetChoice chooseInstructionSet(const std::optional<std::string>& forced);

// The kernels of a usable set.
ScanKernels kernelsFor(InstructionSet set);

// The set the scans use, chosen once from KORALOG_ISA (the widest usable one when it is
// unset or names a set this machine lacks: the program refuses that at its start).
InstructionSet scanInstructionSet();

}  // namespace koralog
