// The print mode: the viewer's lists written to standard output as text, for scripts and
// reports, built by the same log code as the viewer but without a screen.
#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

#include "cli/command_line.h"
#include "cli/export_sweep.h"
#include "log/day_load.h"

namespace koralog {

// Runs `koralog --print=LIST [date] [option words]` (and the hidden --scan). words are the
// program's arguments as typed, word 0 the program's path. The list goes to out, notices and
// fatal messages to err. Returns the exit code (start_failures.h): kExitListCut when the
// call slots cut the list or the search short, its lines and the notice written all the
// same; kExitLogChanged when a log read was cut short or written anew meanwhile (what could
// be read is written, and a line on err says so). A first word
// left that holds '?' asks for the usage text, as it does for the viewer: it goes to out, with
// exit code 0. With KORALOG_STATS=1 in the environment it also writes to err the bytes the
// reader fetched and the time it took, for the benchmark. slotBudget is how many call slots
// memory gives, as for the viewer's start; sweep how a range of the day list is exported and
// how the report reads.
// Told once the chosen log is open, before any of it is read (the tests change it there).
struct PrintHooks {
  std::function<void()> logOpened;
};

int runPrintMode(const WordList& words, std::ostream& out, std::ostream& err,
                 std::size_t slotBudget = kMostSlots, const SweepTuning& sweep = {},
                 const PrintHooks& hooks = {});

}  // namespace koralog
