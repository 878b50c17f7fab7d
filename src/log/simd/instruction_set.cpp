// Choosing the scanning kernels. On x86-64 the processor's CPUID bits say what it has, and
// XGETBV whether the system saves the wider registers (without that, AVX instructions
// fault); every 64-bit ARM processor has NEON.
#include "log/simd/instruction_set.h"

#include <array>
#include <cstdint>

#include "log/simd/kernels.h"
#include "platform/platform.h"

#if KORALOG_SIMD_X86
#include <cpuid.h>
#endif

namespace koralog {

namespace {

struct NamedSet {
  InstructionSet set;
  std::string_view name;
};
// The one table serves both lookups: instructionSetName scans it by set, instructionSetNamed by
// name, and a set missing from it is named "?".
constexpr std::array<NamedSet, 5> kNames = {{{InstructionSet::Scalar, "scalar"},
                                             {InstructionSet::Sse2, "sse2"},
                                             {InstructionSet::Avx2, "avx2"},
                                             {InstructionSet::Avx512, "avx512"},
                                             {InstructionSet::Neon, "neon"}}};

#if KORALOG_SIMD_X86
// The registers the operating system saves on a task switch (XCR0).
std::uint64_t savedRegisterState() {
  // XGETBV with ECX = 0 reads XCR0, high half in EDX and low half in EAX; x86Features calls it
  // only after CPUID reports OSXSAVE, since the instruction is otherwise undefined.
  std::uint32_t low = 0, high = 0;
  __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  return std::uint64_t{high} << 32 | low;
}

struct X86Features {
  bool avx2 = false;
  bool avx512bw = false;
};

X86Features x86Features() {
  X86Features features;
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  // A zero return means CPUID leaf 1 is unavailable; every feature then stays false.
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) return features;
  constexpr unsigned kOsXsave = 1u << 27, kAvx = 1u << 28;
  if ((ecx & kOsXsave) == 0 || (ecx & kAvx) == 0) return features;
  std::uint64_t saved = savedRegisterState();
  constexpr std::uint64_t kYmmState = 0x6;   // SSE and AVX registers
  constexpr std::uint64_t kZmmState = 0xe6;  // and the opmask and 512-bit registers
  // AVX2 needs the system to save both the SSE and the AVX register state, not only the processor
  // to have AVX.
  if ((saved & kYmmState) != kYmmState) return features;
  // Leaf 7 is read only when the highest basic leaf reaches it.
  if (__get_cpuid_max(0, nullptr) < 7) return features;
  __cpuid_count(7, 0, eax, ebx, ecx, edx);
  constexpr unsigned kAvx2 = 1u << 5, kAvx512f = 1u << 16, kAvx512bw = 1u << 30;
  features.avx2 = (ebx & kAvx2) != 0;
  // AVX-512BW counts only together with AVX-512F and with the opmask and 512-bit register state
  // saved by the system.
  features.avx512bw =
      (ebx & kAvx512f) != 0 && (ebx & kAvx512bw) != 0 && (saved & kZmmState) == kZmmState;
  return features;
}
#endif

std::string usableList() {
  std::string list;
  for (InstructionSet set : usableInstructionSets()) {
    if (!list.empty()) list += ", ";
    list += instructionSetName(set);
  }
  return list;
}

}  // namespace

std::string_view instructionSetName(InstructionSet set) {
  for (const NamedSet& named : kNames)
    if (named.set == set) return named.name;
  return "?";
}

std::optional<InstructionSet> instructionSetNamed(std::string_view name) {
  for (const NamedSet& named : kNames)
    if (named.name == name) return named.set;
  return std::nullopt;
}

std::vector<InstructionSet> usableInstructionSets() {
  // Sets are appended from narrowest to widest, so usable.back() is always the widest. SSE2 is
  // added without a check because every x86-64 processor has it.
  std::vector<InstructionSet> usable{InstructionSet::Scalar};
#if KORALOG_SIMD_X86
  usable.push_back(InstructionSet::Sse2);
  X86Features features = x86Features();
  if (features.avx2) usable.push_back(InstructionSet::Avx2);
  if (features.avx512bw) usable.push_back(InstructionSet::Avx512);
#endif
#if KORALOG_SIMD_NEON
  usable.push_back(InstructionSet::Neon);
#endif
  return usable;
}

InstructionSetChoice chooseInstructionSet(const std::optional<std::string>& forced) {
  std::vector<InstructionSet> usable = usableInstructionSets();
  // An unset or empty KORALOG_ISA takes the widest usable set, with no refusal.
  if (!forced || forced->empty()) return {usable.back(), {}};
  std::optional<InstructionSet> named = instructionSetNamed(*forced);
  if (!named) {
    return {usable.back(),
            "KORALOG_ISA names no instruction set (scalar, sse2, avx2, avx512 "
            "or neon); this machine runs " +
                usableList()};
  }
  // A known name is honoured only when this machine can run it. Otherwise the widest set is used
  // and the refusal lists what the machine runs.
  for (InstructionSet set : usable)
    if (set == *named) return {set, {}};
  return {usable.back(), "KORALOG_ISA=" + std::string(instructionSetName(*named)) +
                             ": this machine cannot run it; it runs " + usableList()};
}

ScanKernels kernelsFor(InstructionSet set) {
  switch (set) {
#if KORALOG_SIMD_X86
    case InstructionSet::Sse2:
      return simd::sse2Kernels();
    case InstructionSet::Avx2:
      return simd::avx2Kernels();
    case InstructionSet::Avx512:
      return simd::avx512Kernels();
#endif
#if KORALOG_SIMD_NEON
    case InstructionSet::Neon:
      return simd::neonKernels();
#endif
    // On x86-64 Neon falls here; on ARM the x86 sets do.
    default:  // the scalar set, and a set this build lacks (never usable)
      return simd::scalarKernels();
  }
}

InstructionSet scanInstructionSet() {
  // The static is set once, on the first call, and the refusal text is dropped here.
  static const InstructionSet chosen =
      chooseInstructionSet(platform::environmentVariable("KORALOG_ISA")).set;
  return chosen;
}

}  // namespace koralog
