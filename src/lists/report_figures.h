// The figures of the report over a range of days: what the board did, gathered from the
// same day loads and list walks as the day list and the special lists, and summed, counted
// and ranked here. No screen and no output form: report_text.h and the print mode's forms
// write them.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "lists/list_kind.h"
#include "lists/text_numbers.h"
#include "log/call_record.h"
#include "log/day_totals.h"

namespace koralog {

// Calendar steps over DateKeys (yyyymmdd): a valid date as a count of days and back.
long daysOfKey(DateKey key);
DateKey keyOfDays(long days);
// 0 Sunday .. 6 Saturday.
int weekdayOfKey(DateKey key);
// The key as the log writes a date, "mm-dd-yy", and as ISO 8601, "yyyy-mm-dd".
std::string logDateText(DateKey key);
std::string isoDateText(DateKey key);
// True when key names a real calendar date.
bool isCalendarDate(DateKey key);

// The critical entries by what made them: the three phrases of a call's body, and the
// lines beginning with '=' between calls.
enum class CriticalKind { AccessDenied, PasswordFailure, AttemptedLogon, SystemLine };
inline constexpr std::size_t kCriticalKinds = 4;

struct CallerFigures {
  std::string name;  // as the day list shows it
  std::size_t calls = 0;
  std::size_t minutes = 0;
  std::size_t downloads = 0;
  std::size_t uploads = 0;
  DateKey firstDate;
  std::string firstTime;
  DateKey lastDate;
  std::string lastTime;
};

struct FileFigures {
  std::string name;  // as the transfer lists show it
  std::size_t times = 0;
  std::size_t callers = 0;  // distinct callers
};

struct NameCount {
  std::string name;
  std::size_t count = 0;
};

struct DayFigures {
  DateKey date;
  std::size_t calls = 0;
  std::size_t minutes = 0;
};

struct NewUserEntry {
  DateKey date;
  std::string time;
  std::string name;
  std::string note;
  std::size_t node = 0;  // index
};

struct CriticalEvent {
  DateKey date;
  std::string time;  // "" for a line between calls
  std::string name;  // as logged; "" for a line between calls
  std::string text;  // the critical list's message, or the '=' line
  CriticalKind kind = CriticalKind::AccessDenied;
  std::size_t node = 0;
};

// The new users a report lists: the last of the range, at most this many or `top`.
inline constexpr std::size_t kReportNewUsersListed = 100;

struct NodeFigures {
  std::size_t node = 0;  // index
  std::size_t calls = 0;
  std::size_t minutes = 0;
};

struct ReportSummary {
  std::size_t days = 0;  // days in the range
  std::size_t daysWithCalls = 0;
  std::size_t calls = 0;
  std::size_t distinctCallers = 0;
  std::size_t minutes = 0;
  std::size_t downloads = 0;
  std::size_t uploads = 0;
  std::size_t messages = 0;
  std::size_t pages = 0;
  std::size_t questionnaires = 0;
  std::size_t newUsers = 0;
  std::size_t carrierDrops = 0;
  std::size_t loginFailures = 0;  // access denied and password failures
  std::size_t otherCritical = 0;  // attempted log-ons as another name and '=' lines
  DateKey busiestDay;             // 0 when no day had a call
  std::size_t busiestDayCalls = 0;
  int busiestHour = -1;  // -1 when no call had an hour
  std::size_t busiestHourCalls = 0;
};

using WeekdayHours = std::array<std::array<std::size_t, 24>, 7>;

struct ReportFigures {
  DateKey from;
  DateKey to;
  bool allNodes = false;
  bool localShown = true;  // local calls counted as the day list counts them
  std::size_t top = 10;
  bool stopped = false;   // the reading was stopped: the figures cover part of the range
  bool cutShort = false;  // a day had more calls than the call slots hold
  ReportSummary summary;
  std::vector<DayFigures> days;  // every day of the range, in order
  WeekdayHours weekdayHours{};   // [weekday][hour]
  std::vector<CallerFigures> topByCalls;
  std::vector<CallerFigures> topByMinutes;
  std::vector<FileFigures> topDownloads;
  std::vector<FileFigures> topUploads;
  std::vector<NameCount> topDownloaders;
  std::vector<NameCount> topUploaders;
  std::vector<NewUserEntry> newUsers;  // the last listed, in date and time order
  std::size_t newUserCount = 0;        // every new user's call of the range
  std::array<std::size_t, kCriticalKinds> criticalByKind{};
  std::vector<NameCount> topCriticalCallers;
  std::vector<CriticalEvent> lastEvents;  // the last `top`, oldest first
  std::vector<NameCount> speeds;          // calls per connect speed, local calls apart
  std::size_t localCalls = 0;
  std::vector<NodeFigures> nodes;  // with several node logs only
};

// A call as the report counts it: the day list's figures, its texts by their numbers in
// the tally's texts().
struct TalliedCall {
  std::uint32_t name = 0;   // as the day list shows it
  std::uint32_t speed = 0;  // the connect speed, unless the call is local
  bool local = false;       // the header says "Local"
  char time[sizeof ParseState::callTime] = {};
  std::int16_t minutes = 0;
  std::int16_t downloads = 0;
  std::int16_t uploads = 0;
};

// Gathers what the day loads and the list walks (or the call sweep, which reads the same)
// hand over, then ranks it. Calls come one day of one node at a time; the nodes may come
// one after another over the whole range. Names, speeds and file names are counted by
// number, so that its memory grows with the log's distinct texts, not with its calls.
class ReportTally {
 public:
  explicit ReportTally(std::size_t top) : top_(top) {}

