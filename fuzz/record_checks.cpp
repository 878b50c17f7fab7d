// A small CSV reader and JSON Lines reader that accept exactly the forms they check.
#include "record_checks.h"

#include <cctype>
#include <cstddef>
#include <string>

#include "fuzz_support.h"

namespace koralog::fuzz {

namespace {

// Drops every CR, so the terminal check in csvFault sees the CR LF line ends only as LF.
std::string withoutCr(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

std::string rowFault(std::size_t row, std::size_t fields, std::size_t first) {
  return "row " + std::to_string(row) + " has " + std::to_string(fields) +
         " fields, the first row " + std::to_string(first);
}

// Reads one JSON object from the front of a line.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  // The members of the object the whole text holds; false when it is anything else.
  bool object(std::size_t& members) {
    // The reader allows no whitespace anywhere, and done() after the closing brace makes any
    // trailing text a failure.
    members = 0;
    if (!eat('{')) return false;
    if (eat('}')) return done();
    // After a comma string() must match again, so a trailing comma such as {"a":1,} fails.
    do {
      if (!string() || !eat(':') || !value()) return false;
      ++members;
    } while (eat(','));
    return eat('}') && done();
  }

 private:
  bool done() const { return at_ == text_.size(); }
  bool eat(char c) {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  bool word(std::string_view w) {
    if (text_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }
  bool digits() {
    std::size_t start = at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    return at_ > start;
  }
  bool value() {
    if (at_ >= text_.size()) return false;
    char c = text_[at_];
    if (c == '"') return string();
    // A number is an optional minus and at least one digit: "1.5" or "1e3" leaves text that the
    // following eat(',') or eat('}') cannot take.
    if (c == '-' || (c >= '0' && c <= '9')) {
      eat('-');
      return digits();
    }
    return word("true") || word("false") || word("null");
  }
  bool string() {
    if (!eat('"')) return false;
    while (at_ < text_.size()) {
      unsigned char c = static_cast<unsigned char>(text_[at_++]);
      if (c == '"') return true;
      // A raw byte below 0x20 inside a string fails; it must appear escaped.
      if (c < 0x20) return false;
      if (c != '\\') continue;
      if (at_ >= text_.size()) return false;
      char escape = text_[at_++];
      if (escape == 'u') {
        for (int k = 0; k < 4; ++k, ++at_)
          if (at_ >= text_.size() || !std::isxdigit(static_cast<unsigned char>(text_[at_])))
            return false;
      } else if (std::string_view("\"\\/bfnrt").find(escape) == std::string_view::npos) {
        return false;
      }
    }
    // The text ended before the closing quote.
    return false;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::string csvFault(std::string_view text) {
  if (!safeForTerminal(withoutCr(text))) return "a control byte, or not UTF-8";
  // A row without a comma has one field, so fields starts at 1; columns is taken from row 0, the
  // header row.
  std::size_t columns = 0, fields = 1, row = 0;
  bool quoted = false, fieldStart = true, afterQuote = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      if (c == '\r' || c == '\n') return "a line end inside a quoted field";
      if (c != '"') continue;
      if (i + 1 < text.size() && text[i + 1] == '"') {
        ++i;
        continue;
      }
      quoted = false;
      afterQuote = true;
      continue;
    }
    // After a closing quote only a comma or the CR of the line end may follow.
    if (afterQuote && c != ',' && c != '\r') return "text after a field's closing quote";
    afterQuote = false;
    if (c == '"') {
      if (!fieldStart) return "a quote inside a field that is not quoted";
      quoted = true;
      fieldStart = false;
    } else if (c == ',') {
      ++fields;
      fieldStart = true;
    } else if (c == '\r') {
      if (i + 1 >= text.size() || text[i + 1] != '\n') return "a CR without its LF";
      ++i;
      // For example, the header "a,b\r\n" sets columns to 2, and a next row "1,2,3\r\n" gives "row
      // 1 has 3 fields, the first row 2".
      if (row == 0) columns = fields;
      if (fields != columns) return rowFault(row, fields, columns);
      ++row;
      fields = 1;
      fieldStart = true;
    } else if (c == '\n') {
      return "an LF without its CR";
    } else {
      fieldStart = false;
    }
  }
  if (quoted) return "a quoted field without its closing quote";
  // An empty text passes, because it has no records to check.
  if (!text.empty() && !text.ends_with("\r\n")) return "the last record without its CR LF";
  return "";
}

std::string jsonLinesFault(std::string_view text) {
  if (!safeForTerminal(text)) return "a control byte, or not UTF-8";
  if (!text.empty() && !text.ends_with('\n')) return "the last line without its line end";
  std::size_t first = 0, line = 0;
  while (!text.empty()) {
    // The check above guarantees the text ends in LF, so find always succeeds here, and end + 1
    // removes the line together with its LF.
    std::size_t end = text.find('\n');
    std::size_t members = 0;
    // An empty line is not an object, so a blank line is a fault.
    if (!JsonReader(text.substr(0, end)).object(members))
      return "line " + std::to_string(line) + " is not one JSON object";
    if (line == 0) first = members;
    if (members != first) return rowFault(line, members, first);
    text.remove_prefix(end + 1);
    ++line;
  }
  return "";
}

}  // namespace koralog::fuzz
