// Rows written through a pointer into a buffer on the stack, sized for the longest row; a
// field that is not plain printable text takes the record writer's own way.
#include "cli/call_rows.h"

#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "cli/call_fields.h"
#include "cli/export_lists.h"
#include "lists/list_kind.h"

namespace koralog {

namespace {

// The longest row: six text fields of at most 20 bytes, each byte at most three in UTF-8,
// with quotes; eight numbers of at most 20 digits, two flags and the JSON member names.
constexpr std::size_t kLongestRow = 2048;

// The bytes a field cannot go out with as they are: all but printable ASCII, the quote, and
// the comma in CSV or the backslash in JSON.
constexpr std::array<bool, 256> specialBytes(char separator) {
  std::array<bool, 256> special{};
  for (std::size_t c = 0; c < 256; ++c)
    special[c] = c < 32 || c > 126 || c == '"' || c == static_cast<unsigned char>(separator);
  return special;
}
constexpr std::array<bool, 256> kCsvSpecial = specialBytes(',');
constexpr std::array<bool, 256> kJsonSpecial = specialBytes('\\');

// A count as digits; most counts are below 100.
char* putNumber(char* out, char* end, std::int64_t value) {
  if (value >= 0 && value < 10) {
    *out++ = static_cast<char>('0' + value);
    return out;
  }
  if (value >= 10 && value < 100) {
    *out++ = static_cast<char>('0' + value / 10);
    *out++ = static_cast<char>('0' + value % 10);
    return out;
  }
  return std::to_chars(out, end, value).ptr;
}

}  // namespace

CallRowFormatter::CallRowFormatter(OutputFormat format) : format_(format) {
  if (format_ != OutputFormat::Json) return;
  std::vector<std::string> columns = exportColumns(ListKind::Day);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    std::string before = jsonMemberStart(columns[i], i == 0);
    MemberStart start{};
    if (before.size() > sizeof start.text)
      throw std::logic_error("column name too long: " + before);
    start.size = before.copy(start.text, sizeof start.text);
    memberStarts_.push_back(start);
  }
}

char* CallRowFormatter::fieldStart(char* out, std::size_t field) {
  if (format_ == OutputFormat::Csv) {
    if (field > 0) *out++ = ',';
    return out;
  }
  const MemberStart& before = memberStarts_[field];
  // A fixed-size copy (the row has room to spare), advanced by the name's own length.
  std::memcpy(out, before.text, sizeof before.text);
  return out + before.size;
}

char* CallRowFormatter::text(char* out, const char* value, std::size_t most) {
  bool csv = format_ == OutputFormat::Csv;
  const std::array<bool, 256>& special = csv ? kCsvSpecial : kJsonSpecial;
  char* start = out;
  if (!csv) *out++ = '"';
  // Copied up to its NUL while checked: a field that needs more is written again the slow way.
  std::size_t size = 0;
  bool slow = false;
  for (; size < most && value[size] != '\0'; ++size) {
    out[size] = value[size];
    slow |= special[static_cast<unsigned char>(value[size])];
  }
  slow |= csv && size > 0 && (value[0] == ' ' || value[size - 1] == ' ');
  out += size;
  if (!csv) *out++ = '"';
  if (!slow) return out;
  slowField_.clear();
  appendTextField(slowField_, format_, std::string_view(value, size));
  std::memcpy(start, slowField_.data(), slowField_.size());
  return start + slowField_.size();
}

void CallRowFormatter::append(std::string& rows, const ParseState& parse, std::size_t node,
                              FileOffset offset) {
  if (std::memcmp(lastDate_, parse.callDate, sizeof lastDate_) != 0 || dateField_.empty()) {
    std::memcpy(lastDate_, parse.callDate, sizeof lastDate_);
    std::string date = isoDate(parse.callDate);
    char field[kLongestRow];
    dateField_.assign(field, text(field, date.c_str(), date.size()));
  }
  char row[kLongestRow];
  char* out = row;
  std::size_t field = 0;
  auto textField = [&](const auto& value) {
    out = text(fieldStart(out, field++), value, sizeof value);
  };
  auto numberField = [&](std::int64_t value) {
    out = fieldStart(out, field++);
    out = putNumber(out, row + sizeof row, value);
  };
  // A number, or what RecordWriter::none writes: an empty CSV field, a JSON null.
  auto figureField = [&](const auto& value) {
    out = fieldStart(out, field++);
    std::optional<std::int64_t> figure =
        figureIn(std::string_view(value, strnlen(value, sizeof value)));
    if (figure) {
      out = putNumber(out, row + sizeof row, *figure);
    } else if (format_ == OutputFormat::Json) {
      std::memcpy(out, "null", 4);
      out += 4;
    }
  };
  auto flagField = [&](bool value) {
    out = fieldStart(out, field++);
    const char* word = value ? "true" : "false";
    std::size_t size = value ? 4 : 5;
    std::memcpy(out, word, size);
    out += size;
  };
  out = fieldStart(out, field++);
  std::memcpy(out, dateField_.data(), dateField_.size());
  out += dateField_.size();
  textField(parse.callTime);
  numberField(static_cast<std::int64_t>(node) + 1);
  textField(parse.callName);
  figureField(parse.callSpeed);
  figureField(parse.callSecurity);
  for (std::int16_t count : {parse.callMinutes, parse.callDownloads, parse.callUploads,
                             parse.callMessages, parse.callPages, parse.callQuestionnaires})
    numberField(count);
  flagField(parse.callIsNewUser);
  flagField(parse.callSaysLocal);
  textField(parse.callFlags);
  numberField(offset);
  if (format_ == OutputFormat::Json) *out++ = '}';
  if (format_ == OutputFormat::Csv) *out++ = '\r';
  *out++ = '\n';
  rows.append(row, static_cast<std::size_t>(out - row));
}

}  // namespace koralog
