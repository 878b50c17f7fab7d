// The day list's record of a call made straight from the parse state: byte for byte what
// exportTable writes through a RecordWriter from the call's fields, without the fields'
// strings or a call per field, for exports of every call of a log.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/export_format.h"
#include "log/call_record.h"

namespace koralog {

class CallRowFormatter {
 public:
  // format: CSV or JSON Lines.
  explicit CallRowFormatter(OutputFormat format);

  // Appends the whole row, line end included, of the call parsed into parse; node is the
  // node log's index, offset where the call's header starts in it.
  void append(std::string& rows, const ParseState& parse, std::size_t node, FileOffset offset);

 private:
  // Writes value, up to its NUL or `most` bytes, as a field from out on; returns the end.
  char* text(char* out, const char* value, std::size_t most);
  char* fieldStart(char* out, std::size_t field);

  // JSON: what goes before a member, "{" or "," and the quoted name and ':'.
  struct MemberStart {
    char text[24];
    std::size_t size;
  };

  OutputFormat format_;
  std::vector<MemberStart> memberStarts_;
  // The last call's date and its field (yyyy-mm-dd): calls come a day at a time.
  char lastDate_[sizeof ParseState::callDate] = {};
  std::string dateField_;
  std::string slowField_;  // a field that needs mapping, quotes or escapes
};

}  // namespace koralog
