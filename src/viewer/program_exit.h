// How the program ends from deep inside: shutDown and the fatal start-up conditions throw a
// ProgramExit, which the entry point catches, so the terminal is always given back and a
// test can run the whole program in its own process.
#pragma once

namespace koralog {

struct ProgramExit {
  int code;
};

}  // namespace koralog