  // The numbers of the texts counted; the threads that sweep number what they find here.
  TextNumbers& texts() { return texts_; }
  // The call a parse holds, as the day load left it, as the tally counts it.
  TalliedCall tallied(const ParseState& parse);

  // A call the day list holds.
  void call(DateKey day, const TalliedCall& call, std::size_t node);
  void call(DateKey day, const ParseState& parse, std::size_t node) {
    this->call(day, tallied(parse), node);
  }
  // The totals of one day of one node log (or of a part of it: they add up).
  void dayTotals(DateKey day, const DayTotals& totals);
  // A new user's call, listed or not: the new-users list lists local calls too.
  void newUser(NewUserEntry entry);
  void newUser(DateKey day, const ParseState& parse, std::size_t node) {
    newUser({day, parse.callTime, parse.callName, parse.newUserNote, node});
  }
  // A transfer list's entry (kind Downloads or Uploads): capitalised name, file name.
  void transfer(ListKind kind, std::uint32_t name, std::uint32_t file);
  void transfer(ListKind kind, std::string_view name, std::string_view file) {
    transfer(kind, texts_.numberOf(name), texts_.numberOf(file));
  }
  // A critical list's entry, its caller's name (as logged) by number; orderTime places it
  // among the others (a line between calls takes the time of the call before it).
  void critical(CriticalEvent event, std::uint32_t name, std::string_view orderTime);
  void critical(CriticalEvent event, std::string_view orderTime) {
    std::uint32_t name = texts_.numberOf(event.name);
    critical(std::move(event), name, orderTime);
  }

  // The figures of the range [from, to].
  ReportFigures finish(DateKey from, DateKey to) const;

 private:
  struct CallerTally {
    std::size_t calls = 0;
    std::size_t minutes = 0;
    std::size_t downloads = 0;
    std::size_t uploads = 0;
    DateKey firstDate;
    char firstTime[sizeof ParseState::callTime] = {};
    DateKey lastDate;
    char lastTime[sizeof ParseState::callTime] = {};
  };
  struct FileTally {
    std::size_t times = 0;
    std::vector<std::uint64_t> callers;  // a bit for each caller's name number
  };
  struct KeptEvent {
    DateKey date;
    std::string time;
    CriticalEvent event;
  };
  DayFigures& dayFigures(DateKey day);
  void keepEvent(KeptEvent kept);
  void keepNewUser(NewUserEntry entry);
  std::size_t newUsersListed() const { return std::max(top_, kReportNewUsersListed); }

  std::size_t top_;
  TextNumbers texts_;
  std::map<DateKey, DayFigures> days_;
  // The day counted last, looked up once for all its calls: its figures and weekday (-1
  // for a date the calendar has not).
  DateKey dayKey_;
  DayFigures* day_ = nullptr;
  int weekday_ = -1;
  std::size_t calls_ = 0, minutes_ = 0, downloads_ = 0, uploads_ = 0;
  std::size_t messages_ = 0, pages_ = 0, questionnaires_ = 0, newUsers_ = 0, carrierDrops_ = 0;
  WeekdayHours weekdayHours_{};
  // By text number; an entry with no count was never counted.
  std::vector<CallerTally> callers_;
  std::vector<FileTally> downloadFiles_;
  std::vector<FileTally> uploadFiles_;
  std::vector<std::size_t> downloaders_;
  std::vector<std::size_t> uploaders_;
  std::vector<std::size_t> criticalCallers_;
  std::vector<std::size_t> speeds_;
  std::deque<NewUserEntry> newUserEntries_;  // the latest listed, in date and time order
  std::size_t newUserCount_ = 0;
  std::array<std::size_t, kCriticalKinds> criticalByKind_{};
  std::deque<KeptEvent> events_;  // the latest `top`, in date and time order
  std::size_t localCalls_ = 0;
  std::vector<NodeFigures> nodes_;  // by node; an entry with no calls had none
};

}  // namespace koralog
