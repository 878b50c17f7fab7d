// The user search and the string search over a range of dates: in the open log, or in every
// node log one after the other. These are what the F9 and Alt-S dialogs and the print mode
// run once the name or text and the two dates are known.
#pragma once

#include <string>
#include <string_view>

#include "log/log_core.h"
#include "search/search_observer.h"
#include "search/search_scan.h"

namespace koralog {

enum class SearchKind { User, String };

struct SearchRequest {
  SearchKind kind = SearchKind::User;
  std::string what;      // the name or the text as typed (made a field's text here)
  std::string fromDate;  // the beginning date: mm/dd/yy, mm-dd-yy, any year digits
  std::string toDate;    // the ending date
};

// A name or text as its dialog field leaves it: a-z upper-cased, trailing blanks and control
// characters removed, leading blanks kept. An empty result means no search.
std::string searchFieldText(const std::string& typed);

// What a string-search hit keeps of the piece it was found in (a line as the reader hands
// it out): its first 80 characters, up to a NUL, without leading and trailing blanks and
// control characters, in the log's own case.
std::string_view foundPart(const char* piece);

// The search in the open log (core.log.logFile, its node currentNode), from slot 0: findDate
// on the beginning date from the stream's position, then the scan from the first call on or
// after that date (the log's first call when the date is before it); a log whose calls all
// lie before the beginning date gives nothing. The user search first clears the day totals,
// so they end as the totals of the calls found. targetDate ends as it was. An empty name or
// text searches nothing and leaves the table alone (count 0).
ScanResult searchOneLog(LogCore& core, const SearchRequest& request, SearchObserver& observer,
                        const SearchPacing& pacing = {});

// The same over every node log of core.nodes in node order, each opened in turn
// (openLogShared) and positioned from 2 x minor bytes before its end. A log that cannot be
// opened, or whose calls all lie before the beginning date, is passed over; the logs stop
// when a scan fills the table (or is stopped), so every log is searched unless the user is
// told the table is full. The hits are then ordered by the call's full date and then its
// time (userSearchOrder, stringSearchOrder), hits of the same minute in node order; the
// string search also sets sortChoice 3. Afterwards core.log.logFile is the last log
// opened, currentNode and targetDate are as they were, and nodes.savedNode holds
// currentNode. A stopped search sorts nothing.
ScanResult searchAllLogs(LogCore& core, const SearchRequest& request, SearchObserver& observer,
                         const SearchPacing& pacing = {});

}  // namespace koralog
