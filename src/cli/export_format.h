// The machine-readable forms of the print mode: CSV (RFC 4180, a header row, CR LF line
// ends) and JSON Lines (one object per line). Log text goes out as the text format writes it:
// every byte outside 32..126 as its code page 437 glyph in UTF-8, so no control byte reaches
// either form; CSV quotes a field that holds a comma, a quote or a leading or trailing blank,
// JSON escapes the quote and the backslash.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace koralog {

enum class OutputFormat { Text, Csv, Json };

// The format a --format= word names ("text", "csv", "json"); false for any other word.
bool parseOutputFormat(const std::string& word, OutputFormat& format);

// Appends log text (or any bytes) as a field's value in format (CSV or JSON): mapped through
// code page 437, then quoted or escaped as the format needs.
void appendTextField(std::string& row, OutputFormat format, std::string_view value);

// What goes before a JSON member: the object's opening (the first member) or a comma, and
// the quoted name and ':'.
std::string jsonMemberStart(const std::string& name, bool first);

// Writes rows of named fields in CSV or JSON Lines. The CSV header row is written when the
// writer is made; each row's fields come in the order of the columns. Rows are written to
// the stream in blocks, the last when the writer ends.
class RecordWriter {
 public:
  RecordWriter(OutputFormat format, std::ostream& out, std::vector<std::string> columns);
  ~RecordWriter();
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  // Log text (or any bytes): written through the code page 437 mapping.
  void text(std::string_view value);
  void number(std::int64_t value);
  void flag(bool value);
  // A field the record has no value for: an empty CSV field, a JSON null.
  void none();
  void endRow();
  // Writes the rows gathered so far.
  void flush();

 private:
  void fieldStart();
  void raw(std::string_view value);

  OutputFormat format_;
  std::ostream& out_;
  std::vector<std::string> memberStarts_;  // JSON: per column, and last for any field past them
  std::size_t field_ = 0;
  std::string row_;  // the rows not yet written
};

}  // namespace koralog
