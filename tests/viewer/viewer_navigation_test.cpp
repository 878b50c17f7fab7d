// Moving between days: F7 and F8 at and away from the ends of the log and over a day
// without calls, F6 with Esc, a date found and one not found, ALT-L, the date entry
// conversions, and F8 after a load that the slot limit cut short.
#include <gtest/gtest.h>

#include <cstring>

#include "log/day_load.h"
#include "log/day_locate.h"
#include "viewer/viewer.h"
#include "viewer/viewer_harness.h"

namespace koralog::testing {
namespace {

using namespace kit::keys;

TEST(ViewerNavigationTest, PreviousAndNextDayWithCalls) {
  struct Case {
    std::vector<std::string> words;
    std::vector<kit::Key> keys;
    const char* dateShown;
  };
  const Case cases[] = {
      {{}, {F7}, "Fri 10-04-91"},
      {{}, {F8}, "Sat 10-05-91"},            // the last date: nothing happens
      {{"10/01/91"}, {F7}, "Tue 10/01/91"},  // the first date: nothing happens
      {{"10/02/91"}, {F8}, "Fri 10-04-91"},  // over 10-03-91, a day without calls
      {{"10/04/91"}, {F7}, "Wed 10-02-91"},
      {{"10/01/91"}, {F8, F8, F8}, "Sat 10-05-91"},
      {{}, {F7, F7, F7, F7}, "Tue 10-01-91"},
      {{"10/04/91", "nol"}, {F7}, "Wed 10-02-91"},  // from an empty list
  };
  for (const Case& c : cases) {
    BbsDir dir;
    dir.write("CALLER", fixtureLog());
    kit::ScriptTerminal t;
    for (kit::Key k : c.keys) t.key(k);
    t.mark("end").key(Esc);
    runIn(dir, c.words, t);
    EXPECT_NE(row(t.at("end"), 1).find(c.dateShown), std::string::npos)
        << c.dateShown << ": " << row(t.at("end"), 1);
    EXPECT_EQ(t.bells(), 0);
  }
}

TEST(ViewerNavigationTest, NextDayListsThatDaysCalls) {
  BbsDir dir;
  dir.write("CALLER", fixtureLog());
  kit::ScriptTerminal t;
  t.key(F8).mark("next").key(Esc);
  runIn(dir, {"10/01/91"}, t);
  EXPECT_NE(row(t.at("next"), 5).find("Mary Ann Smith"), std::string::npos);
  EXPECT_NE(row(t.at("next"), 6).find("New Caller"), std::string::npos);
  EXPECT_EQ(row(t.at("next"), 7), "║" + std::string(78, ' ') + "║");
}

TEST(ViewerNavigationTest, GoToDateEscLeavesTheDay) {
  BbsDir dir;
  dir.write("CALLER", fixtureLog());
  kit::ScriptTerminal t;
  t.mark("before").key(F6).mark("entry").key(Esc).mark("after").key(Esc);
  runIn(dir, {"10/02/91"}, t);
  const kit::Screen& entry = t.at("entry");
  EXPECT_NE(row(entry, 2).find("Enter date to find"), std::string::npos);
  EXPECT_NE(row(entry, 11).find("│ Date to go to: 10/05/91 │"), std::string::npos)
      << row(entry, 11);
  for (int r = 0; r < 25; ++r) EXPECT_EQ(row(t.at("after"), r), row(t.at("before"), r)) << r;
  for (int r = 0; r < 25; ++r)
    EXPECT_EQ(t.at("after").rowAttrs(r), t.at("before").rowAttrs(r)) << r;
}

TEST(ViewerNavigationTest, GoToDateFoundLoadsThatDay) {
  BbsDir dir;
  dir.write("CALLER", fixtureLog());
  kit::ScriptTerminal t;
  t.key(F6).text("100191").key(Enter).mark("found").key(Esc);
  runIn(dir, {}, t);
  const kit::Screen& s = t.at("found");
  EXPECT_NE(row(s, 1).find("Date displayed: Tue 10/01/91"), std::string::npos) << row(s, 1);
  EXPECT_NE(row(s, 2).find("Press enter to view detail of highlighted call"), std::string::npos);
  EXPECT_NE(row(s, 5).find("John Doe"), std::string::npos);
  EXPECT_EQ(t.bells(), 0);
}

// A date after 1999 is accepted by the field (the year tens take any digit) and, not
// being in the log, asked for again with the date typed still in the field.
TEST(ViewerNavigationTest, GoToDateNotFoundAsksAgain) {
  for (const char* typed : {"100391", "010105"}) {
    BbsDir dir;
    dir.write("CALLER", fixtureLog());
    kit::ScriptTerminal t;
    t.key(F6).text(typed).key(Enter).mark("again").key(Esc).mark("after").key(Esc);
    runIn(dir, {}, t);
    const kit::Screen& s = t.at("again");
    std::string shown = std::string(typed, 2) + "/" + std::string(typed + 2, 2) + "/" + (typed + 4);
    EXPECT_NE(row(s, 10).find("Not Found...reenter"), std::string::npos) << typed;
    EXPECT_EQ(s.rowAttrs(10).substr(2 * 34, 4), "F4F4") << typed;
    EXPECT_NE(row(s, 11).find("Date to go to: " + shown), std::string::npos) << row(s, 11);
    EXPECT_EQ(t.bells(), 1);
    EXPECT_NE(row(t.at("after"), 1).find("Sat 10-05-91"), std::string::npos);
  }
}

TEST(ViewerNavigationTest, AltLTwiceReturnsToTheFirstState) {
  BbsDir dir;
  dir.write("CALLER", fixtureLog());
  kit::ScriptTerminal t;
  t.mark("start").key(AltL).mark("hidden").key(AltL).mark("shown").key(Esc);
  runIn(dir, {}, t);
  EXPECT_NE(row(t.at("hidden"), 2).find("Local calls NOT shown"), std::string::npos);
  EXPECT_EQ(row(t.at("hidden"), 7), "║" + std::string(78, ' ') + "║");
  EXPECT_NE(row(t.at("shown"), 2).find("Local calls are included"), std::string::npos);
  for (int r = 3; r <= 24; ++r) EXPECT_EQ(row(t.at("shown"), r), row(t.at("start"), r)) << r;
}

TEST(DateEntryTest, SixDigitsAndBack) {
  const std::pair<const char*, const char*> cases[] = {
      {"10/02/91", "100291"}, {"12-31-99", "123199"}, {"01/01/05", "010105"}};
  for (auto [date, digits] : cases) {
    char text[9];
    std::strcpy(text, date);
    dateForEntry(text);
    EXPECT_STREQ(text, digits);
    dateFromEntry(text);
    EXPECT_EQ(std::string(text), std::string(date, 2) + "/" + std::string(date + 3, 2) + "/" +
                                     std::string(date + 6, 2));
  }
}

// With few slots a long day is cut short; F8 must still reach the following day rather than
// load the cut day again from an offset the cut load never recorded.
TEST(ViewerNavigationTest, NextDayAfterALoadCutShortBySlots) {
  std::string log;
  for (int i = 0; i < 150; ++i) log += plainCall("10-01-91", "08:00", "CALLER NUMBER (2400)", 1);
  log += plainCall("10-03-91", "09:00", "LATE CALLER (2400)", 2);
  BbsDir dir;
  dir.write("CALLER", log);
  kit::ScriptTerminal t;
  t.mark("window").key(Space);
  kit::Kit kit(t);
  ASSERT_TRUE(kit.kitInit());
  Program p(kit);
  ASSERT_TRUE(reserveSlots(p.core.table, 432));
  p.core.log.logFile = openLogShared(dir.file("CALLER"));
  ASSERT_EQ(locateStartDay(p.core, "10/01/91"), StartDay::Found);
  loadDay(p.core, 0);
  EXPECT_NE(t.at("window").text().find("Out of memory before end date was found."),
            std::string::npos);
  EXPECT_LT(p.core.table.count, 150u);
  nextDay(p);
  EXPECT_STREQ(p.core.log.targetDate, "10-03-91");
  ASSERT_EQ(p.core.table.count, 1u);
  EXPECT_NE(std::string(p.core.table.slots[0]->text).find("Late Caller"), std::string::npos);
}

// Esc in a special list or a search result returns to the day list of the same date, with
// the main table back in force after a search.
TEST(ViewerNavigationTest, EscFromASpecialListReturnsToTheDayList) {
  BbsDir dir;
  dir.write("CALLER", fixtureLog());
  kit::ScriptTerminal t;
  kit::Kit kit(t);
  ASSERT_TRUE(kit.kitInit());
  Program p(kit);
  ASSERT_TRUE(reserveSlots(p.core.table));
  buildKeyTables(p);
  p.core.log.logFile = openLogShared(dir.file("CALLER"));
  ASSERT_EQ(locateStartDay(p.core, "10/02/91"), StartDay::Found);
  loadDay(p.core, 0);
  p.view.list = ListKind::UserSearch;
  installKeysForView(p);
  p.core.table.count = 0;
  std::strcpy(p.core.log.targetDate, "N/A");
  escapeFromList(p);
  EXPECT_STREQ(p.core.log.targetDate, "10-02-91");
  EXPECT_EQ(p.core.table.count, 2u);
  EXPECT_EQ(p.view.list, ListKind::Day);
  EXPECT_EQ(p.viewer.statusMessage, "Press enter to view detail of highlighted call");
  EXPECT_EQ(kit.swapHotKeys({}).size(), p.viewer.keyTables.mainKeys.size());
}

}  // namespace
}  // namespace koralog::testing
