// The operator's flag definitions (KORALOG.FLG): a letter and a phrase each; a call with a
// line holding the phrase gets the letter in its flags column.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace koralog {

struct ParseState;

struct FlagDef {
  char letter = 0;
  char phrase[60] = {};  // upper case
};

struct FlagDefTable {
  std::vector<FlagDef> flagDefs;  // at most 99
  std::size_t flagDefCount = 0;
};

// Reads programDirectory + "KORALOG.FLG" into the table (no definitions when the file is
// missing). False when the start must stop: a line is invalid (invalidLine is then its
// 1-based number), or the file is there but cannot be read (invalidLine 0, the reason in
// *openError when given; see regular_file.h). The table is then empty.
[[nodiscard]] bool loadFlagDefs(FlagDefTable& table, const std::string& programDirectory,
                                int& invalidLine, int* openError = nullptr);
// Adds to callFlags the letters whose phrases occur in lineBuffer.
void matchFlags(const FlagDefTable& table, ParseState& parse);

}  // namespace koralog
