// The user search's scan: every call header's name against the name searched for, and the
// whole call of each hit parsed through the log reader, as the day list parses a call.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "log/day_load.h"
#include "log/log_scan.h"
#include "log/text_util.h"
#include "search/scan_run.h"

namespace koralog {

namespace {

constexpr std::size_t kLongestName = 18;

// The user-search line of the call just parsed; the name is capitalised here.
void formatUserLine(CallRecord& record, ParseState& parse, std::size_t node) {
  const char* weekday = weekdayName(parse.callDate);
  char monthDay[6];
  std::snprintf(monthDay, sizeof monthDay, "%.5s", parse.callDate);
  capitalizeName(parse.callName);
  int written = std::snprintf(record.text, sizeof record.text,
                              "%-18s %6s %5s %3s %5s %3d %2d %2d %5d %3zu %-9s %-5s",
                              parse.callName, parse.callSpeed, parse.callTime, weekday, monthDay,
                              parse.callMinutes, parse.callDownloads, parse.callUploads,
                              parse.callMessages, node + 1, parse.callSecurity, parse.callFlags);
  if (written < 0) record.text[0] = '\0';
}

class UserScan : public ScanRun {
 public:
  UserScan(LogCore& core, const std::string& name, const char* endDate, std::size_t start,
           SearchObserver& observer, const SearchPacing& pacing)
      : ScanRun(core, endDate, start, observer, pacing), name_(name) {
    if (name_ == "* Unknown *") kind_ = NameKind::Unknown;
    if (name_.size() > kLongestName) kind_ = NameKind::Never;
    // The name's first bytes and a mask of 0xff bytes over them, each loaded from its bytes
    // as a line's head is, so they agree on any byte order.
    std::size_t n = std::min<std::size_t>(name_.size(), sizeof head_);
    std::memcpy(&head_, name_.data(), n);
    unsigned char mask[sizeof headMask_] = {};
    std::memset(mask, 0xff, n);
    std::memcpy(&headMask_, mask, sizeof headMask_);
  }

  // A piece of the last date told that cannot hold the name changes nothing, whether it is
  // a header or not; only the others are tested.
  ScanStep pieceStart(const BlockScan& scan, FileOffset offset) override {
    const char* bytes = scan.bytesAt(offset);
    bool named = mayBeNamed(bytes);
    if (!named && sameDate(bytes)) return {};
    Header header = headerAt(scan, offset);
    if (header == Header::PastEnd) return stop();
    if (header == Header::None || !named) return {};
    takeHeader(scan, offset);
    extractCallName(core_.parse);
    if (name_ != core_.parse.callName) return {};
    return recordHit(offset);
  }

  ScanStep textCandidate(const BlockScan&, FileOffset, FileOffset) override { return {}; }

 private:
  // A name is always the start of the text it is taken from, so most headers are passed
  // over on a compare of that text, made on the header's bytes.
  bool mayBeNamed(const char* line) const {
    if (kind_ == NameKind::Never) return false;
    if (line[17] == '(' || kind_ == NameKind::Unknown) return true;
    std::uint64_t head;
    std::memcpy(&head, line + 18, sizeof head);
    if ((head & headMask_) != head_) return false;
    return std::memcmp(line + 18, name_.data(), name_.size()) == 0;
  }

  // Reads the call again through the reader, from its header to its end line, and goes on
  // after that line.
  ScanStep recordHit(FileOffset header) {
    CallRecord* record = nextSlot();
    if (record == nullptr) return stop();
    LogState& log = core_.log;
    ParseState& parse = core_.parse;
    LogReader& file = *log.logFile;
    file.seek(header, SEEK_SET);
    readLogLine(parse, file);
    record->logOffset = header;
    record->node = log.currentNode;
    record->foundOffset = -1;
    parse.callIsHiddenLocal = isHiddenLocalCall(parse, log.showLocalCalls);
    extractCallDate(parse);
    extractCallSpeed(parse);
    extractCallTime(parse);
    extractCallName(parse);
    bool ended = parseCallBody(parse, file, core_.totals, core_.flags);
    addCallToTotals(parse, core_.totals);
    trimRight(parse.callSecurity);
    char shown[96];
    std::snprintf(shown, sizeof shown, "  %s found on %s %s on node %3zu", parse.callName,
                  parse.callDate, parse.callTime, log.currentNode + 1);
    record->date = dateKey(parse.callDate);
    formatUserLine(*record, parse, log.currentNode);
    if (!hitWritten(shown) || !ended) return stop();
    return {ScanStep::Kind::ResumeAt, file.tell()};
  }

  std::string name_;
  // A name longer than a call's name is never found; "* Unknown *" is the name of any
  // header without one.
  enum class NameKind { Plain, Unknown, Never };
  NameKind kind_ = NameKind::Plain;
  std::uint64_t head_ = 0;      // the name's first 8 bytes, as loaded from a line
  std::uint64_t headMask_ = 0;  // 0xff in the bytes of head_ that the name has
};

}  // namespace

ScanResult scanForUser(LogCore& core, const std::string& name, const char* endDate,
                       std::size_t start, SearchObserver& observer, const SearchPacing& pacing) {
  if (!core.log.logFile) return {start, ScanEnd::Done};
  UserScan run(core, name, endDate, start, observer, pacing);
  BlockScan scan(*core.log.logFile, TextProbe{});
  return run.runFrom(scan);
}

}  // namespace koralog
