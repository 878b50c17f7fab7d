// The special-list builders on small logs: which lines make entries and the lines they get,
// the offsets and nodes of the entries, calls of one line, a call cut off by the end of the
// file, the slot limit, the start index, and the key actions on the shown day.
#include "lists/special_lists.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "lists/list_build.h"
#include "log/day_load.h"
#include "log/log_fixture.h"
#include "recording_notices.h"

namespace koralog {
namespace {

using namespace koralog::testing;

// A log written to a temporary CALLER, a core on it and where each line starts.
struct ListLog {
  // Lines end in CR LF when crlf is set and LF otherwise. The slot reservation must succeed before
  // any builder runs on the core.
  ListLog(std::vector<std::string> logLines, bool crlf = true, std::size_t slotBudget = kMostSlots)
      : lines(std::move(logLines)) {
    writeFile(dir.file("CALLER"), joinLines(lines, crlf));
    openCore(core, dir.file("CALLER"));
    EXPECT_TRUE(reserveSlots(core.table, slotBudget));
    core.notices = &notices;
    FileOffset at = 0;
    for (const std::string& line : lines) {
      starts.push_back(at);
      at += static_cast<FileOffset>(line.size()) + (crlf ? 2 : 1);
    }
  }

  // Finds the day as start-up does: its first header in lineBuffer, the stream after it.
  void findDay(const std::string& date) {
    setTarget(core, date);
    core.log.logFile->rewind();
    // The date must be in the log; dayStartOffset then takes the offset that findDate left for the
    // header it stopped on.
    ASSERT_EQ(findDate(core.log, core.parse), DateSearch::Found);
    core.log.dayStartOffset = core.parse.lineOffset;
  }
  // The stream at the start of the day's first header, for the line-by-line builders.
  void atDayStart(const std::string& date) {
    findDay(date);
    // findDay leaves the stream past the first header, so builders that read line by line need it
    // set back to read that header themselves.
    core.log.logFile->seek(core.log.dayStartOffset, SEEK_SET);
  }

  std::vector<std::string> texts(std::size_t from = 0) const {
    std::vector<std::string> out;
    for (std::size_t i = from; i < static_cast<std::size_t>(core.table.count); ++i)
      out.emplace_back(core.table.slots[i]->text);
    return out;
  }
  std::vector<FileOffset> offsets() const {
    std::vector<FileOffset> out;
    for (std::size_t i = 0; i < static_cast<std::size_t>(core.table.count); ++i)
      out.push_back(core.table.slots[i]->logOffset);
    return out;
  }

