// The print mode's searches: --print=user and --print=text over a range of dates, in one
// log and with VIRTUAL in every node log, on a small BBS across the change of century and
// on generated logs against the plain line-by-line reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli/print_mode.h"
#include "cli/print_run.h"
#include "cli/terminal_safe.h"
#include "lists/list_kind.h"
#include "search/search_reference.h"
#include "viewer/temp_bbs.h"

namespace koralog {
namespace {

using namespace koralog::testing;

// John Doe calls before and after midnight of 12-31-99; the last line of the log holds
// "LOGOFF".
const char* const kCaller =
    "=== Log started ===\n"
    "12-31-99 (23:50)  JOHN DOE (2400)\n"
    "      Security:        20 \n"
    "      (D) GAME.ZIP       112640 bytes Completed\n"
    "      Message Left: to SYSOP\n"
    "      Minutes Used:    30\n"
    "      JOHN Off at normal logoff\n"
    "01-01-00 (00:10)  MARY SMITH (9600)\n"
    "      Security:        30 \n"
    "      Minutes Used:     5\n"
    "      Carrier Lost\n"
    "******************\n"
    "01-01-00 (08:00)  JOHN DOE (2400)\n"
    "      Security:        20 \n"
    "      Message Left: to ALL about game.zip\n"
    "      Minutes Used:    12\n"
    "      JOHN Off at normal logoff\n";

const char* const kJohnBefore =
    "John Doe             2400 23:50 Fri 12-31  30  1  0     1   1 20        D    \n";
const char* const kJohnAfter =
    "John Doe             2400 08:00 Sat 01-01  12  0  0     1   1 20        D    \n";
const char* const kGameBefore =
    "12-31-99 23:50 JOHN DOE        1 (D) GAME.ZIP       112640 BYTES COMPLETED    \n";
const char* const kGameAfter =
    "01-01-00 08:00 JOHN DOE        1 MESSAGE LEFT: TO ALL ABOUT GAME.ZIP          \n";

std::string userHeading() { return std::string(headingFor(ListKind::UserSearch)) + "\n"; }
std::string textHeading() { return std::string(headingFor(ListKind::StringSearch)) + "\n"; }

class PrintSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bbs.writeDos("CALLER", kCaller);
    bbs.writeDos("KORALOG.FLG", "D \"GAME.ZIP\"\n");
  }
  TempBbs bbs;
};

TEST_F(PrintSearchTest, RangesAcrossTheCentury) {
  struct Case {
    std::vector<std::string> words;
    std::string out;
  };
  const Case cases[] = {
      {{"--print=user", "--name=john doe"}, userHeading() + kJohnBefore + kJohnAfter},
      {{"--print=user", "--name=JOHN DOE  ", "--from=01/01/00"}, userHeading() + kJohnAfter},
      {{"--print=user", "--name=john doe", "--to=12-31-99"}, userHeading() + kJohnBefore},
      {{"--print=text", "--find=game.zip"}, textHeading() + kGameBefore + kGameAfter},
      {{"--print=text", "--find=Game.Zip", "--from=01/01/80", "--to=12/31/79"},
       textHeading() + kGameBefore + kGameAfter},
      {{"--print=text", "--find=game.zip", "--from=01/01/00", "--to=01/01/00"},
       textHeading() + kGameAfter},
  };
  for (const Case& c : cases) {
    PrintRun run = print(bbs, c.words);
    EXPECT_EQ(run.code, 0) << c.words[1];
    EXPECT_EQ(run.out, c.out) << c.words[1];
    EXPECT_EQ(run.err, "") << c.words[1];
  }
}

// Nothing found is no error: the heading alone and the notice on standard error. A
// beginning date after the log's last call finds nothing, not even in its last line.
TEST_F(PrintSearchTest, NothingFound) {
  const std::vector<std::string> cases[] = {
      {"--print=text", "--find=LOGOFF", "--from=01/02/00"},
      {"--print=text", "--find=game.zip", "--from=01/02/00", "--to=12/31/00"},
      {"--print=user", "--name=JOHN DOE THE ELDER OF SPRINGFIELD"},
      {"--print=user", "--name=MARY"},
  };
  for (const auto& words : cases) {
    PrintRun run = print(bbs, words);
    EXPECT_EQ(run.code, 0) << words[1];
    EXPECT_EQ(run.out, words[0] == "--print=user" ? userHeading() : textHeading()) << words[1];
    EXPECT_EQ(run.err, "String not found\n") << words[1];
  }
}

TEST_F(PrintSearchTest, Refusals) {
  const std::vector<std::string> cases[] = {
      {"--print=user"},
      {"--print=text", "--find=   "},
      {"--print=text", "--find=x", "--from=1/1/0"},
      {"--print=text", "--find=x", "--from=1/2/00", "--to=1/1/00"},
      {"--print=user", "--name=x", "--to=12/31/9x"}};
  for (const auto& words : cases) {
    PrintRun run = print(bbs, words);
    EXPECT_EQ(run.code, 1) << words.back();
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("--help"), std::string::npos) << run.err;
  }
}

