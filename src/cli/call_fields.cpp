// The fields of a call: taken from the parse state, kept from the day load or read again at
// the call header's offset.
#include "cli/call_fields.h"

#include <cstdint>
#include <cstdio>
#include <functional>

#include "log/text_util.h"
#include "search/search_range.h"

namespace koralog {

std::string isoDate(const char* date) {
  DateKey key = dateKey(date);
  if (key.value < 10000101) return date;
  // key.value is yyyymmdd: its digits, with a '-' before the month and the day.
  std::string text = "0000-00-00";
  std::int32_t value = key.value;
  for (std::size_t i = text.size(); i-- > 0;) {
    if (text[i] == '-') continue;
    text[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return text;
}

std::optional<std::int64_t> figureIn(std::string_view field) {
  std::string_view digits = trimmed(field);
  // Digits only, and few enough for any count: a speed has six at most.
  if (digits.empty() || digits.size() > 18) return std::nullopt;
  std::int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

void takeCallFields(const ParseState& parse, CallFields& fields) {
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
  fields.local = parse.callSaysLocal;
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
  extractCallDate(parse);
  DayTotals ignored;
  parseCall(parse, *reader, ignored, core_.flags, core_.log.showLocalCalls);
  takeCallFields(parse, fields);
  return true;
}

bool CallRereader::readFound(std::size_t node, FileOffset offset, std::string& found) {
  LogReader* reader = readerFor(node);
  if (reader == nullptr || offset < 0 || !reader->seek(offset, SEEK_SET)) return false;
  if (readLogLine(parse_, *reader) <= 0) return false;
  found = foundPart(parse_.lineBuffer);
  return true;
}

// The record's place in the table's storage, which sorting leaves where it is; npos for a
// record from elsewhere.
std::size_t TableCallFields::storageIndex(const CallRecord& record) const {
  const CallTable& table = core_.table;
  if (!table.storage) return npos;
  std::less<const CallRecord*> before;
  const CallRecord* first = table.storage.get();
  if (before(&record, first) || !before(&record, first + table.slots.size())) return npos;
  return static_cast<std::size_t>(&record - first);
}

void TableCallFields::callLoaded(const CallRecord& record, const ParseState& parse) {
  std::size_t index = storageIndex(record);
  if (index == npos) return;
  if (loaded_.size() <= index) loaded_.resize(index + 1);
  Loaded& entry = loaded_[index];
  entry.node = record.node;
  entry.offset = record.logOffset;
  takeCallFields(parse, entry.fields);
}

// A record loaded into the same storage holds the same call when its node and offset agree:
// the fields of a call do not depend on the list it is shown in.
const CallFields* TableCallFields::fieldsOf(const CallRecord& record) {
  std::size_t index = storageIndex(record);
  if (index < loaded_.size() && loaded_[index].offset == record.logOffset &&
      loaded_[index].node == record.node)
    return &loaded_[index].fields;
  ++readAgain_;
  return rereader_.read(record.node, record.logOffset, reread_) ? &reread_ : nullptr;
}

const std::string* TableCallFields::foundLineOf(const CallRecord& record) {
  if (record.foundOffset < 0) return nullptr;
  return rereader_.readFound(record.node, record.foundOffset, found_) ? &found_ : nullptr;
}

}  // namespace koralog
