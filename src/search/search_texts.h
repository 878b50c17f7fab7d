// The texts the searches show, shared by the viewer's search windows and the print mode.
#pragma once

#include <array>
#include <string>

namespace koralog::search_text {

// Shown centred (row 2) when a search finds nothing, with kPressAnyKey below it (row 4);
// the print mode writes it to standard error.
inline constexpr const char* kNotFound = "String not found";
inline constexpr const char* kPressAnyKey = "- Press any key -";

// The table-full window, rows 0, 1, 3 and 4.
inline constexpr std::array<const char*, 4> kTableFull = {
    "Out of memory before end date was found.", "Search has been halted.",
    "Make search more specific or adjust dates", "to include a smaller subset of the log"};

// The search window's title while the scan reads one log: "[Scanning mm-dd-yy]".
std::string scanTitle(const char* date);
// The title while the search reads every node log: "[ Reading: PATH Date: mm-dd-yy ]", cut
// to 60 characters.
std::string allNodesScanTitle(const std::string& path, const char* date);

}  // namespace koralog::search_text