  TempDir dir;
  std::vector<std::string> lines;
  std::vector<FileOffset> starts;
  LogCore core;
  RecordingNotices notices;
};

std::string entry(const char* name, const char* time, const char* what) {
  char text[96];
  // Name 0-17, time 19-23 and a text from 26 padded to 50: the layout the critical and transfer
  // entries are expected to have.
  std::snprintf(text, sizeof text, "%-18s %5s  %-50s", name, time, what);
  return text;
}

std::string equalsEntry(const std::string& line) {
  // Pads an "=" line with blanks to 78 columns; callers pass lines of at most 78 characters.
  return line + std::string(78 - line.size(), ' ');
}

// Line numbers in the comments are indexes into the log.
std::vector<std::string> criticalDay() {
  return {
      "=== Log started ===",                                            // 0
      header("10-01-91", "08:14", "JOHN DOE"),                          // 1
      "  \t  Access Denied and Password Failure   ",                    // 2: two entries
      "==== a body line that begins with = ====",                       // 3
      "      Attempted to logon as SYSOP, JOHN Off at 08:20",           // 4: end line
      "=== between calls ===",                                          // 5
      header("10-01-91", "09:00", "MARY SMITH") + " Password Failure",  // 6
      "      Password Failure #2 " + std::string(60, 'x'),              // 7
      "=== MARY Off ===",                                               // 8: end line
      header("10-01-91", "10:00", "BOB JONES") + " Off at once",        // 9: one line
      "=== after a call of one line ===",                               // 10
      "      Password Failure outside any call",                        // 11
      header("10-01-91", "11:00", "CY YOUNG"),                          // 12
      "      Access Denied",                                            // 13
      "      CY Off at 11:30",                                          // 14
      std::string(100, '='),                                            // 15
      header("10-02-91", "08:00", "NEXT DAY"),                          // 16
      "      Access Denied",                                            // 17
      "      NEXT Off at 09:00",                                        // 18
  };
}

TEST(SpecialListsTest, CriticalEntries) {
  // The text column holds 50 characters: the 20 of "Password Failure #2 " plus 30 of the 60 x's.
  // The phrase on Mary's header makes no entry of its own.
  const std::string message2 = "Password Failure #2 " + std::string(30, 'x');
  const std::vector<std::string> want = {
      entry("JOHN DOE", "08:14", "Access Denied and Password Failure"),
      entry("JOHN DOE", "08:14", "Access Denied and Password Failure"),
      equalsEntry("=== between calls ==="),
      entry("MARY SMITH", "09:00", message2.c_str()),
      equalsEntry("=== MARY Off ==="),
      equalsEntry("=== after a call of one line ==="),
      entry("CY YOUNG", "11:00", "Access Denied"),
      std::string(85, '='),
  };
  // Both line ends must give the same entries, so no CR may reach an entry's text.
  for (bool crlf : {true, false}) {
    SCOPED_TRACE(crlf ? "CR LF" : "LF");
    ListLog log(criticalDay(), crlf);
    // Each entry takes this node; the check on slot 7 reads it back.
    log.core.log.currentNode = 2;
    log.atDayStart("10-01-91");
    ASSERT_EQ(buildCriticalList(log.core, 0), want.size());
    EXPECT_EQ(log.texts(), want);
    const std::vector<FileOffset>& s = log.starts;
    EXPECT_EQ(log.offsets(),
              (std::vector<FileOffset>{s[1], s[1], s[5], s[6], s[8], s[10], s[12], s[15]}));
    EXPECT_EQ(log.core.table.slots[7]->node, 2);
    EXPECT_EQ(log.notices.slotsOut, 0);

    // From a start index the entries follow the records already there.
    log.core.log.logFile->seek(log.core.log.dayStartOffset, SEEK_SET);
    // From index 8 the builder returns the whole count, 16, and leaves the first eight records as
    // built.
    ASSERT_EQ(buildCriticalList(log.core, 8), 2 * want.size());
    EXPECT_EQ(log.texts(8), want);
    EXPECT_EQ(log.texts().front(), want.front());
  }
}

// The last call has no end line: its lines are body lines up to the end of the file, and
// the last one, though it begins with '=', makes no "=" entry.
TEST(SpecialListsTest, CallCutOffByTheEndOfTheFile) {
  ListLog log({header("10-01-91", "08:14", "JOHN DOE"), "      Access Denied",
               header("10-01-91", "08:20", "MARY SMITH"), "==== still inside the call"});
  log.atDayStart("10-01-91");
  // The cut-off call adds nothing, and reading stops at the end of the file with no end line.
  ASSERT_EQ(buildCriticalList(log.core, 0), 1u);
  EXPECT_EQ(log.texts(), (std::vector<std::string>{entry("JOHN DOE", "08:14", "Access Denied")}));
}

std::vector<std::string> transferDay() {
  return {
      header("10-01-91", "08:14", "JOHN DOE"),
      "      Free download: game.zip",
      "      (D) game.zip     112640 bytes Completed",
      "      (D) TOOLS.ARC      1200 bytes Aborted",
      "      (U) NEWS.TXT        500 bytes Completed",
      "    Free download: NOT.ZIP",
      "      (D) ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 Completed",
      "      JOHN Off at 08:30",
      header("10-01-91", "08:40", "BOB JONES") + " Off at once",
      header("10-01-91", "09:00", "SYSOP", "Local"),
      "      (U) UP.ZIP 10 bytes Completed",
      "      Free download: last.zip   ",
      "      SYSOP Off at 09:30",
      header("10-02-91", "08:00", "NEXT DAY"),
      "      (U) NEXT.ZIP 10 bytes Completed",
      "      NEXT Off at 08:30",
  };
}

TEST(SpecialListsTest, TransferEntries) {
  struct Case {
    ListKind kind;
    std::vector<std::string> want;
    std::vector<int> headerLines;
  };
  // buildTransferList given the critical kind lists nothing, so no offsets are expected.
  const Case cases[] = {
      {ListKind::Downloads,
       {entry("John Doe", "08:14", "GAME.ZIP"), entry("John Doe", "08:14", "GAME.ZIP"),
        entry("John Doe", "08:14", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"),
        entry("Sysop", "09:00", "LAST.ZIP")},
       {0, 0, 0, 9}},
      {ListKind::Uploads,
       {entry("John Doe", "08:14", "NEWS.TXT"), entry("Sysop", "09:00", "UP.ZIP")},
       {0, 9}},
      {ListKind::Critical, {}, {}},
  };
  for (const Case& c : cases) {
    ListLog log(transferDay());
    log.core.log.showLocalCalls = 0;  // local calls are listed all the same
    log.atDayStart("10-01-91");
    EXPECT_EQ(buildTransferList(log.core, c.kind, 0), c.want.size());
    EXPECT_EQ(log.texts(), c.want);
    std::vector<FileOffset> offsets;
    for (int line : c.headerLines) offsets.push_back(log.starts[line]);
    EXPECT_EQ(log.offsets(), offsets);
  }
}

// JOHN DOE is listed through NEW USER on his header and MARY SMITH through her Registration
// Information Saved line; OLD CALLER and the next day's new user are not. Each entry has the name
// in mixed case, the speed at 21-24, the time at 26-30 and a text of at most 30 characters from
// 32, trailing blanks dropped.
TEST(SpecialListsTest, NewUserEntries) {
  ListLog log({
      header("10-01-91", "08:14", "JOHN DOE") + " NEW USER",
      "      From: SPRINGFIELD, IL   ",
      "      Carrier Lost",
      "      JOHN Off at 08:30",
      header("10-01-91", "09:00", "MARY SMITH", "9600"),
      "      Security:        20 ",
      "      Registration Information Saved",
      "      Birthday 01/01/70, then more than thirty characters",
      "      Asked about GAME.ZIP",
      "      MARY Off at 09:30",
      "=== between calls ===",
      header("10-01-91", "10:00", "OLD CALLER"),
      "      OLD Off at 10:30",
      header("10-02-91", "08:00", "NEXT DAY") + " NEW USER",
      "      NEXT Off at 08:30",
  });
  FlagDef flag;
  flag.letter = 'G';
  // Mary's entry shows G, and of the two listed calls only hers has a line with GAME.ZIP.
  std::snprintf(flag.phrase, sizeof flag.phrase, "GAME.ZIP");
  log.core.flags.flagDefs.push_back(flag);
  log.core.log.currentNode = 2;
  // The stream is left where findDay puts it, not set back to the header as in the critical and
  // transfer tests.
  log.findDay("10-01-91");
  log.core.totals.newUsers = 7;
  log.core.totals.carrierDrops = 5;
  ASSERT_EQ(buildNewUserList(log.core, 0), 2u);
  EXPECT_EQ(log.texts(),
            (std::vector<std::string>{
                "John Doe             2400 08:14 From: SPRINGFIELD, IL            3          ",
                "Mary Smith           9600 09:00 Birthday 01/01/70, then more t   3   G      "}));
  EXPECT_EQ(log.offsets(), (std::vector<FileOffset>{log.starts[0], log.starts[4]}));
  EXPECT_EQ(log.core.totals.newUsers, 2) << "counted afresh";
  EXPECT_EQ(log.core.totals.carrierDrops, 5) << "counted by the day load already";
}

// 432 slots leave lastSlot 151: as with the day load, a list holds at most 142 records.
TEST(SpecialListsTest, SlotLimit) {
  // 150 calls, each with a new-user header, a failure and a download, so each kind finds more
  // entries than the 142 that fit.
  std::vector<std::string> lines;
  for (int i = 0; i < 150; ++i) {
    char time[8];
    std::snprintf(time, sizeof time, "%02d:%02d", i / 60, i % 60);
    lines.push_back(header("10-01-91", time, "CALLER", "2400") + " NEW USER");
    lines.push_back("      Password Failure");
    lines.push_back("      (D) F.ZIP 1 bytes Completed");
    lines.push_back("      CALLER Off at once");
  }
  for (ListKind kind : {ListKind::Critical, ListKind::NewUsers, ListKind::Downloads}) {
    ListLog log(lines, true, 432);
    ASSERT_EQ(static_cast<long long>(log.core.table.lastSlot), 151);
    // Slot 142 is the first past the limit; the marker shows that the builder writes nothing
    // there.
    std::snprintf(log.core.table.slots[142]->text, sizeof(CallRecord::text), "untouched");
    log.findDay("10-01-91");
    std::size_t n = buildListOfDay(log.core, kind);
    EXPECT_EQ(n, 142u);
    EXPECT_EQ(static_cast<std::size_t>(log.core.table.count), 142u);
    EXPECT_EQ(log.notices.slotsOut, 1);
    EXPECT_TRUE(log.core.table.cutShort);
    EXPECT_STREQ(log.core.table.slots[142]->text, "untouched");
    // Critical entries keep the header's upper case, while new-user and download entries list the
    // name as "Caller".
    EXPECT_EQ(std::string(log.core.table.slots[141]->text).substr(0, 6),
              kind == ListKind::Critical ? "CALLER" : "Caller");
  }
}

// Two days: the first with errors, new users and downloads (the log's calls out of time
// order), the second with none.
std::vector<std::string> twoDays() {
  return {
      header("10-01-91", "09:00", "JOHN DOE"),
      "      (D) LATE.ZIP 10 bytes Completed",
      "      JOHN Off at 09:30",
      header("10-01-91", "07:00", "MARY SMITH") + " NEW USER",
      "      Access Denied",
      "      (D) EARLY.ZIP 10 bytes Completed",
      "      MARY Off at 07:30",
      header("10-02-91", "08:00", "QUIET CALLER"),
      "      QUIET Off at 08:30",
  };
}

TEST(SpecialListsTest, KeysOnTheShownDay) {
  ListLog log(twoDays());
  // A date with slashes still finds the day; after the critical build the target holds the dashed
  // form.
  log.findDay("10/01/91");
  ASSERT_EQ(static_cast<std::size_t>(loadDay(log.core, 0)), 2u);
  EXPECT_EQ(buildSpecialList(log.core, ListKind::Downloads), 2u);
  // JOHN's 09:00 call comes before MARY's 07:00 one in the log, so EARLY.ZIP coming first shows
  // the list is sorted by time.
  EXPECT_EQ(log.texts(), (std::vector<std::string>{entry("Mary Smith", "07:00", "EARLY.ZIP"),
                                                   entry("John Doe", "09:00", "LATE.ZIP")}));
  EXPECT_EQ(log.core.sortChoice, 1);
  // Only MARY's Access Denied is critical that day, and her NEW USER header gives the one new
  // user.
  EXPECT_EQ(buildSpecialList(log.core, ListKind::Critical), 1u);
  EXPECT_STREQ(log.core.log.targetDate, "10-01-91") << "the date of the day's first header";
  EXPECT_EQ(buildSpecialList(log.core, ListKind::NewUsers), 1u);

  // A day with nothing to list: the table and its count stay as they were.
  log.findDay("10-02-91");
  ASSERT_EQ(static_cast<std::size_t>(loadDay(log.core, 0)), 1u);
  // The day list of 10-02-91, kept to compare after each empty special list.
  std::vector<std::string> dayList = log.texts();
  for (ListKind kind :
       {ListKind::Critical, ListKind::Downloads, ListKind::Uploads, ListKind::NewUsers}) {
    // The position is taken before each build, so for new users the check shows the build returned
    // before reading a line.
    FileOffset before = log.core.log.logFile->tell();
    EXPECT_EQ(buildSpecialList(log.core, kind), 0u);
    EXPECT_EQ(log.texts(), dayList);
    if (kind == ListKind::NewUsers) {
      EXPECT_EQ(log.core.log.logFile->tell(), before) << "no new users: the log is not read";
    }
  }
}

}  // namespace
}  // namespace koralog
