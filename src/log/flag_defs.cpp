// The operator's flag definitions: reading KORALOG.FLG and marking the calls whose lines hold
// a defined phrase.
#include "log/flag_defs.h"

#include <algorithm>
#include <cstring>

#include "log/call_record.h"
#include "log/log_position.h"
#include "log/regular_file.h"
#include "log/text_util.h"

namespace koralog {

namespace {

constexpr std::size_t kMostFlagDefs = 99;
constexpr int kFlagLineLimit = 79;

// A definition is a letter, a blank and a phrase between exactly two double quotes.
bool isValidDefinition(const char* line) {
  std::size_t length = std::strlen(line);
  return std::count(line, line + length, '"') == 2 && length >= 5 && line[0] != ' ' &&
         line[1] == ' ';
}

FlagDef makeDefinition(const char* line) {
  FlagDef def;
  def.letter = line[0];
  const char* open = std::strchr(line, '"') + 1;
  const char* close = std::strchr(open, '"');
  std::size_t n =
      std::min<std::size_t>(static_cast<std::size_t>(close - open), sizeof def.phrase - 1);
  std::memcpy(def.phrase, open, n);
  def.phrase[n] = '\0';
  return def;
}

}  // namespace

// Lines longer than the limit arrive in pieces, each judged as a line of its own; the table
// stops quietly at 99 definitions.
bool loadFlagDefs(FlagDefTable& table, const std::string& programDirectory, int& invalidLine,
                  int* openError) {
  table.flagDefs.clear();
  table.flagDefCount = 0;
  invalidLine = 0;
  int error = 0;
  std::unique_ptr<LogReader> file = openLogShared(programDirectory + "KORALOG.FLG", &error);
  if (!file && !isMissingFile(error)) {
    if (openError != nullptr) *openError = error;
    return false;
  }
  if (!file) return true;
  char line[kFlagLineLimit + 1];
  int lineNumber = 0;
  while (table.flagDefCount < kMostFlagDefs && file->readLine(line, kFlagLineLimit) > 0) {
    ++lineNumber;
    toUpperAscii(line);
    trimRight(line);
    if (line[0] == '\0') continue;
    if (!isValidDefinition(line)) {
      invalidLine = lineNumber;
      table.flagDefs.clear();
      table.flagDefCount = 0;
      return false;
    }
    table.flagDefs.push_back(makeDefinition(line));
    ++table.flagDefCount;
  }
  return true;
}

void matchFlags(const FlagDefTable& table, ParseState& parse) {
  if (table.flagDefs.empty()) return;
  char upperLine[sizeof parse.lineBuffer];
  std::memcpy(upperLine, parse.lineBuffer, sizeof upperLine);
  upperLine[sizeof upperLine - 1] = '\0';
  toUpperAscii(upperLine);
  char* flags = parse.callFlags;
  for (const FlagDef& def : table.flagDefs) {
    if (std::strstr(upperLine, def.phrase) == nullptr) continue;
    if (std::strchr(flags, def.letter) != nullptr) continue;
    std::size_t n = std::strlen(flags);
    if (n == 4) {
      std::strcpy(flags + n, "*");
    } else if (n < 4) {
      flags[n] = def.letter;
      flags[n + 1] = '\0';
    }
  }
}

}  // namespace koralog
