// What the option words of one start ask for, gathered by the command line and read by
// the viewer's start and the print mode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lists/list_kind.h"
#include "log/log_position.h"

namespace koralog {

// The argument list worked on in place: word 0 is the program's path, then the words typed.
using WordList = std::vector<std::string>;

// What the option words of one start ask for.
struct StartOptions {
  JumpSizes jumps;                     // defaults (LARGE or not) with MAJ=/MIN=/MAX= applied
  bool showLocalCalls = true;          // false with NOLOCAL
  ListKind firstList = ListKind::Day;  // NewUsers with NEW, else Critical with ERRORS
  bool allNodes = false;               // VIRTUAL
  bool mouseOn = true;                 // false with NOMOUSE or when the usage is wanted
  std::vector<int> videoOptions;       // in the order MONO (3), BIOS (2), SNOW (1)
  std::int16_t nodeNumber = 1;         // NODE= as given
  std::size_t logIndex = 0;            // nodeNumber - 1, never below 0; the caller keeps it
                                       // below the node-log count
  std::string dateWord;                // the first word left, whole, or ""
  bool usageWanted = false;            // the first word left contains '?'
  std::string programDirectory;        // word 0 up to and including its last '/' or '\';
                                       // the program puts KORALOG_DIR here when it is set
};

}  // namespace koralog
