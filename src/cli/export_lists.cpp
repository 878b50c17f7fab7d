// The records of the lists: the call's fields in a fixed column order, and the text that a
// special list or search line adds, cut from the line's fixed columns.
#include "cli/export_lists.h"

#include <cstring>
#include <optional>

namespace koralog {

namespace {

const std::vector<std::string> kCallColumns = {"date",     "time",     "node",    "name",
                                               "speed",    "security", "minutes", "downloads",
                                               "uploads",  "messages", "pages",   "questionnaires",
                                               "new_user", "local",    "flags",   "offset"};

// Where the added text starts in the errors and transfer lines: after "%-18s %5s  ".
constexpr std::size_t kEntryColumn = 26;

const char* addedColumn(ListKind kind) {
  switch (kind) {
    case ListKind::Critical:
      return "message";
    case ListKind::NewUsers:
      return "note";
    case ListKind::Downloads:
    case ListKind::Uploads:
      return "file";
    case ListKind::StringSearch:
      return "found";
    case ListKind::Day:
    case ListKind::UserSearch:
      break;
  }
  return nullptr;
}

// The line's text from column on, without its trailing blanks (the line's padding).
std::string lineFrom(const CallRecord& record, std::size_t column) {
  std::size_t length = strnlen(record.text, sizeof record.text);
  if (length <= column) return "";
  while (length > column && record.text[length - 1] == ' ') --length;
  return std::string(record.text + column, length - column);
}

// A speed or security level: a number, or none when the log has no figure.
void writeFigure(const std::string& field, RecordWriter& w) {
  if (std::optional<std::int64_t> value = figureIn(field))
    w.number(*value);
  else
    w.none();
}

// The call fields of a row, its first columns.
void writeCall(const CallFields& f, const CallRecord& record, RecordWriter& w) {
  w.text(f.date);
  w.text(f.time);
  w.number(static_cast<std::int64_t>(record.node) + 1);
  w.text(f.name);
  writeFigure(f.speed, w);
  writeFigure(f.security, w);
  for (int count : {f.minutes, f.downloads, f.uploads, f.messages, f.pages, f.questionnaires})
    w.number(count);
  w.flag(f.newUser);
  w.flag(f.local);
  w.text(f.flags);
  w.number(record.logOffset);
}

// An "=" line of the errors list: its date, node, offset and the line; no call fields.
void writeLogLine(ListKind kind, const CallRecord& record, const char* dayDate, RecordWriter& w) {
  w.text(isoDate(dayDate));
  w.none();
  w.number(static_cast<std::int64_t>(record.node) + 1);
  for (std::size_t i = 3; i + 1 < kCallColumns.size(); ++i) w.none();
  w.number(record.logOffset);
  if (addedColumn(kind) != nullptr) w.text(lineFrom(record, 0));
}

// The line a string-search hit was found in, as the log holds it; none when the log no
// longer gives it (the list's copy is upper-cased, so it is not the line).
void writeFound(const CallRecord& record, TableCallFields& calls, RecordWriter& w) {
  if (const std::string* found = calls.foundLineOf(record))
    w.text(*found);
  else
    w.none();
}

void writeAdded(ListKind kind, const CallFields& f, const CallRecord& record,
                TableCallFields& calls, RecordWriter& w) {
  if (kind == ListKind::NewUsers)
    w.text(f.newUserNote);
  else if (kind == ListKind::StringSearch)
    writeFound(record, calls, w);
  else if (addedColumn(kind) != nullptr)
    w.text(lineFrom(record, kEntryColumn));
}

}  // namespace

std::vector<std::string> exportColumns(ListKind kind) {
  std::vector<std::string> columns = kCallColumns;
  if (const char* added = addedColumn(kind)) columns.emplace_back(added);
  return columns;
}

std::vector<std::string> totalsColumns() {
  return {"date",     "calls", "minutes",        "downloads", "uploads",
          "messages", "pages", "questionnaires", "new_users", "carrier_drops"};
}

void exportTable(const LogCore& core, ListKind kind, const char* dayDate, TableCallFields& calls,
                 RecordWriter& writer) {
  for (std::size_t i = 0; i < core.table.count; ++i) {
    const CallRecord& record = *core.table.slots[i];
    if (const CallFields* fields = calls.fieldsOf(record)) {
      writeCall(*fields, record, writer);
      writeAdded(kind, *fields, record, calls, writer);
    } else {
      writeLogLine(kind, record, dayDate, writer);
    }
    writer.endRow();
  }
}

void exportTotals(const DayTotals& t, const char* dayDate, RecordWriter& writer) {
  writer.text(isoDate(dayDate));
  for (std::int32_t value : {t.calls, t.minutes, t.downloads, t.uploads, t.messages, t.pages,
                             t.questionnaires, t.newUsers, t.carrierDrops})
    writer.number(value);
  writer.endRow();
}

void exportHours(const HourCounts& counts, RecordWriter& writer) {
  for (std::size_t hour = 0; hour < counts.size(); ++hour) {
    writer.number(static_cast<std::int64_t>(hour));
    writer.number(static_cast<std::int64_t>(counts[hour]));
    writer.endRow();
  }
}

}  // namespace koralog
