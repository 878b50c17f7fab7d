// The print mode's VIRTUAL lists on generated BBSes of three nodes, against the union of the
// nodes' own lists merged by time; the totals and hours of every node; a list cut short by
// the slots; VIRTUAL without node logs; a KORALOG.CFG naming more logs than the table holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/list_reference.h"
#include "cli/print_mode.h"
#include "lists/list_build.h"
#include "lists/list_kind.h"
#include "viewer/temp_bbs.h"

namespace koralog {
namespace {

using namespace koralog::testing;

struct PrintRun {
  int code;
  std::vector<std::string> lines;  // standard output, line by line
  std::string err;
};

PrintRun print(const TempBbs& bbs, const std::vector<std::string>& typed,
               std::size_t slotBudget = kMostSlots) {
  WordList words{bbs.program()};
  words.insert(words.end(), typed.begin(), typed.end());
  std::ostringstream out, err;
  PrintRun run{runPrintMode(words, out, err, slotBudget), {}, err.str()};
  std::istringstream text(out.str());
  for (std::string line; std::getline(text, line);) run.lines.push_back(line);
  return run;
}

// The times of the day's header lines that each "=" line between the day's calls follows,
// in log order; date as the log writes it (mm-dd-yy) (every call of a --tidy log has its end line,
// so each such line is outside any call and is an entry of the errors list).
std::vector<std::string> equalsLineTimes(const std::vector<std::string>& pieces,
                                         const std::string& date) {
  std::vector<std::string> times;
  std::string last;
  for (const std::string& line : pieces) {
    if (isHeaderLine(line)) {
      if (!last.empty() && line.compare(0, 8, date) != 0) break;
      if (line.compare(0, 8, date) == 0) last = line.substr(10, 5);
    } else if (!last.empty() && !line.empty() && line[0] == '=') {
      times.push_back(last);
    }
  }
  return times;
}

// One node's list lines with the time each merges by.
struct Keyed {
  std::string time;
  std::string line;
};

// The union of the nodes' own lists in node order, stably sorted by each entry's time.
std::vector<std::string> mergedByTime(const TempBbs& bbs, const std::string& list,
                                      const std::vector<std::string>& words,
                                      const std::string& date) {
  std::size_t column = list == "--print=day" || list == "--print=new" ? 26 : 19;
  std::vector<Keyed> all;
  for (int node = 1; node <= 3; ++node) {
    std::vector<std::string> typed = words;
    typed.push_back("NODE=" + std::to_string(node));
    PrintRun own = print(bbs, typed);
    EXPECT_EQ(own.code, 0);
    std::string logDate = date;
    std::replace(logDate.begin(), logDate.end(), '/', '-');
    std::vector<std::string> equalsTimes =
        equalsLineTimes(readPieces(bbs.read("NODE" + std::to_string(node) + ".LOG")), logDate);
    std::size_t equalsSeen = 0;
    for (std::size_t i = 1; i < own.lines.size(); ++i) {
      const std::string& line = own.lines[i];
      bool equalsEntry = list == "--print=errors" && line[0] == '=';
      std::string time = equalsEntry ? equalsTimes.at(equalsSeen++) : line.substr(column, 5);
      all.push_back({time, line});
    }
  }
  std::stable_sort(all.begin(), all.end(),
                   [](const Keyed& a, const Keyed& b) { return a.time < b.time; });
  std::vector<std::string> lines;
  for (const Keyed& k : all) lines.push_back(k.line);
  return lines;
}

TEST(PrintAllNodesTest, EveryListIsTheNodesListsMergedByTime) {
  TempBbs bbs;
  bbs.genlog("--nodes 3 --days 3 --calls-per-day 70 --seed 21 --tidy");
  std::size_t equalsEntries = 0;
  for (const char* list :
       {"--print=day", "--print=errors", "--print=new", "--print=downloads", "--print=uploads"}) {
    for (const char* date : {"10/01/91", "10/03/91"}) {
      for (bool noLocal : {false, true}) {
        // The special lists hold local calls whatever NOLOCAL says.
        if (noLocal && list != std::string("--print=day")) continue;
        SCOPED_TRACE(std::string(list) + " " + date + (noLocal ? " NOLOCAL" : ""));
        std::vector<std::string> words{list, date};
        if (noLocal) words.push_back("NOLOCAL");
        std::vector<std::string> want = mergedByTime(bbs, list, words, date);
        words.push_back("VIRTUAL");
        PrintRun all = print(bbs, words);
        ASSERT_EQ(all.code, 0);
        ASSERT_FALSE(all.lines.empty());
        EXPECT_EQ(std::vector<std::string>(all.lines.begin() + 1, all.lines.end()), want);
        EXPECT_GT(want.size(), 2u) << "every list has entries of several nodes";
        for (const std::string& line : want) equalsEntries += line[0] == '=';
      }
    }
  }
  EXPECT_GT(equalsEntries, 0u) << "the errors lists hold \"=\" lines";
}

// The nine numbers of a totals print.
std::vector<long> totalsOf(const PrintRun& run) {
  std::vector<long> numbers;
  for (const std::string& line : run.lines)
    numbers.push_back(std::stol(line.substr(line.find(':') + 1)));
  return numbers;
}

// The counts of an hours print, hour by hour.
std::vector<long> hoursOf(const PrintRun& run) {
  std::vector<long> counts;
  for (std::size_t i = 1; i < run.lines.size(); ++i)
    counts.push_back(std::stol(run.lines[i].substr(4)));
  return counts;
}

// The totals and the hours of every node log are the sums of each node's own.
TEST(PrintAllNodesTest, TotalsAndHoursOfEveryNode) {
  TempBbs bbs;
  bbs.genlog("--nodes 3 --days 2 --calls-per-day 50 --seed 4");
  struct Case {
    const char* print;
    std::vector<long> (*numbersOf)(const PrintRun&);
    std::size_t size;
  };
  for (const Case& c : {Case{"--print=totals", totalsOf, 9}, Case{"--print=hours", hoursOf, 24}}) {
    for (bool noLocal : {false, true}) {
      SCOPED_TRACE(std::string(c.print) + (noLocal ? " NOLOCAL" : ""));
      std::vector<std::string> words{c.print, "10/02/91"};
      if (noLocal) words.push_back("NOL");
      std::vector<long> sum(c.size, 0);
      for (int node = 1; node <= 3; ++node) {
        std::vector<std::string> typed = words;
        typed.push_back("NODE=" + std::to_string(node));
        std::vector<long> own = c.numbersOf(print(bbs, typed));
        ASSERT_EQ(own.size(), c.size);
        for (std::size_t i = 0; i < c.size; ++i) sum[i] += own[i];
      }
      words.push_back("VIRT");
      PrintRun all = print(bbs, words);
      EXPECT_EQ(all.code, 0);
      EXPECT_EQ(c.numbersOf(all), sum);
    }
  }
}

// A node in use without the day (node 1 has no call on 10-02-91) counts nothing of its own;
// the other nodes' hours are counted.
TEST(PrintAllNodesTest, HoursWhenTheNodeInUseLacksTheDay) {
  TempBbs bbs;
  bbs.writeDos("NODE1.LOG", "10-01-91 (08:00)  JOHN DOE (2400)\n      JOHN Off at normal logoff\n");
  bbs.writeDos("NODE2.LOG",
               "10-02-91 (09:10)  MARY SMITH (2400)\n      MARY Off at normal logoff\n"
               "10-02-91 (09:40)  PAT JONES (2400)\n      PAT Off at normal logoff\n");
  bbs.writeDos("KORALOG.CFG", "NODE1.LOG\nNODE2.LOG\n");
  std::vector<long> want(24, 0);
  want[9] = 2;
  EXPECT_EQ(hoursOf(print(bbs, {"--print=hours", "10/02/91", "VIRTUAL"})), want);
}

// Node 1's only call of the day is local: hidden, it lists nothing, yet its new user and its
// carrier drop are the day's as much as node 2's call is.
TEST(PrintAllNodesTest, TotalsCountAHiddenFirstNode) {
  TempBbs bbs;
  bbs.writeDos("NODE1.LOG",
               "10-01-91 (08:00)  SYSOP (Local)\n      Registration Information Saved\n"
               "      Carrier Lost\n      SYSOP Off at normal logoff\n");
  bbs.writeDos("NODE2.LOG",
               "10-01-91 (09:00)  JOHN DOE (2400)\n      Minutes Used:    30\n"
               "      JOHN Off at normal logoff\n");
  bbs.writeDos("KORALOG.CFG", "NODE1.LOG\nNODE2.LOG\n");
  PrintRun run = print(bbs, {"--print=totals", "VIRTUAL", "NOLOCAL"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(totalsOf(run), (std::vector<long>{1, 30, 0, 0, 0, 0, 0, 1, 1}));
}

// The slots run out in the merged list: the lines that fitted, the notice once, exit code 4.
TEST(PrintAllNodesTest, ListCutShortBySlots) {
  TempBbs bbs;
  bbs.genlog("--nodes 3 --days 1 --calls-per-day 60 --seed 8 --tidy");
  PrintRun cut = print(bbs, {"--print=day", "VIRTUAL"}, 432);
  EXPECT_EQ(cut.code, kExitListCut);
  EXPECT_EQ(cut.lines.size(), 1u + 142);
  EXPECT_EQ(cut.err, "Out of memory before end date was found. Processing has been halted.\n");
  PrintRun whole = print(bbs, {"--print=day", "VIRTUAL"});
  EXPECT_EQ(whole.code, 0);
  EXPECT_EQ(whole.lines.size(), 1u + 180);
}

// VIRTUAL without KORALOG.CFG: the single log CALLER is no node log, so every list is empty.
TEST(PrintAllNodesTest, NoNodeLogs) {
  TempBbs bbs;
  bbs.writeDos("CALLER",
               "10-01-91 (09:00)  JOHN DOE (2400)\n      (D) A.ZIP 1 bytes Completed\n"
               "      JOHN Off at normal logoff\n");
  PrintRun day = print(bbs, {"--print=day", "VIRTUAL"});
  EXPECT_EQ(day.code, 0);
  EXPECT_EQ(day.lines, std::vector<std::string>{headingFor(ListKind::Day)});
  PrintRun downloads = print(bbs, {"--print=downloads", "VIRTUAL"});
  EXPECT_EQ(downloads.code, 0);
  EXPECT_EQ(downloads.err, std::string(specialListStatus(ListKind::Downloads, false)) + "\n");
}

// A KORALOG.CFG of 100 usable lines: the first 99 are the nodes, and standard error says so
// once.
TEST(PrintAllNodesTest, MoreThanNinetyNineNodeLogs) {
  TempBbs bbs;
  std::string cfg;
  for (int node = 1; node <= 100; ++node) {
    std::string name = "N" + std::to_string(node) + ".LOG";
    bbs.writeDos(name, "10-01-91 (09:" + std::string(node % 60 < 10 ? "0" : "") +
                           std::to_string(node % 60) + ")  CALLER " + std::to_string(node) +
                           " (2400)\n      CALLER Off at normal logoff\n");
    cfg += name + "\n";
  }
  bbs.writeDos("KORALOG.CFG", cfg);
  PrintRun run = print(bbs, {"--print=day", "VIRTUAL"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.lines.size(), 1u + 99);
  EXPECT_EQ(run.err, "KORALOG.CFG names more than 99 logs...only the first 99 are used\n");
}

}  // namespace
}  // namespace koralog
