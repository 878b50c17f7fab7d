// Reading a call again at its header's offset and taking its fields.
#include "cli/call_fields.h"

#include <cstdio>

#include "log/text_util.h"

namespace koralog {

std::string isoDate(const char* date) {
  DateKey key = dateKey(date);
  if (key.value < 10000101) return date;
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", key.value / 10000, key.value / 100 % 100,
                key.value % 100);
  return text;
}

LogReader* CallRereader::readerFor(std::size_t node) {
  if (node >= core_.nodes.nodeLogs.size()) return nullptr;
  if (readers_.size() <= node) {
    readers_.resize(node + 1);
    tried_.resize(node + 1, false);
  }
  if (!tried_[node]) {
    tried_[node] = true;
    readers_[node] = openLogShared(core_.nodes.nodeLogs[node]);
  }
  return readers_[node].get();
}

bool CallRereader::read(std::size_t node, FileOffset offset, CallFields& fields) {
  LogReader* reader = readerFor(node);
  if (reader == nullptr) return false;
  // Calls follow each other: the next call's header is usually where the last one ended.
  if (reader->freshAfterSeek() || reader->tell() != offset) reader->seek(offset, SEEK_SET);
  ParseState& parse = parse_;
  if (readLogLine(parse, *reader) <= 0 || !isCallHeader(parse)) return false;
  fields.local = isHiddenLocalCall(parse, false);
  extractCallDate(parse);
  extractCallTime(parse);
  extractCallSpeed(parse);
  extractCallName(parse);
  capitalizeName(parse.callName);
  DayTotals ignored;
  parseCallBody(parse, *reader, ignored, core_.flags);
  trimRight(parse.callSecurity);
  fields.date = isoDate(parse.callDate);
  fields.time = parse.callTime;
  fields.name = parse.callName;
  fields.speed = parse.callSpeed;
  fields.security = parse.callSecurity;
  fields.flags = parse.callFlags;
  fields.newUserNote = parse.newUserNote;
  fields.minutes = parse.callMinutes;
  fields.downloads = parse.callDownloads;
  fields.uploads = parse.callUploads;
  fields.messages = parse.callMessages;
  fields.pages = parse.callPages;
  fields.questionnaires = parse.callQuestionnaires;
  fields.newUser = parse.callIsNewUser;
  return true;
}

}  // namespace koralog
