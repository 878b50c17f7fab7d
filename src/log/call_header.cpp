// The first line of a call: the header test and its fields (date, time, speed, name), and
// reading a log line into the shared line buffer.
#include <cstring>

#include "log/call_record.h"
#include "log/log_scan.h"
#include "log/text_util.h"

namespace koralog {

namespace {

std::size_t textLength(const ParseState& parse) {
  return strnlen(parse.lineBuffer, sizeof parse.lineBuffer);
}

}  // namespace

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
  const char* line = parse.lineBuffer;
  // Most lines fail on column 2; only those that pass are measured.
  if (line[0] == '\0' || line[1] == '\0' || line[2] != '-') return false;
  if (textLength(parse) <= 23) return false;
  return std::strchr(parse.lineBuffer + 22, '(') != nullptr;
}

bool headerSaysLocal(const ParseState& parse) {
  return std::strstr(parse.lineBuffer, "Local") != nullptr;
}

bool isHiddenLocalCall(const ParseState& parse, bool showLocalCalls) {
  return !showLocalCalls && headerSaysLocal(parse);
}

void extractCallDate(ParseState& parse) { copyColumns(parse, 0, 8, parse.callDate); }

void extractCallTime(ParseState& parse) { copyColumns(parse, 10, 5, parse.callTime); }

void extractCallSpeed(ParseState& parse) { extractCallSpeed(parse, headerSaysLocal(parse)); }

// The speed ends at ')' or at the line end: a line end never becomes part of the list line.
void extractCallSpeed(ParseState& parse, bool saysLocal) {
  if (saysLocal) {
    std::strcpy(parse.callSpeed, "LOCAL");
    return;
  }
  const char* open = textLength(parse) > 21 ? std::strchr(parse.lineBuffer + 21, '(') : nullptr;
  if (open == nullptr) {
    std::strcpy(parse.callSpeed, " ");
    return;
  }
  std::size_t n = 0;
  for (const char* p = open + 1; *p != '\0' && *p != ')' && *p != '\n' && n < 6; ++p) {
    parse.callSpeed[n++] = *p;
  }
  parse.callSpeed[n] = '\0';
}

// The name stands from column 18, or after a "(...) " prefix that starts at column 17; it
// ends one character before its first '(' (the blank before the speed).
void extractCallName(ParseState& parse) {
  std::size_t length = textLength(parse);
  const char* source = "";
  if (length > 17 && parse.lineBuffer[17] == '(') {
    const char* close = std::strchr(parse.lineBuffer + 17, ')');
    if (close != nullptr) source = close[1] == '\0' ? close + 1 : close + 2;
  } else if (length > 18) {
    source = parse.lineBuffer + 18;
  }
  char* name = parse.callName;
  std::size_t n = 0;
  while (n < 20 && source[n] != '\0') {
    name[n] = source[n];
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
