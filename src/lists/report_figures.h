// The figures of the report over a range of days: what the board did, gathered from the
// same day loads and list walks as the day list and the special lists, and summed, counted
// and ranked here. No screen and no output form: report_text.h and the print mode's forms
// write them.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "lists/list_kind.h"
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
  std::vector<NewUserEntry> newUsers;  // all, in date and time order
  std::array<std::size_t, kCriticalKinds> criticalByKind{};
  std::vector<NameCount> topCriticalCallers;
  std::vector<CriticalEvent> lastEvents;  // the last `top`, oldest first
  std::vector<NameCount> speeds;          // calls per connect speed, local calls apart
  std::size_t localCalls = 0;
  std::vector<NodeFigures> nodes;  // with several node logs only
};

// Gathers what the day loads and the list walks hand over, then ranks it. Calls come one
// day of one node at a time; the nodes may come one after another over the whole range.
class ReportTally {
 public:
  explicit ReportTally(std::size_t top) : top_(top) {}

  // A call the day list holds (parse as the day load left it).
  void call(DateKey day, const ParseState& parse, std::size_t node);
  // The totals of one day of one node log, after its day load.
  void dayTotals(DateKey day, const DayTotals& totals);
  // A new user's call, listed or not: the new-users list lists local calls too.
  void newUser(DateKey day, const ParseState& parse, std::size_t node);
  // A transfer list's entry (kind Downloads or Uploads): capitalised name, file name.
  void transfer(ListKind kind, const std::string& name, const std::string& file);
  // A critical list's entry; orderTime places it among the others (a line between calls
  // takes the time of the call before it).
  void critical(CriticalEvent event, const std::string& orderTime);

  // The figures of the range [from, to].
  ReportFigures finish(DateKey from, DateKey to) const;

 private:
  struct FileTally {
    std::size_t times = 0;
    std::set<std::string> callers;
  };
  struct KeptEvent {
    DateKey date;
    std::string time;
    std::size_t sequence = 0;
    CriticalEvent event;
  };
  void keepEvent(KeptEvent kept);

  std::size_t top_;
  std::map<DateKey, DayFigures> days_;
  std::size_t calls_ = 0, minutes_ = 0, downloads_ = 0, uploads_ = 0;
  std::size_t messages_ = 0, pages_ = 0, questionnaires_ = 0, newUsers_ = 0, carrierDrops_ = 0;
  WeekdayHours weekdayHours_{};
  std::map<std::string, CallerFigures> callers_;
  std::map<std::string, FileTally> downloadFiles_;
  std::map<std::string, FileTally> uploadFiles_;
  std::map<std::string, std::size_t> downloaders_;
  std::map<std::string, std::size_t> uploaders_;
  std::vector<NewUserEntry> newUserEntries_;
  std::array<std::size_t, kCriticalKinds> criticalByKind_{};
  std::map<std::string, std::size_t> criticalCallers_;
  std::vector<KeptEvent> events_;  // the latest events, at most 2 x top between trims
  std::size_t eventSequence_ = 0;
  std::map<std::string, std::size_t> speeds_;
  std::size_t localCalls_ = 0;
  std::map<std::size_t, NodeFigures> nodes_;
};

}  // namespace koralog
