// The report's figures against the lists: on generated logs, every panel is checked with
// the day lists, the special lists and the totals of the same days, each built day by day
// as the viewer builds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "lists/list_build.h"
#include "lists/report_walk.h"
#include "lists/special_lists.h"
#include "log/day_load.h"
#include "log/day_locate.h"
#include "log/log_position.h"
#include "viewer/temp_bbs.h"

namespace koralog {
namespace {

using testing::TempBbs;

// Cuts the field at [from, from+width) out of a list line and drops its trailing blanks. The start
// is clamped to the text's length, so a line shorter than `from` gives "". An all-blank field also
// gives "", because find_last_not_of returns npos and npos+1 wraps to 0.
std::string column(const CallRecord& record, std::size_t from, std::size_t width) {
  std::string text(record.text + std::min(from, std::strlen(record.text)));
  text = text.substr(0, width);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Reads a right-aligned number: "  10" gives 10, and "-" or blanks give 0. Any other non-digit
// text makes std::stoul throw, which fails the test.
std::size_t countAt(const CallRecord& record, std::size_t from, std::size_t width) {
  std::string text = column(record, from, width);
  text.erase(0, text.find_first_not_of(' '));
  return text == "-" || text.empty() ? 0 : std::stoul(text);
}

// The figures the lists give for the days [from, to] of the open log, day by day.
struct Reference {
  // Each DayTotals field is summed over the found days by addDay.
  DayTotals totals;  // summed
  // Only days found in the log that hold at least one call are counted.
  std::size_t daysWithCalls = 0;
  // Every found day has an entry, even with zero calls; expectMatches treats a missing date as 0.
  std::map<DateKey, std::size_t> callsPerDay;
  // Keyed by the 18-column name field of each call line.
  std::map<std::string, std::size_t> callsPerCaller, minutesPerCaller;
  // The file maps are keyed by the file column (26, width 50), and the -ers maps by the name
  // column.
  std::map<std::string, std::size_t> downloads, uploads, downloaders, uploaders;
  // One per row of the critical list, so a line listed twice counts twice.
  std::size_t criticalEntries = 0;
  // Indexed by CriticalKind; the first three slots follow kCriticalPhrases' order.
  std::array<std::size_t, kCriticalKinds> byKind{};
  std::vector<std::string> newUserNames;
  // Indexed [weekday][hour of the call's time].
  WeekdayHours hours{};
};

// Uses EXPECT rather than ASSERT because gtest's ASSERT cannot return a value here, so a failed
// open still hands back the core.
std::unique_ptr<LogCore> openCore(const std::string& path, bool showLocal) {
  auto core = std::make_unique<LogCore>();
  core->log.showLocalCalls = showLocal;
  EXPECT_TRUE(reserveSlots(core->table));
  core->log.logFile = openLogShared(path);
  EXPECT_TRUE(core->log.logFile != nullptr);
  return core;
}

// Each buildListOfDay replaces the table's rows, so each loop reads only the list just built. It
// needs the day already loaded by loadDay.
void addSpecialLists(LogCore& core, Reference& ref) {
  buildListOfDay(core, ListKind::Critical);
  for (std::size_t i = 0; i < core.table.count; ++i) {
    const CallRecord& r = *core.table.slots[i];
    ++ref.criticalEntries;
    // A row beginning with '=' is counted as a system line without looking for phrases.
    if (r.text[0] == '=') {
      ++ref.byKind[static_cast<std::size_t>(CriticalKind::SystemLine)];
      continue;
    }
    // The first of the three phrases found in the text column decides the row's kind.
    std::string text = column(r, 26, 50);
    for (std::size_t k = 0; k < 3; ++k)
      if (text.find(kCriticalPhrases[k]) != std::string::npos) {
        ++ref.byKind[k];
        // A line with two phrases makes two entries: the next one is the next phrase's.
        if (i + 1 < core.table.count && std::strcmp(core.table.slots[i + 1]->text, r.text) == 0) {
          for (std::size_t m = k + 1; m < 3; ++m)
            if (text.find(kCriticalPhrases[m]) != std::string::npos) ++ref.byKind[m];
          ++i;
          ++ref.criticalEntries;
        }
        break;
      }
  }
  for (ListKind kind : {ListKind::Downloads, ListKind::Uploads}) {
    buildListOfDay(core, kind);
    for (std::size_t i = 0; i < core.table.count; ++i) {
      const CallRecord& r = *core.table.slots[i];
      bool down = kind == ListKind::Downloads;
      // Each completed transfer row counts once for its file and once for the caller who made it.
      ++(down ? ref.downloads : ref.uploads)[column(r, 26, 50)];
      ++(down ? ref.downloaders : ref.uploaders)[column(r, 0, 18)];
    }
  }
  buildListOfDay(core, ListKind::NewUsers);
  for (std::size_t i = 0; i < core.table.count; ++i)
    ref.newUserNames.push_back(column(*core.table.slots[i], 0, 18));
}

// Builds one day's reference. A day findDate cannot find adds nothing, not even a callsPerDay
// entry.
void addDay(LogCore& core, DateKey day, Reference& ref) {
  setTargetDate(core.log, logDateText(day).c_str());
  if (findDate(core.log, core.parse) != DateSearch::Found) return;
  // loadDay starts reading from dayStartOffset, so the offset of the found header line must be set
  // first.
  core.log.dayStartOffset = core.parse.lineOffset;
  loadDay(core, 0);
  const DayTotals& t = core.totals;
  // Pairs each running sum with the day's value, so every total is added by the same statement.
  for (auto [sum, value] : {std::pair{&ref.totals.calls, t.calls},
                            {&ref.totals.minutes, t.minutes},
                            {&ref.totals.downloads, t.downloads},
                            {&ref.totals.uploads, t.uploads},
                            {&ref.totals.messages, t.messages},
                            {&ref.totals.pages, t.pages},
                            {&ref.totals.questionnaires, t.questionnaires},
                            {&ref.totals.newUsers, t.newUsers},
                            {&ref.totals.carrierDrops, t.carrierDrops}})
    *sum += value;
  if (core.table.count > 0) ++ref.daysWithCalls;
  ref.callsPerDay[day] += core.table.count;
  for (std::size_t i = 0; i < core.table.count; ++i) {
    const CallRecord& r = *core.table.slots[i];
    ++ref.callsPerCaller[column(r, 0, 18)];
    // Column 26, width 2, is the hour of the call's time; column 38, width 4, is its minutes used.
    ++ref.hours[static_cast<std::size_t>(weekdayOfKey(day))][countAt(r, 26, 2)];
    ref.minutesPerCaller[column(r, 0, 18)] += countAt(r, 38, 4);
  }
  // The call list must be read before this call, because addSpecialLists overwrites the table.
  addSpecialLists(core, ref);
}

// top must hold min(all.size(), 10) entries. The i-th entry's count must equal both its own name's
// count and the i-th largest count overall, so ties may come in any order. all.at throws if the
// name is unknown.
void expectRanked(const std::vector<NameCount>& top,
                  const std::map<std::string, std::size_t>& all) {
  ASSERT_EQ(top.size(), std::min<std::size_t>(all.size(), 10));
  std::vector<std::size_t> counts;
  for (const auto& entry : all) counts.push_back(entry.second);
  std::sort(counts.rbegin(), counts.rend());
  for (std::size_t i = 0; i < top.size(); ++i) {
    EXPECT_EQ(top[i].count, all.at(top[i].name)) << top[i].name;
    EXPECT_EQ(top[i].count, counts[i]) << "rank " << i;
  }
}

// Files are ranked as names with their times taken.
void expectFiles(const std::vector<FileFigures>& top,
                 const std::map<std::string, std::size_t>& all) {
  std::vector<NameCount> asNames;
  for (const FileFigures& file : top) asNames.push_back({file.name, file.times});
  expectRanked(asNames, all);
}

void expectMatches(const ReportFigures& f, const Reference& ref) {
  const ReportSummary& s = f.summary;
  EXPECT_EQ(s.calls, static_cast<std::size_t>(ref.totals.calls));
  EXPECT_EQ(s.minutes, static_cast<std::size_t>(ref.totals.minutes));
  EXPECT_EQ(s.downloads, static_cast<std::size_t>(ref.totals.downloads));
  EXPECT_EQ(s.uploads, static_cast<std::size_t>(ref.totals.uploads));
  EXPECT_EQ(s.messages, static_cast<std::size_t>(ref.totals.messages));
  EXPECT_EQ(s.pages, static_cast<std::size_t>(ref.totals.pages));
  EXPECT_EQ(s.questionnaires, static_cast<std::size_t>(ref.totals.questionnaires));
  EXPECT_EQ(s.newUsers, static_cast<std::size_t>(ref.totals.newUsers));
  EXPECT_EQ(s.carrierDrops, static_cast<std::size_t>(ref.totals.carrierDrops));
  EXPECT_EQ(s.daysWithCalls, ref.daysWithCalls);
  EXPECT_EQ(s.distinctCallers, ref.callsPerCaller.size());
  std::size_t sumOfDays = 0, minutesOfDays = 0;
  // Each day row of the report must match the lists. Its calls and minutes must also add up to the
  // summary.
  for (const DayFigures& day : f.days) {
    auto found = ref.callsPerDay.find(day.date);
    EXPECT_EQ(day.calls, found == ref.callsPerDay.end() ? 0 : found->second)
        << logDateText(day.date);
    sumOfDays += day.calls;
    minutesOfDays += day.minutes;
  }
  EXPECT_EQ(sumOfDays, s.calls);
  EXPECT_EQ(minutesOfDays, s.minutes);
  EXPECT_EQ(f.weekdayHours, ref.hours);
  std::vector<NameCount> byCalls, byMinutes;
  for (const CallerFigures& c : f.topByCalls) byCalls.push_back({c.name, c.calls});
  for (const CallerFigures& c : f.topByMinutes) byMinutes.push_back({c.name, c.minutes});
  expectRanked(byCalls, ref.callsPerCaller);
  expectRanked(byMinutes, ref.minutesPerCaller);
  expectFiles(f.topDownloads, ref.downloads);
  expectFiles(f.topUploads, ref.uploads);
  expectRanked(f.topDownloaders, ref.downloaders);
  expectRanked(f.topUploaders, ref.uploaders);
  std::vector<std::string> names;
  for (const NewUserEntry& user : f.newUsers) names.push_back(user.name);
  EXPECT_EQ(names, ref.newUserNames);
  EXPECT_EQ(f.criticalByKind, ref.byKind);
  // The kinds must add up to the rows of the critical lists, and to the summary's split into login
  // failures and other critical entries.
  std::size_t critical = 0;
  for (std::size_t n : f.criticalByKind) critical += n;
  EXPECT_EQ(critical, ref.criticalEntries);
  EXPECT_EQ(s.loginFailures + s.otherCritical, critical);
  // Every call is either local or counted under a speed.
  std::size_t speeds = f.localCalls;
  for (const NameCount& speed : f.speeds) speeds += speed.count;
  EXPECT_EQ(speeds, s.calls);
}

TEST(ReportFiguresTest, EveryPanelAgreesWithTheListsOfTheSameDays) {
  // Both settings are run because showLocalCalls changes which calls the lists and the report
  // hold.
  for (bool showLocal : {true, false}) {
    SCOPED_TRACE(showLocal ? "local calls shown" : "local calls hidden");
    TempBbs bbs;
    bbs.genlog("--days 12 --calls-per-day 40 --seed 9 --empty-every 5");
    auto core = openCore("CALLER", showLocal);
    ReportRequest request;
    request.from = dateKey("10-02-91");
    request.to = dateKey("10-14-91");  // two days past the log's last
    // From 10-02-91 to 10-14-91 inclusive is 13 days, so the report keeps a row for each day,
    // including the days past the log's end.
    ASSERT_TRUE(resolveReportRange(*core, request));
    ReportFigures figures = readReport(*core, request, nullptr);
    EXPECT_EQ(figures.days.size(), 13u);
    EXPECT_GT(figures.summary.calls, 100u);
    EXPECT_GT(figures.summary.newUsers, 0u);
    Reference ref;
    // A second core builds the lists, so the report's reading leaves no position or table behind
    // in it.
    auto lists = openCore("CALLER", showLocal);
    for (long d = daysOfKey(request.from); d <= daysOfKey(request.to); ++d)
      addDay(*lists, keyOfDays(d), ref);
    expectMatches(figures, ref);
  }
}

TEST(ReportFiguresTest, AllNodesAddUpEveryNodeLog) {
  TempBbs bbs;
  bbs.genlog("--nodes 3 --days 4 --calls-per-day 30 --seed 21");
  auto core = openCore("NODE1.LOG", true);
  // The node log configuration must name more than two logs for the three-node comparison.
  ASSERT_GT(readNodeLogConfig(core->nodes, "", nullptr), 2u);
  ReportRequest request;
  request.allNodes = true;
  // No dates are given, so the range is resolved from the logs: 09-05-91 through 10-04-91, which
  // is 26 + 4 = 30 days.
  ASSERT_TRUE(resolveReportRange(*core, request));
  EXPECT_EQ(request.to, dateKey("10-04-91"));
  EXPECT_EQ(request.from, dateKey("09-05-91"));
  ReportFigures all = readReport(*core, request, nullptr);
  ASSERT_EQ(all.nodes.size(), 3u);
  Reference ref;
  std::size_t calls = 0;
  // Each node log is walked on its own. Its calls must match its node row, and all three together
  // must match the summary.
  for (std::size_t node = 0; node < 3; ++node) {
    std::string path = "NODE" + std::to_string(node + 1) + ".LOG";
    auto lists = openCore(path, true);
    Reference one;
    for (long d = daysOfKey(request.from); d <= daysOfKey(request.to); ++d)
      addDay(*lists, keyOfDays(d), one);
    EXPECT_EQ(all.nodes[node].calls, static_cast<std::size_t>(one.totals.calls));
    calls += static_cast<std::size_t>(one.totals.calls);
  }
  EXPECT_EQ(all.summary.calls, calls);
  EXPECT_EQ(all.days.size(), 30u);
}

}  // namespace
}  // namespace koralog
