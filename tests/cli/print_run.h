// A run of the print mode in-process, from a temporary BBS directory: the words typed after
// the program's path, and what it wrote and returned.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/print_mode.h"
#include "viewer/temp_bbs.h"

namespace koralog::testing {

struct PrintRun {
  int code;
  std::string out;
  std::string err;
};

inline PrintRun print(const TempBbs& bbs, std::vector<std::string> typed) {
  WordList words{bbs.program()};
  words.insert(words.end(), typed.begin(), typed.end());
  std::ostringstream out, err;
  int code = runPrintMode(words, out, err);
  return {code, out.str(), err.str()};
}

// The same with the words in one string (split at blanks), the call sweep tuned and the
// call slots bounded, as the sweep's tests run it.
inline PrintRun print(const TempBbs& bbs, const std::string& words, const SweepTuning& tuning,
                      std::size_t slotBudget) {
  WordList list{bbs.program()};
  std::istringstream split(words);
  for (std::string word; split >> word;) list.push_back(word);
  std::ostringstream out, err;
  int code = runPrintMode(list, out, err, slotBudget, tuning);
  return {code, out.str(), err.str()};
}

// Every request, with each sweep tuning, gives what it gives read without the sweep (the day
// loads alone): the same exit code, standard error and standard output.
inline void expectSweepAgrees(const TempBbs& bbs, const std::vector<std::string>& requests,
                              const std::vector<SweepTuning>& tunings,
                              std::size_t slotBudget = kMostSlots) {
  for (const std::string& words : requests) {
    PrintRun expected = print(bbs, words, SweepTuning{false}, slotBudget);
    for (const SweepTuning& tuning : tunings) {
      PrintRun got = print(bbs, words, tuning, slotBudget);
      std::string what = words + " in chunks of " + std::to_string(tuning.chunkBytes) + ", " +
                         std::to_string(tuning.workers) + " workers";
      EXPECT_EQ(got.code, expected.code) << what;
      EXPECT_EQ(got.err, expected.err) << what;
      ASSERT_EQ(got.out, expected.out) << what;
    }
  }
}

}  // namespace koralog::testing
