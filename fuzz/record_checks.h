// Checks of the print mode's CSV and JSON Lines: the structure a reading program relies on,
// besides the safety for a terminal that every output of the print mode must have.
#pragma once

#include <string>
#include <string_view>

namespace koralog::fuzz {

// The first fault of a CSV text as the export writes it (RFC 4180): "" when it is safe for a
// terminal but for its CR LF line ends, every record ends in CR LF and has as many fields as
// the header row, and a quote stands only around a whole field, doubled inside it.
std::string csvFault(std::string_view text);

// The first fault of JSON Lines: "" when it is safe for a terminal and each line is one JSON
// object, with as many members as the first line, whose values are strings, integers, true,
// false or null.
std::string jsonLinesFault(std::string_view text);

}  // namespace koralog::fuzz
