// Choosing the scanning kernels: KORALOG_ISA's names, and a set the machine lacks refused.
#include "log/simd/instruction_set.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace koralog {
namespace {

TEST(InstructionSetTest, ChoosesTheWidestOrTheForcedOne) {
  std::vector<InstructionSet> usable = usableInstructionSets();
  ASSERT_FALSE(usable.empty());
  // The list starts with Scalar. Taking the last entry when no name or an empty name is given
  // means the last entry is the default choice.
  EXPECT_EQ(usable.front(), InstructionSet::Scalar);
  EXPECT_EQ(chooseInstructionSet(std::nullopt).set, usable.back());
  EXPECT_EQ(chooseInstructionSet(std::string()).set, usable.back());
  for (InstructionSet set : usable) {
    // Forcing any usable set by its own name gives exactly that set and no refusal.
    InstructionSetChoice forced = chooseInstructionSet(std::string(instructionSetName(set)));
    EXPECT_EQ(forced.set, set);
    EXPECT_EQ(forced.refusal, "");
  }
}

TEST(InstructionSetTest, RefusesWhatIsNoSetOrNotHere) {
  // "AVX2" is not accepted as a name, so the refusal says it names no set.
  InstructionSetChoice bogus = chooseInstructionSet(std::string("AVX2"));
  EXPECT_NE(bogus.refusal.find("names no instruction set"), std::string::npos) << bogus.refusal;
  // Of the x86 sets and NEON, one family is always missing.
  for (const char* name : {"avx512", "neon"}) {
    std::optional<InstructionSet> set = instructionSetNamed(name);
    ASSERT_TRUE(set);
    std::vector<InstructionSet> usable = usableInstructionSets();
    // Sets this machine can run are skipped; only a missing set must be refused.
    if (std::find(usable.begin(), usable.end(), *set) != usable.end()) continue;
    InstructionSetChoice refused = chooseInstructionSet(std::string(name));
    // The refusal starts with the KORALOG_ISA setting and also mentions scalar.
    EXPECT_EQ(
        refused.refusal.find(std::string("KORALOG_ISA=") + name + ": this machine cannot run it"),
        0u)
        << refused.refusal;
    EXPECT_NE(refused.refusal.find("scalar"), std::string::npos);
  }
}

}  // namespace
}  // namespace koralog
