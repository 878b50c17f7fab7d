// The print mode's searches: --print=user --name=NAME and --print=text --find=TEXT over
// --from= to --to= (mm/dd/yy by then, print_dates.h), in the open log (by default from its
// first to its last date) or, with VIRTUAL, in every node log (by default each whole). The
// list is the one the viewer would show after the search, in its order, under its heading.
#pragma once

#include <ostream>

#include "cli/command_line.h"
#include "cli/export_format.h"
#include "log/log_core.h"

namespace koralog {

// True when the --print word names a search.
bool isSearchPrint(const LongOptions& longs);

// Refuses a search that lacks its name or text. Returns -1 when the search can go ahead,
// else the exit code after writing the message to err.
int checkSearchRequest(const LongOptions& longs, std::ostream& err);

// Runs the search on the open log (core.log.logFile, opened as start-up opens it) and
// writes the heading and the lines to out; "String not found" goes to err when nothing is
// found. format picks text (heading and lines) or records (export_lists.h). Returns the
// exit code.
int printSearch(LogCore& core, const LongOptions& longs, const StartOptions& options,
                OutputFormat format, std::ostream& out, std::ostream& err);

}  // namespace koralog