// Three node logs: node 2 has no call on the beginning date but later ones, node 3 only
// calls before it (and "GAME.ZIP" in its last line). The hits of all nodes come ordered by
// full date and time, so December 1999 stands before January 2000. Without an ending date
// every node log is searched to its end.
TEST_F(PrintSearchTest, AllNodeLogs) {
  bbs.writeDos("NODE2.LOG",
               "12-30-99 (10:00)  JOHN DOE (1200)\n      JOHN Off at normal logoff\n"
               "01-02-00 (07:00)  JOHN DOE (1200)\n      got GAME.ZIP\n"
               "      JOHN Off at normal logoff\n");
  bbs.writeDos("NODE3.LOG", "12-01-99 (10:00)  JOHN DOE (1200)\n      GAME.ZIP Off at once\n");
  bbs.writeDos("KORALOG.CFG", "CALLER\nNODE2.LOG\nNODE3.LOG\n");
  PrintRun user = print(bbs, {"--print=user", "--name=john doe", "--from=12/31/99", "VIRTUAL"});
  EXPECT_EQ(user.out.find("   Name             Baud  Time    Date    Min DL UL  Msg Node Sec"), 0u)
      << "the node column is headed Node";
  EXPECT_EQ(user.out,
            userHeading() + kJohnBefore + kJohnAfter +
                "John Doe             1200 07:00 Sun 01-02   0  0  0     0   2 Unk       D    \n");
  PrintRun text = print(bbs, {"--print=text", "--find=game.zip", "--from=12/31/99", "virt"});
  EXPECT_EQ(text.out,
            textHeading() + kGameBefore + kGameAfter +
                "01-02-00 07:00 JOHN DOE        2 GOT GAME.ZIP                                 \n");
  PrintRun all = print(bbs, {"--print=user", "--name=john doe", "VIRTUAL"});
  EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n'), 1 + 5);
  PrintRun one = print(bbs, {"--print=user", "--name=john doe", "NODE=2"});
  EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n'), 1 + 2) << "node 2's log only";
}

// The lines a search of generated logs prints are the reference's, through terminalSafe;
// with VIRTUAL every node's reference lines, merged in the search's order.
std::vector<RefHit> referenceHits(const std::string& log, std::size_t node,
                                  const SearchRequest& request) {
  LogCore core;
  core.log.logFile = LogReader::open(log);  // the BBS directory is the current one
  EXPECT_TRUE(reserveSlots(core.table));
  int invalidLine = 0;
  EXPECT_TRUE(loadFlagDefs(core.flags, "", invalidLine));
  core.log.currentNode = node;
  return refSearchOneLog(core, request).hits;
}

// The hits as printed; merged, in the order of the call's full date and then its time (the
// user search's line has no year: the window's line "... found on mm-dd-yy" has).
std::string printed(const SearchRequest& request, std::vector<RefHit> hits, bool merged) {
  bool user = request.kind == SearchKind::User;
  auto key = [user](const RefHit& hit) {
    std::string date =
        user ? hit.shown.substr(hit.shown.rfind(" found on ") + 10, 8) : hit.text.substr(0, 8);
    return std::make_pair(dateKey(date.c_str()), hit.text.substr(user ? 26 : 9, 5));
  };
  if (merged)
    std::stable_sort(hits.begin(), hits.end(),
                     [&key](const RefHit& a, const RefHit& b) { return key(a) < key(b); });
  std::string out = user ? userHeading() : textHeading();
  for (const RefHit& hit : hits) out += terminalSafe(hit.text) + "\n";
  return out;
}

TEST(PrintSearchGeneratedTest, MatchesTheReference) {
  const SearchRequest requests[] = {{SearchKind::User, "SYSOP", "01/01/00", "01/02/00"},
                                    {SearchKind::User, "sysop", "12/01/99", "01/31/00"},
                                    {SearchKind::String, "GAME.ZIP", "12/30/99", "01/02/00"},
                                    {SearchKind::String, "CHARACTERS", "12/20/99", "01/10/00"}};
  for (bool lf : {false, true}) {
    TempBbs bbs;
    bbs.genlog(std::string("--nodes 3 --start 12-25-99 --days 12 --calls-per-day 40 --seed 8 ") +
               "--odd-names --empty-every 4" + (lf ? " --lf" : ""));
    for (const SearchRequest& r : requests) {
      SCOPED_TRACE(r.what + (lf ? " LF" : " CR LF"));
      std::string kind = r.kind == SearchKind::User ? "--print=user" : "--print=text";
      std::string what = (r.kind == SearchKind::User ? "--name=" : "--find=") + r.what;
      std::vector<std::string> words{kind, what, "--from=" + r.fromDate, "--to=" + r.toDate};
      std::vector<RefHit> all;
      for (std::size_t node = 0; node < 3; ++node) {
        std::vector<RefHit> one =
            referenceHits("NODE" + std::to_string(node + 1) + ".LOG", node, r);
        all.insert(all.end(), one.begin(), one.end());
        std::vector<std::string> nodeWords = words;
        nodeWords.push_back("NODE=" + std::to_string(node + 1));
        EXPECT_EQ(print(bbs, nodeWords).out, printed(r, one, false)) << "node " << node + 1;
      }
      words.push_back("VIRTUAL");
      EXPECT_GT(all.size(), 3u);
      EXPECT_EQ(print(bbs, words).out, printed(r, all, true));
    }
  }
}

TEST(PrintSearchBinaryTest, RealBinary) {
  TempBbs bbs;
  bbs.writeDos("CALLER", kCaller);
  std::string out, err;
  EXPECT_EQ(bbs.runBinary("--print=text '--find=game.zip' --to=12/31/99", out, err), 0);
  EXPECT_EQ(out, textHeading() + kGameBefore);
  EXPECT_EQ(bbs.runBinary("--print=user --name=nobody", out, err), 0);
  EXPECT_EQ(err, "String not found\n");
}

}  // namespace
}  // namespace koralog
