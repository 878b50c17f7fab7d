// The dates a script gives the print mode (the date word, --from= and --to=), in any of the
// forms scripts write, checked before the log is read and turned into the program's
// mm/dd/yy, so that a word that is no date is refused instead of showing another day.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "cli/command_line.h"

namespace koralog {

// The day a word names, as "mm/dd/yy": m/d/yy or mm/dd/yy (the two-digit year windowed as
// everywhere: 80-99 are 1980-1999, 00-79 are 2000-2079), mm/dd/yyyy, with '/' or '-' between
// the numbers, or yyyy-mm-dd. Nothing when the word is none of these, the day is not in its
// month, or a four-digit year lies outside 1980-2079, which two digits cannot hold.
std::optional<std::string> scriptDate(const std::string& word);

// The print mode's dates checked and put in the mm/dd/yy form: dateWord when given (it
// names the day of a day list), --from= and --to=, which must not be in the wrong order.
// Returns -1 when all are dates, else the usage exit code after writing the reason and the
// hint to err.
int takeScriptDates(std::string& dateWord, LongOptions& longs, std::ostream& err);

// "koralog: " and why, and the hint to --help, on err; returns the usage exit code.
int refuseWords(std::ostream& err, const std::string& why);

}  // namespace koralog
