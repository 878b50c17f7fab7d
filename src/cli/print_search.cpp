// The searches of the print mode: the request checked and completed with the log's dates,
// the search run through the same drivers as the viewer's dialogs, and the list written.
#include "cli/print_search.h"

#include "cli/export_lists.h"
#include "cli/print_dates.h"
#include "cli/terminal_safe.h"
#include "lists/list_kind.h"
#include "search/search_range.h"
#include "search/search_texts.h"

namespace koralog {

namespace {

// What the print mode hears from a search: only that the table filled up.
class PrintObserver : public SearchObserver {
 public:
  explicit PrintObserver(std::ostream& err) : err_(err) {}
  void tableFull() override {
    err_ << search_text::kTableFull[0] << ' ' << search_text::kTableFull[1] << '\n';
    full_ = true;
  }
  // True once the call slots stopped the search: the hits written are not all there are.
  bool full() const { return full_; }

 private:
  std::ostream& err_;
  bool full_ = false;
};

// The first and the last date a two-digit year can name.
constexpr const char* kEarliestDate = "01/01/80";
constexpr const char* kLatestDate = "12/31/79";

SearchKind kindOf(const LongOptions& longs) {
  return longs.print == "user" ? SearchKind::User : SearchKind::String;
}

void writeHits(const LogCore& core, SearchKind kind, OutputFormat format, std::ostream& out,
               std::ostream& err) {
  ListKind list = kind == SearchKind::User ? ListKind::UserSearch : ListKind::StringSearch;
  if (format != OutputFormat::Text) {
    RecordWriter writer(format, out, exportColumns(list));
    TableCallFields calls(core);
    exportTable(core, list, "", calls, writer);
  } else {
    out << headingFor(list) << '\n';
    for (std::size_t i = 0; i < core.table.count; ++i) {
      out << terminalSafe(core.table.slots[i]->text) << '\n';
    }
  }
  if (core.table.count == 0) err << search_text::kNotFound << '\n';
}

}  // namespace

bool isSearchPrint(const LongOptions& longs) {
  return longs.print == "user" || longs.print == "text";
}

int checkSearchRequest(const LongOptions& longs, std::ostream& err) {
  SearchKind kind = kindOf(longs);
  const std::string& what = kind == SearchKind::User ? longs.name : longs.find;
  if (searchFieldText(what).empty()) {
    return refuseWords(err, kind == SearchKind::User ? "--print=user needs --name=NAME"
                                                     : "--print=text needs --find=TEXT");
  }
  return -1;
}

int printSearch(LogCore& core, const LongOptions& longs, const StartOptions& options,
                OutputFormat format, std::ostream& out, std::ostream& err) {
  SearchKind kind = kindOf(longs);
  core.table.count = 0;
  if (!findFirstDate(core.log, core.parse)) {
    err << "No Activity found for current log\n";
    writeHits(core, kind, format, out, err);
    return kExitOk;
  }
  findLastDate(core.log, core.parse);
  // Every node log has dates of its own: without dates, all of them are searched whole.
  std::string first = options.allNodes ? kEarliestDate : core.log.firstLogDate;
  std::string last = options.allNodes ? kLatestDate : core.log.lastLogDate;
  SearchRequest request{kind, kind == SearchKind::User ? longs.name : longs.find,
                        longs.from.empty() ? first : longs.from,
                        longs.to.empty() ? last : longs.to};
  PrintObserver observer(err);
  if (options.allNodes)
    searchAllLogs(core, request, observer);
  else
    searchOneLog(core, request, observer);
  writeHits(core, kind, format, out, err);
  return observer.full() ? kExitListCut : kExitOk;
}

}  // namespace koralog
