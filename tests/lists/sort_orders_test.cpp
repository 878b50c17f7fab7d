// The sort orders: the column compares of both menus, the date orders of the searches, the
// reversed name, and the sort of the table's pointers.
#include "lists/sort_orders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "log/day_load.h"

namespace koralog {
namespace {

// Zero-fills the record and copies the text through snprintf, which cuts anything past the buffer
// and always ends it with a NUL; every field but text stays zero.
CallRecord record(const std::string& text) {
  CallRecord r{};
  std::snprintf(r.text, sizeof r.text, "%s", text.c_str());
  return r;
}

// A day-list line as the day load writes it, every isolated 0 shown as "-".
CallRecord dayLine(const char* name, const char* time, const char* security = "20",
                   int minutes = 10, int downloads = 0, int uploads = 0) {
  char text[96];
  // Columns: name 0-17, speed 19-24, time 26-30, security 32-35, minutes 38-41, downloads 44-45,
  // uploads 47-48; the last %3d puts a 1 at 67-69.
  std::snprintf(text, sizeof text, "%-18s %6s %5s %4s  %4d  %2d %2d %5d %2d    %2d   %3d   %-3s",
                name, "2400", time, security, minutes, downloads, uploads, 0, 0, 0, 1, "");
  std::string line = text;
  // Each pass searches from the start again, and a replaced 0 no longer matches, so the loop ends.
  // A 0 needs a blank on both sides, so the 0 of "20" or "110" stays. Example: zero downloads
  // print "  0 " around 44-45, which becomes "  - ", the form the "no downloads (-) last" case
  // relies on.
  for (std::size_t at; (at = line.find(" 0 ")) != std::string::npos;) line[at + 1] = '-';
  return record(line);
}

CallRecord transferLine(const char* name, const char* time, const char* file) {
  char text[96];
  std::snprintf(text, sizeof text, "%-18s %5s  %-50s", name, time, file);
  return record(text);
}

// A user-search line of a call on date (mm-dd-yy): time at columns 26-30, month-day at
// 36-40; the year only in the record's date.
CallRecord searchLine(const char* time, const char* date) {
  char text[96];
  // %.5s keeps only the mm-dd of the date, so the text of two calls a year apart can look alike.
  std::snprintf(text, sizeof text, "%-18s %6s %5s %3s %.5s %3d %2d %2d %5d %3d %-9s %-5s",
                "John Doe", "2400", time, "Mon", date, 10, 0, 0, 0, 1, "20", "");
  CallRecord r = record(text);
  // By text alone 12-31 would sort after 01-01, so the expected -1 for December 1999 against
  // January 2000 can only come from this key.
  r.date = dateKey(date);
  return r;
}

// A string-search line: date at columns 0-7, time at 9-13.
CallRecord stringLine(const char* date, const char* time) {
  char text[96];
  // The date in the text has a two-digit year, so the century and year-before-month cases here
  // also rest on r.date.
  std::snprintf(text, sizeof text, "%8s %5s %-13s %3d %-45.44s", date, time, "JOHN DOE", 1,
                "MESSAGE LEFT: HELLO");
  CallRecord r = record(text);
  r.date = dateKey(date);
  return r;
}

// Maps any compare result to -1, 0 or 1, so a case states only the direction and not the size the
// compare returns.
int sign(int n) { return (n > 0) - (n < 0); }

// The cases pin the call-list choices: 1 time, 2 time reversed, 3 the first five characters of the
// name, 4 the reversed name, 5 security, 6 minutes longest first, 7 and 8 most downloads or
// uploads first, 0 no order. Transfer choices are 1 time, 2 name then time, 3 last name and 4 file
// name.
TEST(SortOrdersTest, ColumnCompares) {
  enum class Order { Call, Transfer, UserSearch, StringSearch };
  struct Case {
    const char* what;
    Order order;
    int choice;
    CallRecord a, b;
    int expected;  // sign of order(a, b)
  };
  // With choice 3, "Jo\xE9" must rank above "Joz". That holds only if bytes compare as unsigned,
  // since a signed char would make 0xE9 negative and give -1.
  const Case cases[] = {
      {"time", Order::Call, 1, dayLine("Bob", "08:14"), dayLine("Al", "11:02"), -1},
      {"time, same minute", Order::Call, 1, dayLine("Bob", "08:14"), dayLine("Al", "08:14"), 0},
      {"reverse", Order::Call, 2, dayLine("Bob", "08:14"), dayLine("Al", "11:02"), 1},
      {"first five characters only", Order::Call, 3, dayLine("Roberta Smith", "08:00"),
       dayLine("Robert Jones", "09:00"), 0},
      {"last name", Order::Call, 4, dayLine("John Doe", "09:00"), dayLine("Mary Smith", "08:00"),
       -1},
      {"middle names dropped", Order::Call, 4, dayLine("Mary Ann Smith", "09:00"),
       dayLine("Mary Smith", "08:00"), 0},
      {"security 20 before 110", Order::Call, 5, dayLine("A", "08:00", "20"),
       dayLine("B", "08:00", "110"), -1},
      {"numbers before Unk", Order::Call, 5, dayLine("A", "08:00", "110"),
       dayLine("B", "08:00", "Unk"), -1},
      {"longest call first", Order::Call, 6, dayLine("A", "08:00", "20", 120),
       dayLine("B", "08:00", "20", 95), -1},
      {"12 downloads above 9", Order::Call, 7, dayLine("A", "08:00", "20", 1, 12),
       dayLine("B", "08:00", "20", 1, 9), -1},
      {"no downloads (-) last", Order::Call, 7, dayLine("A", "08:00", "20", 1, 0),
       dayLine("B", "08:00", "20", 1, 1), 1},
      {"12 uploads above 9", Order::Call, 8, dayLine("A", "08:00", "20", 1, 0, 12),
       dayLine("B", "08:00", "20", 1, 0, 9), -1},
      {"no order", Order::Call, 0, dayLine("Bob", "08:14"), dayLine("Al", "11:02"), 0},
      {"unsigned bytes", Order::Call, 3, dayLine("Jo\xE9", "08:00"), dayLine("Joz", "08:00"), 1},
      {"transfer time", Order::Transfer, 1, transferLine("Zed", "08:00", "B.ZIP"),
       transferLine("Al", "09:00", "A.ZIP"), -1},
      {"transfer name, then time", Order::Transfer, 2, transferLine("John Doe", "09:00", "A"),
       transferLine("John Doe", "08:00", "B"), 1},
      {"transfer last name", Order::Transfer, 3, transferLine("Zed Adams", "09:00", "A"),
       transferLine("Al Brown", "08:00", "B"), -1},
      {"transfer file name", Order::Transfer, 4, transferLine("Al", "09:00", "GAME.ZIP"),
       transferLine("Bo", "08:00", "DOOM.ZIP"), 1},
      {"transfer no order", Order::Transfer, 0, transferLine("Zed", "08:00", "B.ZIP"),
       transferLine("Al", "09:00", "A.ZIP"), 0},
      {"search: date before time", Order::UserSearch, 0, searchLine("23:00", "10-01-91"),
       searchLine("01:00", "10-02-91"), -1},
      {"search: time on the same date", Order::UserSearch, 0, searchLine("23:00", "10-02-91"),
       searchLine("01:00", "10-02-91"), 1},
      {"search: December 1999 before January 2000", Order::UserSearch, 0,
       searchLine("09:00", "12-31-99"), searchLine("08:00", "01-01-00"), -1},
      {"search: the year before the month", Order::UserSearch, 0, searchLine("09:00", "03-01-93"),
       searchLine("08:00", "02-01-94"), -1},
      {"search: same minute ties", Order::UserSearch, 0, searchLine("09:00", "03-01-93"),
       searchLine("09:00", "03-01-93"), 0},
      {"string search: across the century", Order::StringSearch, 0, stringLine("12-31-99", "23:59"),
       stringLine("01-01-00", "00:01"), -1},
      {"string search: time on the same date", Order::StringSearch, 0,
       stringLine("01-01-00", "10:00"), stringLine("01-01-00", "09:30"), 1},
      {"string search: the year before the month", Order::StringSearch, 0,
       stringLine("11-30-93", "10:00"), stringLine("02-01-94", "09:30"), -1},
  };
  for (const Case& c : cases) {
    // The two search orders take no choice, so the choice of those cases is never passed.
    int got = c.order == Order::Call         ? callListOrder(c.a, c.b, c.choice)
              : c.order == Order::Transfer   ? transferListOrder(c.a, c.b, c.choice)
              : c.order == Order::UserSearch ? userSearchOrder(c.a, c.b)
                                             : stringSearchOrder(c.a, c.b);
    EXPECT_EQ(sign(got), c.expected) << c.what;
  }
}

// The key is the last word of the first 19 characters followed by the first word, middle words
// dropped. "Mary Ann Smith" gives "SmithMary" and "* Unknown *" gives "**". Other bytes, such as
// the 0x01, stay in the key as they are.
TEST(SortOrdersTest, ReverseName) {
  struct Case {
    const char* line;
    const char* key;
  };
  const Case cases[] = {
      {"Mary Ann Smith      2400", "SmithMary"},
      {"John Doe            2400", "DoeJohn"},
      {"* Unknown *         2400", "**"},
      {"Sysop              LOCAL", "Sysop"},  // no blank: the name itself
      {"Vanderbilt-Harring  2400", "Vanderbilt-Harring"},
      {"Abcdefghijklmnopqrst", "Abcdefghijklmnopqrs"},  // only 19 characters count
      {"Al\x01 Jo             2400", "JoAl\x01"},
  };
  for (const Case& c : cases) EXPECT_EQ(reverseName(c.line), c.key) << c.line;
}

// A table of the given lines, sorted with a choice of the call-list menu.
struct Table {
  explicit Table(const std::vector<CallRecord>& records) {
    EXPECT_TRUE(reserveSlots(table, 432));
    for (std::size_t i = 0; i < records.size(); ++i) *table.slots[i] = records[i];
    table.count = static_cast<decltype(table.count)>(records.size());
    // Copies the pointer order before any sort, so each test can check whether a sort moved the
    // pointers or put them back.
    before = table.slots;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < static_cast<std::size_t>(table.count); ++i)
      out.emplace_back(table.slots[i]->text, 4);
    return out;
  }
  CallTable table;
  std::vector<CallRecord*> before;
};

TEST(SortOrdersTest, SortTableMovesPointersOnly) {
  Table t({dayLine("Ann1", "08:00"), dayLine("Bob1", "09:30"), dayLine("Cy 1", "09:30"),
           dayLine("Dee1", "11:00")});
  // The records' own array, kept to show that sorting reorders only slots and leaves each record
  // where it is.
  CallRecord* storage = t.table.storage.get();
  std::string third = storage[2].text;

  sortByChoice(t.table, ListKind::Day, 1);
  // Bob1 and Cy 1 share 09:30; the pointers staying equal shows that the time sort keeps ties in
  // their order.
  EXPECT_EQ(t.table.slots, t.before) << "already in time order, ties included";
  sortByChoice(t.table, ListKind::Day, 0);
  EXPECT_EQ(t.table.slots, t.before) << "no order moves nothing";

  sortByChoice(t.table, ListKind::Day, 2);
  // Reversed time puts 11:00 first and 08:00 last, while the two 09:30 records keep Bob1 before Cy
  // 1, so reversal does not flip ties.
  EXPECT_EQ(t.names(), (std::vector<std::string>{"Dee1", "Bob1", "Cy 1", "Ann1"}));
  EXPECT_EQ(storage[2].text, third) << "the records stay where they are";
  EXPECT_EQ(t.table.slots[4], t.before[4]) << "slots past the count stay";

  sortByChoice(t.table, ListKind::Day, 1);
  EXPECT_EQ(t.table.slots, t.before);
}

TEST(SortOrdersTest, TransferListsUseTheirOwnColumns) {
  Table t({transferLine("Bob", "09:00", "B.ZIP"), transferLine("Ann", "10:00", "C.ZIP"),
           transferLine("Bob", "08:00", "A.ZIP")});
  // Name then time: Ann first, then Bob's 08:00 record ahead of his 09:00 one, though it was
  // stored last.
  sortByChoice(t.table, ListKind::Downloads, 2);
  EXPECT_EQ(t.names(), (std::vector<std::string>{"Ann ", "Bob ", "Bob "}));
  EXPECT_EQ(std::string(t.table.slots[1]->text + 19, 5), "08:00") << "same caller by time";
  EXPECT_EQ(sortMenuFor(ListKind::Uploads).size(), 4u);
  EXPECT_EQ(sortMenuFor(ListKind::Critical).size(), 8u);
  EXPECT_EQ(sortMenuFor(ListKind::Day).data()[8], nullptr) << "null-ended for the pick list";
}

}  // namespace
}  // namespace koralog
