// The log as the BBS keeps writing it while the viewer shows it: days appended between key
// presses are reached and shown in the range, a log cut short is shown at its last day by
// the next command, follow mode picks up calls and a new day between keys, and the screen
// is shown while a long start-up reads a large log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "build_program.h"
#include "version.h"
#include "viewer/program.h"
#include "viewer/viewer_harness.h"

namespace koralog::testing {
namespace {

using namespace kit::keys;

constexpr const char* kFollowing = "Following the log: new calls appear as they come";
constexpr const char* kTruncated = "The log was truncated; showing its last day";

// A BBS whose CALLER holds the fixture log, with the BBS's writes to it.
struct LiveBbs {
  BbsDir dir;
  std::string path = dir.file("CALLER");

  LiveBbs() { dir.write("CALLER", fixtureLog()); }
  void append(const std::string& bytes) const {
    std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
  }
  // The log written anew, shorter: the first day and one call of the second.
  void cut() const {
    dir.write("CALLER", "=== Log started ===\r\n" +
                            plainCall("10-01-91", "08:14", "JOHN DOE (2400)", 45) +
                            plainCall("10-02-91", "07:45", "MARY ANN SMITH (9600)", 25));
  }
};

bool shows(const kit::Screen& s, int r, const std::string& text) {
  return row(s, r).find(text) != std::string::npos;
}

bool barOn(const kit::Screen& s, int r) { return kit::value(s.at(r, 1).attr) == 0x70; }

TEST(ViewerLiveLogTest, DaysAppendedBetweenKeysAreReachedAndInTheRange) {
  LiveBbs bbs;
  kit::ScriptTerminal t;
  t.action([&] {
    bbs.append(plainCall("10-05-91", "22:00", "LATE CALLER (2400)", 5) +
               plainCall("10-06-91", "08:00", "EARLY BIRD (9600)", 9));
  });
  t.key(F8).mark("next");
  t.action([&] { bbs.append(plainCall("10-08-91", "07:00", "WEEK END (2400)", 4)); });
  t.key(F7).mark("back");
  t.key(F6).key(Enter).mark("goto").key(Esc);
  runIn(bbs.dir, {}, t);
  const kit::Screen& next = t.at("next");
  EXPECT_TRUE(shows(next, 1, "Range: 10-01-91 to 10-06-91")) << row(next, 1);
  EXPECT_TRUE(shows(next, 1, "Sun 10-06-91")) << row(next, 1);
  EXPECT_TRUE(shows(next, 5, "Early Bird")) << row(next, 5);
  const kit::Screen& back = t.at("back");
  EXPECT_TRUE(shows(back, 1, "Range: 10-01-91 to 10-08-91")) << row(back, 1);
  EXPECT_TRUE(shows(back, 1, "Sat 10-05-91")) << row(back, 1);
  EXPECT_TRUE(shows(back, 8, "Late Caller")) << "the shown day as it now stands";
  // F6 offers the log's new last date, and finds it.
  EXPECT_TRUE(shows(t.at("goto"), 1, "Tue 10/08/91")) << row(t.at("goto"), 1);
  EXPECT_TRUE(shows(t.at("goto"), 5, "Week End"));
}

// Whatever the next command is, a log cut short is noticed first: its last day is shown,
// the status line says why, and no detail window of a call no longer there opens.
TEST(ViewerLiveLogTest, CutLogIsShownAtItsLastDayByTheNextCommand) {
  for (kit::Key key : {F7, F8, Enter, F3, AltL, AltO}) {
    LiveBbs bbs;
    kit::ScriptTerminal t;
    t.action([&] { bbs.cut(); }).key(key).mark("cut").key(Esc);
    RunResult r = runIn(bbs.dir, {}, t);
    const kit::Screen& s = t.at("cut");
    SCOPED_TRACE(kit::value(key));
    EXPECT_TRUE(shows(s, 0, std::string("Koralog ") + kVersion))
        << "no window over the frame: " << row(s, 0);
    EXPECT_TRUE(shows(s, 1, "Range: 10-01-91 to 10-02-91")) << row(s, 1);
    EXPECT_TRUE(shows(s, 1, "Wed 10-02-91")) << row(s, 1);
    EXPECT_TRUE(shows(s, 2, kTruncated)) << row(s, 2);
    EXPECT_TRUE(shows(s, 4, "Name")) << "the day list's heading";
    EXPECT_TRUE(shows(s, 5, "Mary Ann Smith")) << row(s, 5);
    EXPECT_EQ(r.code, 0);
  }
}

// A log cut to no call shows an empty day and says so; calls written afterwards are reached
// again. A log that cannot be opened leaves the list as it was and says so.
TEST(ViewerLiveLogTest, LogCutToNothingOrGone) {
  LiveBbs bbs;
  kit::ScriptTerminal t;
  t.action([&] { bbs.dir.write("CALLER", "=== Log started ===\r\n"); });
  t.key(F7).mark("empty").key(Enter).key(F8).mark("still empty");
  t.action([&] { bbs.append(plainCall("10-09-91", "07:00", "COMEBACK KID (2400)", 4)); });
  t.key(F8).mark("again");
  t.action([&] { std::filesystem::remove(bbs.path); });
  t.key(F7).mark("gone").key(Esc);
  runIn(bbs.dir, {}, t);
  const kit::Screen& empty = t.at("empty");
  EXPECT_TRUE(shows(empty, 2, "The log was truncated; it holds no calls")) << row(empty, 2);
  EXPECT_EQ(row(empty, 5), "║" + std::string(78, ' ') + "║");
  EXPECT_EQ(t.at("still empty").text(), empty.text());
  const kit::Screen& again = t.at("again");
  EXPECT_TRUE(shows(again, 1, "Range: 10-09-91 to 10-09-91")) << row(again, 1);
  EXPECT_TRUE(shows(again, 5, "Comeback Kid")) << row(again, 5);
  const kit::Screen& gone = t.at("gone");
  EXPECT_TRUE(shows(gone, 2, "The log cannot be read now; the list is as it was")) << row(gone, 2);
  EXPECT_TRUE(shows(gone, 5, "Comeback Kid"));
}

// FOLLOW: calls written to the shown last day appear between keys with the bar kept on its
// call, a new day moves the view to it, and any other command ends following.
TEST(ViewerLiveLogTest, FollowModePicksUpCallsAndANewDay) {
  LiveBbs bbs;
  kit::ScriptTerminal t;
  t.key(Down).mark("start");
  t.action([&] { bbs.append(plainCall("10-05-91", "23:00", "NIGHT OWL (2400)", 5)); });
  t.idle(300).mark("grown");
  t.action([&] { bbs.append(plainCall("10-06-91", "00:10", "EARLY BIRD (9600)", 9)); });
  t.idle(300).mark("new day");
  t.key(F7).mark("left");
  t.action([&] { bbs.append(plainCall("10-06-91", "01:00", "UNSEEN (2400)", 2)); });
  t.idle(1000).mark("not followed").key(Esc);
  runIn(bbs.dir, {"follow"}, t);
  const kit::Screen& start = t.at("start");
  EXPECT_TRUE(shows(start, 2, kFollowing)) << row(start, 2);
  EXPECT_TRUE(barOn(start, 6));
  const kit::Screen& grown = t.at("grown");
  EXPECT_TRUE(shows(grown, 8, "Night Owl")) << row(grown, 8);
  EXPECT_TRUE(barOn(grown, 6)) << "the bar stays on its call";
  EXPECT_TRUE(shows(grown, 2, kFollowing));
  const kit::Screen& newDay = t.at("new day");
  EXPECT_TRUE(shows(newDay, 1, "Range: 10-01-91 to 10-06-91")) << row(newDay, 1);
  EXPECT_TRUE(shows(newDay, 1, "Sun 10-06-91")) << row(newDay, 1);
  EXPECT_TRUE(shows(newDay, 5, "Early Bird")) << row(newDay, 5);
  const kit::Screen& left = t.at("left");
  EXPECT_TRUE(shows(left, 2, kPressEnterText)) << row(left, 2);
  EXPECT_TRUE(shows(left, 1, "Sat 10-05-91"));
  EXPECT_EQ(t.at("not followed").text(), left.text());
}

// End while following reads what was written since the last look before it moves the bar:
// the bar goes to the call written just before the key, not to the last call the previous
// look found, and following goes on.
TEST(ViewerLiveLogTest, EndWhileFollowingGoesToTheCallWrittenBeforeIt) {
  LiveBbs bbs;
  kit::ScriptTerminal t;
  t.key(Down);
  t.action([&] { bbs.append(plainCall("10-05-91", "23:00", "NIGHT OWL (2400)", 5)); });
  t.key(End).mark("end").key(Home).key(End).mark("end again").key(F10);
  runIn(bbs.dir, {"follow"}, t);
  for (const char* mark : {"end", "end again"}) {
    const kit::Screen& s = t.at(mark);
    EXPECT_TRUE(barOn(s, 8)) << mark;
    EXPECT_TRUE(shows(s, 8, "Night Owl")) << mark << ": " << row(s, 8);
    EXPECT_TRUE(shows(s, 2, kFollowing)) << mark << ": " << row(s, 2);
  }
}

// ALT-F from an earlier day follows from the log's last day; ALT-F again stops. A log cut
// while it is followed is shown at its last day, and following goes on from there.
TEST(ViewerLiveLogTest, AltFStartsAndStopsFollowingAndACutLogIsFollowedOn) {
  LiveBbs bbs;
  kit::ScriptTerminal t;
  t.key(AltF).mark("on");
  t.action([&] { bbs.cut(); }).idle(300).mark("cut");
  t.action([&] { bbs.append(plainCall("10-03-91", "06:00", "NEW DAY (2400)", 3)); });
  t.idle(300).mark("followed on");
  t.key(AltF).mark("off");
  t.action([&] { bbs.append(plainCall("10-03-91", "07:00", "UNSEEN (2400)", 3)); });
  t.idle(1000).mark("not followed").key(Esc);
  runIn(bbs.dir, {"10/01/91"}, t);
  const kit::Screen& on = t.at("on");
  EXPECT_TRUE(shows(on, 1, "Sat 10-05-91")) << row(on, 1);
  EXPECT_TRUE(shows(on, 2, kFollowing)) << row(on, 2);
  const kit::Screen& cut = t.at("cut");
  EXPECT_TRUE(shows(cut, 2, kTruncated)) << row(cut, 2);
  EXPECT_TRUE(shows(cut, 1, "Wed 10-02-91")) << row(cut, 1);
  const kit::Screen& on2 = t.at("followed on");
  EXPECT_TRUE(shows(on2, 1, "Thu 10-03-91")) << row(on2, 1);
  EXPECT_TRUE(shows(on2, 5, "New Day")) << row(on2, 5);
  EXPECT_TRUE(shows(on2, 2, kFollowing));
  EXPECT_TRUE(shows(t.at("off"), 2, kPressEnterText)) << row(t.at("off"), 2);
  EXPECT_EQ(t.at("not followed").text(), t.at("off").text());
}

// A writer that writes whenever the screen is shown, so that every look finds the log
// changed: keys are still read between looks (the list is not read again back to back until
// the writer stops), and while the list is brought up to date the terminal keeps showing it,
// never the empty frame beneath it.
TEST(ViewerLiveLogTest, FollowModeReadsKeysBetweenLooksAndShowsNoEmptyFrame) {
  LiveBbs bbs;
  kit::ScriptTerminal t;
  int written = 0;
  bool listShown = false;
  int emptyFrames = 0;
  t.onPresent([&](const kit::Screen& s) {
    listShown = listShown || shows(s, 5, "Alice Wonderland");
    if (listShown && shows(s, 11, "Searching.....")) ++emptyFrames;
    if (written == 50) return;
    ++written;
    bbs.append(
        plainCall("10-05-91", "22:00", "WRITER NUMBER" + std::to_string(written) + " (2400)", 1));
  });
  t.setClockStep(10);  // work takes time: long enough for the kit's timed presents
  t.idle(300).key(End).mark("end").key(F10);
  RunResult r = runIn(bbs.dir, {"follow"}, t);
  EXPECT_EQ(r.code, 0);
  EXPECT_LT(written, 10) << "F10 waited for the writer to stop";
  EXPECT_EQ(emptyFrames, 0);
  const kit::Screen& end = t.at("end");
  EXPECT_TRUE(shows(end, 2, kFollowing)) << row(end, 2);
  int bar = 5;
  while (bar < 19 && !barOn(end, bar)) ++bar;
  EXPECT_TRUE(shows(end, bar, "Writer Number")) << "End put the bar on the last call read";
  EXPECT_FALSE(shows(end, bar + 1, "Writer Number")) << row(end, bar + 1);
}

// A log that goes away while it is followed leaves the list and its bar as they were and
// says so; when it comes back it is followed on, and another file put in its place is shown
// at its last day as a log replaced, not truncated.
TEST(ViewerLiveLogTest, FollowModeOverALogThatGoesComesBackAndIsReplaced) {
  LiveBbs bbs;
  const std::string away = bbs.dir.file("CALLER.OLD");
  kit::ScriptTerminal t;
  t.key(Down).mark("start");
  t.action([&] { std::filesystem::rename(bbs.path, away); }).idle(300).mark("gone");
  t.idle(1000).mark("still gone");
  t.action([&] {
    std::filesystem::rename(away, bbs.path);
    bbs.append(plainCall("10-05-91", "23:00", "NIGHT OWL (2400)", 5));
  });
  t.idle(300).mark("back");
  t.action([&] {
    bbs.dir.write("CALLER.NEW", fixtureLog() +
                                    plainCall("10-06-91", "08:00", "SUNDAY CALLER (2400)", 5) +
                                    plainCall("10-07-91", "08:00", "FRESH START (2400)", 5));
    std::filesystem::rename(bbs.dir.file("CALLER.NEW"), bbs.path);
  });
  t.idle(300).mark("replaced").key(Esc);
  runIn(bbs.dir, {"follow"}, t);
  const kit::Screen& start = t.at("start");
  const kit::Screen& gone = t.at("gone");
  EXPECT_TRUE(shows(gone, 2, "The log cannot be read now; the list is as it was")) << row(gone, 2);
  for (int r = 4; r <= 20; ++r) EXPECT_EQ(row(gone, r), row(start, r)) << r;
  EXPECT_TRUE(barOn(gone, 6)) << "the bar stays where it was";
  EXPECT_EQ(t.at("still gone").text(), gone.text());
  const kit::Screen& back = t.at("back");
  EXPECT_TRUE(shows(back, 2, kFollowing)) << row(back, 2);
  EXPECT_TRUE(shows(back, 8, "Night Owl")) << row(back, 8);
  EXPECT_TRUE(barOn(back, 6));
  const kit::Screen& replaced = t.at("replaced");
  EXPECT_TRUE(shows(replaced, 2, "The log was replaced; showing its last day")) << row(replaced, 2);
  EXPECT_TRUE(shows(replaced, 1, "Mon 10-07-91")) << row(replaced, 1);
  EXPECT_TRUE(shows(replaced, 5, "Fresh Start")) << row(replaced, 5);
}

// A large log whose last call is one huge call: while start-up finds and loads the day, the
// screen with "Searching....." is shown again and again, not only at the first key. The
// clock moves on at every reading, as it does while real work goes on.
TEST(ViewerLiveLogTest, LongStartUpShowsTheScreenWhileItWorks) {
  BbsDir dir;
  const std::string command =
      buildProgram("genlog") + " --out " + dir.path() + " --size 2000000 --seed 7";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  {
    std::ofstream log(dir.file("CALLER"), std::ios::binary | std::ios::app);
    log << "12-31-99 (23:59)  ENDLESS CALLER (2400)\r\n";
    for (int i = 0; i < 30000; ++i) log << "      Message Left: to SYSOP\r\n";
  }
  kit::ScriptTerminal t;
  int searching = 0;
  t.onPresent([&](const kit::Screen& s) {
    if (!t.reached("list") && shows(s, 11, "Searching.....")) ++searching;
  });
  t.setClockStep(1);
  t.mark("list").key(Esc);
  runIn(dir, {}, t);
  EXPECT_TRUE(shows(t.at("list"), 5, "Endless Caller")) << row(t.at("list"), 5);
  EXPECT_GE(searching, 10);
}

}  // namespace
}  // namespace koralog::testing
