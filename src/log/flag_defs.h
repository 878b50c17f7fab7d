// The operator's flag definitions (KORALOG.FLG): a letter and a phrase each; a call with a
// line holding the phrase gets the letter in its flags column.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace koralog {

struct ParseState;

struct FlagDef {
  char letter = 0;
  char zero = 0;  // so the letter reads as a one-character string
  char phrase[60] = {};
};

struct FlagDefTable {
  std::vector<FlagDef> flagDefs;  // at most 99
  std::int16_t flagDefCount = 0;
};

// Result of loadFlagDefs when a line is invalid; the line's number is in *invalidLine.
inline constexpr int kFlagFileInvalid = -1;
// Result of loadFlagDefs when the file is there but cannot be read; why is in *openError.
inline constexpr int kFlagFileUnreadable = -2;

// Reads programDirectory + "KORALOG.FLG". Returns the number of definitions (0 when the file
// is missing), kFlagFileInvalid with the 1-based number of the invalid line, or
// kFlagFileUnreadable with the reason (see regular_file.h).
int loadFlagDefs(FlagDefTable& table, const std::string& programDirectory, int* invalidLine,
                 int* openError = nullptr);
// Adds to callFlags the letters whose phrases occur in lineBuffer.
void matchFlags(const FlagDefTable& table, ParseState& parse);

}  // namespace koralog
