// The scans of the user search and the string search over one open log. Each starts at the
// call header that positioning left in lineBuffer (parse.lineOffset is where it starts, as
// findDate leaves it), ends before the first call header dated after endDate or at the end
// of the file, and appends its hits to the call table from slot `start` on:
//
//   user search   - every call header is examined; a call whose name is exactly `name`
//                   (as logged, same length and case) is a hit: its whole call is parsed,
//                   added to the day totals, and listed with the user-search columns
//                   (name, speed, time, weekday, mm-dd, minutes, downloads, uploads,
//                   messages, node, security, flags; zeros stay 0). The scan goes on after
//                   the call's end line, or from the next call's header where the call
//                   ended without one.
//   string search - every piece the reader hands out (a line, or 120 characters of a longer
//                   one) is upper-cased and searched for `text`; a piece that holds it is
//                   one hit, tied to the last call header met: "mm-dd-yy hh:mm NAME(13)
//                   node piece(44)". A text the reader splits between two pieces is not
//                   found; a piece before the first header is never a hit.
//
// Hits are written into slots start, start + 1, ...; when the count passes lastSlot - 10
// the observer is told tableFull() and the scan ends. On every end but Stopped,
// table.count is set to the new count; a stopped scan leaves table.count alone.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "log/log_core.h"
#include "search/search_observer.h"

namespace koralog {

// How often a scan asks SearchObserver::stopWanted: by time, since a scan reads many
// thousands of lines a millisecond.
struct SearchPacing {
  std::chrono::milliseconds pollEvery{25};
};

// Done: the ending date or the end of the file was reached.
enum class ScanEnd { Done, TableFull, Stopped };

struct ScanResult {
  std::size_t count = 0;  // the start index plus the hits
  ScanEnd end = ScanEnd::Done;
};

// name: compared as given (the dialog gives it upper-cased and without trailing blanks).
// endDate: any date string dateKey reads (mm/dd/yy, mm-dd-yy).
ScanResult scanForUser(LogCore& core, const std::string& name, const char* endDate,
                       std::size_t start, SearchObserver& observer,
                       const SearchPacing& pacing = {});

// text: upper-cased here; a text holding a line end, or longer than a piece, is never found.
ScanResult scanForString(LogCore& core, const std::string& text, const char* endDate,
                         std::size_t start, SearchObserver& observer,
                         const SearchPacing& pacing = {});

}  // namespace koralog
