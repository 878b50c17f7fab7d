// The fields of the calls of a list: the header's date, time, speed and name and the counts
// of the call's body, as the day load parses them, so that they agree with the list line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/log_core.h"

namespace koralog {

struct CallFields {
  std::string date;  // yyyy-mm-dd with the windowed year; the date as logged when it is none
  std::string time;
  std::string name;  // as logged, capitalised
  std::string speed;
  std::string security;
  std::string flags;
  std::string newUserNote;
  int minutes = 0;
  int downloads = 0;
  int uploads = 0;
  int messages = 0;
  int pages = 0;
  int questionnaires = 0;
  bool newUser = false;
  bool local = false;
  friend bool operator==(const CallFields&, const CallFields&) = default;
};

// A date as logged (mm-dd-yy) as yyyy-mm-dd; the text itself when it holds no date.
std::string isoDate(const char* date);

// The number a figure of the log holds (a speed, a security level): its digits, with blanks
// around them; none when it holds anything else ("LOCAL", "Unk", no speed at all).
std::optional<std::int64_t> figureIn(std::string_view field);

// The fields of the call just parsed into parse, header and body.
void takeCallFields(const ParseState& parse, CallFields& fields);

// Reads calls again from the node logs: each log is opened once, on its own reader, so the
// log core's stream and line buffer are left as they are.
class CallRereader {
 public:
  explicit CallRereader(const LogCore& core) : core_(core) {}

  // Reads the line at offset in node's log; true when it is a call header, whose call is
  // then parsed into fields. False when the log cannot be opened or the line is no header.
  bool read(std::size_t node, FileOffset offset, CallFields& fields);
  // Reads the line piece at offset in node's log and keeps what a string-search hit shows
  // of it (foundPart), in the log's own case; false when the log cannot be opened or read.
  bool readFound(std::size_t node, FileOffset offset, std::string& found);

 private:
  LogReader* readerFor(std::size_t node);

  const LogCore& core_;
  std::vector<std::unique_ptr<LogReader>> readers_;
  std::vector<bool> tried_;
  ParseState parse_;
};

// The fields of the entries of the call table. Installed as the core's day-load observer it
// keeps each call's fields as the day load parses it, by the record's place in the table's
// storage (which sorting does not move), so that the day lists, the bulk of an export, are
// read once; any other entry (a special list's "=" line, a search hit) is read again from
// its log.
class TableCallFields : public DayLoadObserver {
 public:
  explicit TableCallFields(const LogCore& core) : core_(core), rereader_(core) {}

  void callLoaded(const CallRecord& record, const ParseState& parse) override;

  // The fields of the call of a table entry; nullptr when the entry is no call.
  const CallFields* fieldsOf(const CallRecord& record);
  // The line a string-search hit was found in, as the log holds it; nullptr when the entry
  // keeps no such line or it cannot be read again.
  const std::string* foundLineOf(const CallRecord& record);
  // How many entries were read again from their log so far.
  std::size_t readAgain() const { return readAgain_; }

 private:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  struct Loaded {
    std::size_t node = 0;
    FileOffset offset = -1;
    CallFields fields;
  };

  std::size_t storageIndex(const CallRecord& record) const;

  const LogCore& core_;
  std::vector<Loaded> loaded_;  // by storage index
  CallRereader rereader_;
  CallFields reread_;
  std::string found_;
  std::size_t readAgain_ = 0;
};

}  // namespace koralog
