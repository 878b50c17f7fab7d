// The CSV and JSON Lines writer: quoting, escaping and the code page 437 mapping of log text.
#include "cli/export_format.h"

#include "cli/print_mode.h"

namespace koralog {

namespace {

bool csvNeedsQuotes(std::string_view value) {
  if (value.empty()) return false;
  if (value.front() == ' ' || value.back() == ' ') return true;
  return value.find_first_of(",\"\r\n") != std::string_view::npos;
}

void appendCsv(std::string& row, std::string_view value) {
  if (!csvNeedsQuotes(value)) {
    row += value;
    return;
  }
  row += '"';
  for (char c : value) {
    if (c == '"') row += '"';
    row += c;
  }
  row += '"';
}

// The value is already free of control bytes: only the quote and the backslash need escapes.
void appendJson(std::string& row, std::string_view value) {
  row += '"';
  for (char c : value) {
    if (c == '"' || c == '\\') row += '\\';
    row += c;
  }
  row += '"';
}

}  // namespace

bool parseOutputFormat(const std::string& word, OutputFormat& format) {
  if (word == "text")
    format = OutputFormat::Text;
  else if (word == "csv")
    format = OutputFormat::Csv;
  else if (word == "json")
    format = OutputFormat::Json;
  else
    return false;
  return true;
}

RecordWriter::RecordWriter(OutputFormat format, std::ostream& out, std::vector<std::string> columns)
    : format_(format), out_(out), columns_(std::move(columns)) {
  if (format_ != OutputFormat::Csv) return;
  for (const std::string& column : columns_) {
    if (!row_.empty()) row_ += ',';
    appendCsv(row_, column);
  }
  out_ << row_ << "\r\n";
  row_.clear();
}

void RecordWriter::fieldStart() {
  if (format_ == OutputFormat::Csv) {
    if (field_ > 0) row_ += ',';
  } else {
    row_ += field_ == 0 ? "{" : ",";
    appendJson(row_, field_ < columns_.size() ? columns_[field_] : std::string("extra"));
    row_ += ':';
  }
  ++field_;
}

void RecordWriter::raw(std::string_view value) {
  fieldStart();
  row_ += value;
}

void RecordWriter::text(std::string_view value) {
  fieldStart();
  std::string safe = terminalSafe(std::string(value));
  if (format_ == OutputFormat::Csv)
    appendCsv(row_, safe);
  else
    appendJson(row_, safe);
}

void RecordWriter::number(std::int64_t value) { raw(std::to_string(value)); }

void RecordWriter::flag(bool value) { raw(value ? "true" : "false"); }

void RecordWriter::none() { raw(format_ == OutputFormat::Csv ? "" : "null"); }

void RecordWriter::endRow() {
  if (format_ == OutputFormat::Json) row_ += field_ == 0 ? "{}" : "}";
  out_ << row_ << (format_ == OutputFormat::Csv ? "\r\n" : "\n");
  row_.clear();
  field_ = 0;
}

}  // namespace koralog
