// The command line: the option words taken out of the argument list and their effects
// gathered in StartOptions, the long "--" words (print mode, help, version) and the usage
// text.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "log/start_failures.h"
#include "viewer/start_options.h"

namespace koralog {

// What an option matcher did with the words.
enum class WordMatch {
  Taken,       // the option's word was found and taken out of the list
  Absent,      // no word agrees with the keyword
  Malformed,   // the first word that agrees does not end where it should: NOLOCALX, NOL=1,
               // MAJOR=1
  NoValue,     // MAJ=
  BadValue,    // MAJ=1K
  BadKeyword,  // an empty keyword or a minLength below 2
};

// Takes the flag word matching keyword (at least minLength leading characters) out of
// list[1..]. Only the first word that agrees is judged; a refused word stays in the list.
[[nodiscard]] WordMatch takeFlagWord(std::string_view keyword, int minLength, WordList& list);
// As takeFlagWord for KEY=number words; value is written only when the word is taken. A
// number outside the signed 16-bit range is saturated to it.
[[nodiscard]] WordMatch takeValueWord(std::string_view keyword, int minLength, std::int16_t& value,
                                      WordList& list);

// Upper-cases words 1.., runs the matchers in the order of the option table and fills
// StartOptions. MAJ=, MIN=, MAX= of 0 or below keep the default; NODE= below 1 is node 1.
StartOptions parseStartOptions(const WordList& words);

// The directory part of the program's path, "" when it has no '/' or '\'.
std::string programDirectoryOf(const std::string& programPath);
// The environment variable that names the directory of KORALOG.CFG and KORALOG.FLG.
inline constexpr const char* kFilesDirectoryVariable = "KORALOG_DIR";
// The directory KORALOG.CFG and KORALOG.FLG are read from: filesDirectory (the value of
// KORALOG_DIR) with a '/' (Windows: '\\') added when it does not end in one, or programDirectory
// when filesDirectory is null or empty, so an installed program need not hold them beside it.
std::string startFilesDirectory(const std::string& programDirectory, const char* filesDirectory);

// The long words, which never reach the option matchers.
struct LongOptions {
  bool help = false;
  bool version = false;
  bool printGiven = false;
  bool scan = false;            // hidden: a pass over every line for the benchmark
  std::string print;            // the list after --print=, lower case
  std::string name;             // --name=, upper case
  std::string find;             // --find=, upper case
  std::string from;             // --from=
  std::string to;               // --to=
  std::string top;              // --top=, the report's entries per ranking
  std::string format = "text";  // --format=, lower case
  std::string error;            // the first unknown or malformed long word, "" when none
  WordList rest;                // the other words, word 0 included
};

// Takes every word that begins with "--" out of words.
LongOptions takeLongOptions(const WordList& words);

// The usage text as plain lines.
void showUsage(std::ostream& out);
// What --help adds to the usage text: the words that need no terminal.
void showLongOptions(std::ostream& out);
void writeVersion(std::ostream& out);
// "koralog: unknown option --x" and the hint to use --help.
void writeBadLongOption(std::ostream& err, const std::string& word);

}  // namespace koralog
