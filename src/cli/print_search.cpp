// The searches of the print mode: the request checked and completed with the log's dates,
// the search run through the same drivers as the viewer's dialogs, and the list written.
#include "cli/print_search.h"

#include <cctype>

#include "cli/export_lists.h"
#include "cli/print_mode.h"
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
  }

 private:
  std::ostream& err_;
};

// The first and the last date a two-digit year can name.
constexpr const char* kEarliestDate = "01/01/80";
constexpr const char* kLatestDate = "12/31/79";

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// mm/dd/yy (any separators): eight characters, the six of the date digits.
bool isDateWord(const std::string& word) {
  if (word.size() != 8) return false;
  for (std::size_t i : {0, 1, 3, 4, 6, 7}) {
    if (!isDigit(word[i])) return false;
  }
  return true;
}

int refuse(std::ostream& err, const std::string& why) {
  err << "koralog: " << why << "\nTry 'koralog --help' for the options.\n";
  return kExitBadArguments;
}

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
    return refuse(err, kind == SearchKind::User ? "--print=user needs --name=NAME"
                                                : "--print=text needs --find=TEXT");
  }
  return checkDateWords(longs, err);
}

int checkDateWords(const LongOptions& longs, std::ostream& err) {
  for (const std::string* date : {&longs.from, &longs.to}) {
    if (!date->empty() && !isDateWord(*date)) {
      return refuse(err, "not a date mm/dd/yy: " + terminalSafe(*date));
    }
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
  return kExitOk;
}

}  // namespace koralog
