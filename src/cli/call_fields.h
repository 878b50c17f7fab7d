// The fields of one call read again from its node's log, at the offset its record keeps:
// the header's date, time, speed and name and the counts of the call's body, parsed by the
// same functions as the day load, so that they agree with the list line.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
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
};

// A date as logged (mm-dd-yy) as yyyy-mm-dd; the text itself when it holds no date.
std::string isoDate(const char* date);

// Reads calls again from the node logs: each log is opened once, on its own reader, so the
// log core's stream and line buffer are left as they are.
class CallRereader {
 public:
  explicit CallRereader(const LogCore& core) : core_(core) {}

  // Reads the line at offset in node's log; true when it is a call header, whose call is
  // then parsed into fields. False when the log cannot be opened or the line is no header.
  bool read(std::size_t node, FileOffset offset, CallFields& fields);

 private:
  LogReader* readerFor(std::size_t node);

  const LogCore& core_;
  std::vector<std::unique_ptr<LogReader>> readers_;
  std::vector<bool> tried_;
  ParseState parse_;
};

}  // namespace koralog
