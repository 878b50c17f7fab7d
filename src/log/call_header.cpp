// The first line of a call: the header test and its fields (date, time, speed, name), and
// reading a log line into the shared line buffer.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "log/call_record.h"
#include "log/text_util.h"

namespace koralog {

namespace {

// A NUL in a header is a byte the BBS wrote; it shows as its glyph, a blank.
char shownByte(char c) { return c == '\0' ? ' ' : c; }

// Copies at most count characters of the header from column `from`, up to its line end.
void copyHeaderColumns(const ParseState& parse, std::size_t from, std::size_t count, char* out) {
  std::string_view line = lineAsRead(parse);
  std::size_t n = 0;
  for (std::size_t i = from; i < line.size() && n < count; ++i) out[n++] = shownByte(line[i]);
  out[n] = '\0';
}

}  // namespace

std::string_view lineAsRead(const ParseState& parse) {
  std::size_t text = strnlen(parse.lineBuffer, sizeof parse.lineBuffer);
  auto length = static_cast<std::size_t>(parse.lineLength > 0 ? parse.lineLength : 0);
  // lineLength tells the line only while lineBuffer still ends there.
  if (length > text && length < sizeof parse.lineBuffer && parse.lineBuffer[length] == '\0')
    return {parse.lineBuffer, length};
  return {parse.lineBuffer, text};
}

int readLogLine(ParseState& parse, LogReader& log) {
  int length = log.readLine(parse.lineBuffer, 121);
  if (length > 0) {
    parse.lineLength = length;
    parse.lineOffset = log.lineStart();
  }
  if (parse.progress != nullptr && ++parse.linesSinceProgress >= kLinesPerProgress) {
    parse.linesSinceProgress = 0;
    parse.progress->working();
  }
  return length;
}

bool isCallHeader(const ParseState& parse) {
  // Most lines fail on column 2; only those that pass are measured.
  if (parse.lineBuffer[2] != '-') return false;
  std::string_view line = lineAsRead(parse);
  if (line.size() <= 23 || line.find('(', 22) == std::string_view::npos) return false;
  return isRealDate(parse.lineBuffer);
}

bool headerSaysLocal(const ParseState& parse) {
  return lineAsRead(parse).find("Local") != std::string_view::npos;
}

bool isHiddenLocalCall(const ParseState& parse, bool showLocalCalls) {
  return !showLocalCalls && headerSaysLocal(parse);
}

void extractCallDate(ParseState& parse) { copyHeaderColumns(parse, 0, 8, parse.callDate); }

void extractCallTime(ParseState& parse) { copyHeaderColumns(parse, 10, 5, parse.callTime); }

void extractCallSpeed(ParseState& parse) { extractCallSpeed(parse, headerSaysLocal(parse)); }

// The speed ends at ')' or at the line end: a line end never becomes part of the list line.
void extractCallSpeed(ParseState& parse, bool saysLocal) {
  if (saysLocal) {
    std::strcpy(parse.callSpeed, "LOCAL");
    return;
  }
  std::string_view line = lineAsRead(parse);
  std::size_t open = line.size() > 21 ? line.find('(', 21) : std::string_view::npos;
  if (open == std::string_view::npos) {
    std::strcpy(parse.callSpeed, " ");
    return;
  }
  std::size_t n = 0;
  for (std::size_t i = open + 1; i < line.size() && line[i] != ')' && line[i] != '\n' && n < 6;
       ++i) {
    parse.callSpeed[n++] = shownByte(line[i]);
  }
  parse.callSpeed[n] = '\0';
}

// The name stands from column 18, or after a "(...) " prefix that starts at column 17; it
// ends one character before its first '(' (the blank before the speed).
void extractCallName(ParseState& parse) {
  std::string_view line = lineAsRead(parse);
  std::string_view source;
  if (line.size() > 17 && line[17] == '(') {
    std::size_t close = line.find(')', 17);
    if (close != std::string_view::npos) source = line.substr(std::min(close + 2, line.size()));
  } else if (line.size() > 18) {
    source = line.substr(18);
  }
  char* name = parse.callName;
  std::size_t n = 0;
  while (n < 20 && n < source.size()) {
    name[n] = shownByte(source[n]);
    ++n;
  }
  name[n] = '\0';
  const char* paren = std::strchr(name, '(');
  std::size_t p = paren != nullptr ? static_cast<std::size_t>(paren - name) : 20;
  if (p == 0) {
    name[0] = '\0';
  } else if (p - 1 < n) {
    name[p - 1] = '\0';
    if (p >= 2 && name[p - 2] == ' ') name[p - 2] = '\0';
  }
  trimRight(name);
  name[18] = '\0';
  if (name[0] == '\0') std::strcpy(name, "* Unknown *");
}

char* capitalizeName(char* name) {
  bool wordStart = true;
  for (char* p = name; *p != '\0'; ++p) {
    *p = wordStart ? toUpperAscii(*p) : toLowerAscii(*p);
    wordStart = *p == ' ' || *p == ',' || *p == '.' || *p == '-';
  }
  return name;
}

}  // namespace koralog
