// The command line: the option words taken out of the argument list and their effects
// gathered in StartOptions, the long "--" words (print mode, help, version), the usage text
// and the fatal start-up messages that the viewer and the print mode share.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "log/log_position.h"

namespace koralog {

// The argument list worked on in place: word 0 is the program's path, then the words typed.
using WordList = std::vector<std::string>;

// Results of the option matchers besides the new word count.
inline constexpr std::int16_t kOptionBadKeyword = -1;  // empty keyword or minLength below 2
inline constexpr std::int16_t kOptionMalformed = -2;   // NOLOCALX, NOL=1, MAJOR=1
inline constexpr std::int16_t kOptionNoValue = -3;     // MAJ=
inline constexpr std::int16_t kOptionBadValue = -4;    // MAJ=1K

// Exit codes of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitLogNotFound = 1;
inline constexpr int kExitFlagFileInvalid = 1;
inline constexpr int kExitBadArguments = 1;
inline constexpr int kExitNoMemory = 2;
inline constexpr int kExitNotAvailable = 3;

// Takes the flag word matching keyword (at least minLength leading characters) out of
// list[1..]. present is 1, or 0 when the option was given. Returns list.size() or a
// negative kOption* result; a refused word stays in the list.
std::int16_t matchFlagOption(std::string_view keyword, int minLength, std::int16_t& present,
                             WordList& list);
// As matchFlagOption for KEY=number words; value is written only on success. A number
// outside the signed 16-bit range is saturated to it.
std::int16_t matchValueOption(std::string_view keyword, int minLength, std::int16_t& value,
                              WordList& list);

// What the option words of one start ask for.
struct StartOptions {
  JumpSizes jumps;                  // defaults (LARGE or not) with MAJ=/MIN=/MAX= applied
  std::int16_t showLocalCalls = 1;  // 0 with NOLOCAL
  std::int16_t pendingCommand = 0;  // 5 with NEW, else 3 with ERRORS, else 0
  std::int16_t criticalShown = 0;   // ERRORS
  std::int16_t newUsersShown = 0;   // NEW
  std::int16_t virtualLog = 0;      // VIRTUAL
  std::int16_t mouseOn = 1;         // 0 with NOMOUSE or when the usage is wanted
  std::vector<int> videoOptions;    // in the order MONO (3), BIOS (2), SNOW (1)
  std::int16_t nodeNumber = 1;      // NODE= as given
  std::int16_t logIndex = 0;        // nodeNumber - 1, never below 0; the caller keeps it
                                    // below the node-log count
  std::string dateWord;             // the first word left, whole, or ""
  bool usageWanted = false;         // the first word left contains '?'
  std::string programDirectory;     // word 0 up to and including its last '/' or '\'
  WordList remaining;               // the words left, word 0 included
};

// Upper-cases words 1.., runs the matchers in the order of the option table and fills
// StartOptions. MAJ=, MIN=, MAX= of 0 or below keep the default; NODE= below 1 is node 1.
StartOptions parseStartOptions(const WordList& words);

// The directory part of the program's path, "" when it has no '/' or '\'.
std::string programDirectoryOf(const std::string& programPath);
// a-z to A-Z; every other byte unchanged.
std::string toUpperAscii(std::string text);

// The long words, which never reach the option matchers.
struct LongOptions {
  bool help = false;
  bool version = false;
  bool printGiven = false;
  bool scan = false;     // hidden: a pass over every line for the benchmark
  std::string print;     // the list after --print=, lower case
  std::string name;      // --name=, upper case
  std::string find;      // --find=, upper case
  std::string from;      // --from=
  std::string to;        // --to=
  std::string error;     // the first unknown or malformed long word, "" when none
  WordList rest;         // the other words, word 0 included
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

// The fatal start-up messages.
void writeCallerNotFound(std::ostream& out);
void writeNodeLogNotFound(std::ostream& out, const std::string& path);
void writeNotEnoughMemory(std::ostream& out);
void writeFlagLineInvalid(std::ostream& out, int lineNumber);

}  // namespace koralog
