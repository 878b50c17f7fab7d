// Log text made safe for a terminal: the one way the print mode and the exports write bytes
// that callers typed, below every file that writes them.
#pragma once

#include <string>

namespace koralog {

// ASCII 32-126 stays, every other byte becomes its code page 437 glyph in UTF-8, so no byte
// of a log reaches a terminal as a control character.
std::string terminalSafe(const std::string& text);

}  // namespace koralog
