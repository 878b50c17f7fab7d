// The CSV and JSON Lines writer: quoting, escaping and the code page 437 mapping of log text.
#include "cli/export_format.h"

#include <algorithm>
#include <charconv>

#include "cli/terminal_safe.h"

namespace koralog {

namespace {

bool csvNeedsQuotes(std::string_view value) {
  if (value.empty()) return false;
  if (value.front() == ' ' || value.back() == ' ') return true;
  for (char c : value)
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  return false;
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
  std::size_t start = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '"' && value[i] != '\\') continue;
    row.append(value, start, i - start);
    row += '\\';
    start = i;  // the quote or backslash itself goes out with the next stretch
  }
  row.append(value, start);
  row += '"';
}

// True when every byte is printable ASCII, which the code page 437 mapping leaves as it is.
bool plainAscii(std::string_view value) {
  for (char c : value)
    if (c < 32 || c > 126) return false;
  return true;
}

// Rows are gathered and written in blocks of about this size.
constexpr std::size_t kFlushSize = 64 * 1024;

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

std::string jsonMemberStart(const std::string& name, bool first) {
  std::string before(1, first ? '{' : ',');
  appendJson(before, name);
  before.push_back(':');
  return before;
}

RecordWriter::RecordWriter(OutputFormat format, std::ostream& out, std::vector<std::string> columns)
    : format_(format), out_(out) {
  if (format_ == OutputFormat::Json) {
    // What goes before each member: the object's opening or a comma, and the quoted name;
    // a member past the columns is named "extra".
    columns.emplace_back("extra");
    for (std::size_t i = 0; i < columns.size(); ++i) {
      memberStarts_.push_back(jsonMemberStart(columns[i], i == 0));
    }
    return;
  }
  if (format_ != OutputFormat::Csv) return;
  for (const std::string& column : columns) {
    if (!row_.empty()) row_ += ',';
    appendCsv(row_, column);
  }
  out_ << row_ << "\r\n";
  row_.clear();
}

RecordWriter::~RecordWriter() { flush(); }

void RecordWriter::flush() {
  out_.write(row_.data(), static_cast<std::streamsize>(row_.size()));
  row_.clear();
}

void RecordWriter::fieldStart() {
  if (format_ == OutputFormat::Csv) {
    if (field_ > 0) row_ += ',';
  } else {
    row_ += memberStarts_[std::min(field_, memberStarts_.size() - 1)];
  }
  ++field_;
}

void RecordWriter::raw(std::string_view value) {
  fieldStart();
  row_ += value;
}

void appendTextField(std::string& row, OutputFormat format, std::string_view value) {
  std::string mapped;
  if (!plainAscii(value)) {
    mapped = terminalSafe(std::string(value));
    value = mapped;
  }
  if (format == OutputFormat::Csv)
    appendCsv(row, value);
  else
    appendJson(row, value);
}

void RecordWriter::text(std::string_view value) {
  fieldStart();
  appendTextField(row_, format_, value);
}

void RecordWriter::number(std::int64_t value) {
  char digits[24];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  raw(error == std::errc() ? std::string_view(digits, static_cast<std::size_t>(end - digits)) : "");
}

void RecordWriter::flag(bool value) { raw(value ? "true" : "false"); }

void RecordWriter::none() { raw(format_ == OutputFormat::Csv ? "" : "null"); }

void RecordWriter::endRow() {
  if (format_ == OutputFormat::Json) row_ += field_ == 0 ? "{}" : "}";
  row_ += format_ == OutputFormat::Csv ? "\r\n" : "\n";
  field_ = 0;
  if (row_.size() >= kFlushSize) flush();
}

}  // namespace koralog
