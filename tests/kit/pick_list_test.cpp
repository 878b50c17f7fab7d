// The pick list: bar movement, scrolling, initial letters, the mouse, and refusals.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit_test_util.h"

namespace kit {
namespace {

using test::attrAt;
using test::ScriptedKit;

const char* const kNames[] = {"Alice", "Bob",   "Carol",   "Dave", "Eve",
                              "Frank", "Grace", "  Heidi", nullptr};

// A list of rows 0 to 4 (three entries show), columns 0 to 9, a single border.
PickList smallList(const char* const* items, std::function<void()> onOpen = nullptr) {
  return {.top = 0,
          .left = 0,
          .bottom = 4,
          .right = 9,
          .border = Border::Single,
          .borderAttr = Attr{0x1F},
          .fillAttr = Attr{0x1E},
          .barAttr = Attr{0x70},
          .items = items,
          .onOpen = std::move(onOpen)};
}

// The entry chosen, or -1 for none (Esc or a refused list).
int chosenIndex(std::optional<std::size_t> chosen) {
  return chosen ? static_cast<int>(*chosen) : -1;
}

int pick(ScriptedKit& k, std::size_t first = 0, const char* const* items = kNames) {
  PickList list = smallList(items);
  list.first = first;
  return chosenIndex(k.kit.pickList(list));
}

TEST(PickListTest, KeysMoveTheBar) {
  struct Case {
    std::vector<Key> keys;
    std::size_t first;
    int chosen;
  };
  const Case cases[] = {
      {{keys::Enter}, 0, 0},
      {{keys::Down, keys::Down, keys::Enter}, 0, 2},
      {{keys::Up, keys::Enter}, 0, 0},
      {{keys::End, keys::Down, keys::Enter}, 0, 7},
      {{keys::Home, keys::Enter}, 5, 0},
      {{keys::PgDn, keys::Enter}, 0, 3},
      {{keys::PgDn, keys::PgDn, keys::PgDn, keys::Enter}, 0, 7},
      {{keys::PgUp, keys::Enter}, 6, 3},
      {{keys::Esc}, 3, -1},
      {{keys::Enter}, 99, 0},  // a first entry out of range starts on the first
      {{charKey('d'), keys::Enter}, 0, 3},
      {{charKey('H'), keys::Enter}, 0, 7},  // leading blanks skipped
      {{charKey('a'), keys::Enter}, 2, 0},  // the search goes round
      {{charKey('z'), keys::Enter}, 4, 4},
  };
  for (const Case& c : cases) {
    ScriptedKit k;
    for (Key key : c.keys) k.term.key(key);
    EXPECT_EQ(pick(k, c.first), c.chosen)
        << "case starting at " << c.first << " chosen " << c.chosen;
    EXPECT_EQ(k.kit.activeWindow(), std::nullopt);
    EXPECT_EQ(k.rows(0, 4), "\n\n\n\n");
  }
}

TEST(PickListTest, ScrollsToKeepTheBarShownAndDrawsTheBar) {
  ScriptedKit k;
  k.term.mark("open").keys({keys::Down, keys::Down, keys::Down}).mark("scrolled");
  k.term.keys({keys::End}).mark("end").keys({keys::PgUp}).mark("pgup").key(keys::Enter);
  EXPECT_EQ(pick(k), 4);  // a page up keeps the bar on its row
  EXPECT_EQ(test::rows(k.term.at("open"), 0, 4),
            "┌────────┐\n│Alice   │\n│Bob     │\n│Carol   │\n└────────┘");
  EXPECT_EQ(attrAt(k.term.at("open"), 1, 1), 0x70);
  EXPECT_EQ(attrAt(k.term.at("open"), 1, 8), 0x70);
  EXPECT_EQ(attrAt(k.term.at("open"), 2, 1), 0x1E);
  EXPECT_EQ(test::rows(k.term.at("scrolled"), 1, 3), "│Bob     │\n│Carol   │\n│Dave    │");
  EXPECT_EQ(attrAt(k.term.at("scrolled"), 3, 1), 0x70);
  EXPECT_EQ(test::rows(k.term.at("end"), 1, 3), "│Frank   │\n│Grace   │\n│  Heidi │");
  EXPECT_EQ(test::rows(k.term.at("pgup"), 1, 3), "│Carol   │\n│Dave    │\n│Eve     │");
  EXPECT_EQ(attrAt(k.term.at("pgup"), 3, 1), 0x70);
}

TEST(PickListTest, WideEntryIsRefusedBeforeAnythingShows) {
  const char* const items[] = {"short", "012345678", nullptr};
  ScriptedKit k;
  k.term.key(keys::Enter);
  EXPECT_EQ(pick(k, 0, items), -1);
  EXPECT_EQ(k.term.remaining(), 1u);
  EXPECT_EQ(k.kit.activeWindow(), std::nullopt);
  const char* const fits[] = {"01234567", nullptr};
  EXPECT_EQ(pick(k, 0, fits), 0);
}

TEST(PickListTest, EmptyListShowsRunsOnOpenAndReadsKeys) {
  const char* const none[] = {nullptr};
  struct Case {
    Key key;
    int chosen;
  };
  for (const Case& c : {Case{keys::Enter, 0}, Case{keys::Esc, -1}}) {
    ScriptedKit k;
    int hot = 0;
    k.kit.defineHotKey(
        keys::F4, [&] { ++hot; }, keys::None);
    k.term.keys({keys::Down, keys::PgDn, charKey('a'), keys::F4}).mark("shown").key(c.key);
    bool opened = false;
    int r = chosenIndex(k.kit.pickList(smallList(none, [&] { opened = true; })));
    EXPECT_EQ(r, c.chosen);
    EXPECT_TRUE(opened);
    EXPECT_EQ(hot, 1);
    EXPECT_EQ(test::rows(k.term.at("shown"), 0, 1), "┌────────┐\n│        │");
  }
}

TEST(PickListTest, OnOpenRunsOnceAfterTheWindowIsDrawn) {
  ScriptedKit k;
  int runs = 0;
  k.term.mark("open").keys({keys::Down, keys::Enter});
  EXPECT_EQ(chosenIndex(k.kit.pickList(
                smallList(kNames,
                          [&] {
                            ++runs;
                            EXPECT_EQ(k.kit.screen().rowText(1), "│Alice   │");
                            EXPECT_TRUE(k.kit.borderText(kBorderTop, 1, Attr{0x1E}, "Who"));
                            EXPECT_TRUE(k.kit.windowShadow(true, Attr{0x08}));
                          }))),
            1);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(k.term.at("open").rowText(0), "┌Who─────┐");
  EXPECT_EQ(attrAt(k.term.at("open"), 5, 3), 0x08);
}

TEST(PickListTest, HotKeyReturningEnterEndsTheListOnTheBar) {
  ScriptedKit k;
  int command = 0;
  k.kit.defineHotKey(
      keys::F8, [&] { command = 8; }, keys::Enter);
  k.term.keys({keys::Down, keys::F8});
  EXPECT_EQ(pick(k), 1);
  EXPECT_EQ(command, 8);
}

// The idle work runs each time the user leaves the keys alone for its interval, counted
// from its last run (keys in between do not put it off), never while no time passes, and
// ends the list on the bar when it says so.
TEST(PickListTest, IdleWorkRunsBetweenKeysAndCanEndTheList) {
  ScriptedKit plain;
  plain.term.idle(1000).key(keys::Enter);
  EXPECT_EQ(pick(plain), 0) << "a list without idle work waits through the idle time";
  ScriptedKit k;
  std::vector<long long> runs;
  k.term.key(keys::Down).idle(100).key(keys::Down).idle(700).key(keys::Down).idle(150);
  k.term.mark("before end").idle(400).key(keys::Enter);
  PickList list = smallList(kNames);
  list.idleMillis = 250;
  list.onIdle = [&] {
    runs.push_back(k.term.nowMillis());
    return runs.size() == 4;
  };
  EXPECT_EQ(chosenIndex(k.kit.pickList(list)), 3);
  EXPECT_EQ(runs, (std::vector<long long>{250, 500, 750, 1000}));
  EXPECT_TRUE(k.term.reached("before end"));
  EXPECT_EQ(k.term.remaining(), 2u) << "the rest of the idle time and the Enter are left";
  EXPECT_EQ(k.kit.activeWindow(), std::nullopt);
}

// Idle work that ends the list at every run (a log that never stops growing), with the list
// opened again after each: a key typed by the time the work is due is read before it, and a
// list opened again reads the keys typed meanwhile before the work runs again, an interval
// after its last run.
TEST(PickListTest, KeysComeBeforeIdleWorkThatEndsTheList) {
  ScriptedKit k;
  std::vector<std::string> events;
  const auto note = [&](const char* what) {
    events.push_back(what + std::to_string(k.term.nowMillis()));
  };
  k.kit.defineHotKey(
      keys::F2, [&] { note("F2 at "); }, keys::None);
  k.term.idle(250).key(keys::F2).idle(100).key(keys::Down).key(keys::F2).idle(400);
  k.term.key(keys::Esc);
  PickList list = smallList(kNames);
  list.idleMillis = 250;
  list.onIdle = [&] {
    note("work at ");
    return true;
  };
  std::vector<int> chosen;
  for (int opened = 0; opened < 10; ++opened) {
    chosen.push_back(chosenIndex(k.kit.pickList(list)));
    if (chosen.back() < 0) break;
    list.first = static_cast<std::size_t>(chosen.back());
  }
  EXPECT_EQ(events,
            (std::vector<std::string>{"F2 at 250", "work at 250", "F2 at 350", "work at 500"}));
  EXPECT_EQ(chosen, (std::vector<int>{0, 1, -1}));
}

// A key's time runs to the next screen: from the end of the wait that met it, or, for a key
// already waiting when the read began, from the end of the read before, so the idle work it
// waited behind counts. The list's own key test ends the list without moving the bar.
TEST(PickListTest, KeyTimesCountTheWorkAKeyWaitedBehind) {
  ScriptedKit k;
  // idle(0): the read that finds the work due meets no key; the Down after it waits behind
  // the work.
  k.term.idle(100).key(keys::Down).idle(150).idle(0).key(keys::Down).key(keys::End);
  PickList list = smallList(kNames);
  list.idleMillis = 250;
  list.onIdle = [&] {
    k.term.pause(80);
    return false;
  };
  list.endsOnKey = [](Key key) { return key == keys::End; };
  EXPECT_EQ(chosenIndex(k.kit.pickList(list)), 2) << "End ended the list where the bar was";
  k.kit.present();
  const KeyTimes times = k.kit.keyTimes();
  EXPECT_EQ(times.keys, 3u);
  EXPECT_EQ(times.median, 0);
  EXPECT_EQ(times.longest, 80);

  // A key typed before the program read any counts from the first read, not from the clock's
  // start.
  ScriptedKit ahead;
  ahead.term.pause(5000);
  ahead.term.key(keys::Enter);
  EXPECT_EQ(chosenIndex(ahead.kit.pickList(smallList(kNames))), 0);
  ahead.kit.present();
  EXPECT_EQ(ahead.kit.keyTimes().longest, 0);
}

// A list opened again on its old first row shows the same rows; a first row that would hide
// the bar gives way to it.
TEST(PickListTest, TopEntryIsKeptAcrossOpenings) {
  ScriptedKit k;
  std::size_t top = 0;
  PickList list = smallList(kNames);
  list.topEntry = &top;
  k.term.keys({keys::End, keys::Up, keys::Up, keys::Enter}).mark("again").key(keys::Enter);
  EXPECT_EQ(chosenIndex(k.kit.pickList(list)), 5);
  EXPECT_EQ(top, 5u);
  list.first = 5;
  EXPECT_EQ(chosenIndex(k.kit.pickList(list)), 5);
  EXPECT_EQ(test::rows(k.term.at("again"), 1, 3), "│Frank   │\n│Grace   │\n│  Heidi │");
  top = 0;
  list.first = 6;
  k.term.mark("hidden").key(keys::Esc);
  EXPECT_EQ(chosenIndex(k.kit.pickList(list)), -1);
  EXPECT_EQ(test::rows(k.term.at("hidden"), 1, 3), "│Eve     │\n│Frank   │\n│Grace   │");
  EXPECT_EQ(top, 4u);
}

TEST(PickListTest, MouseClickDoubleClickAndWheel) {
  struct Case {
    std::vector<InputEvent> events;
    int chosen;
  };
  auto ev = [](MouseAction a, int row, int col) { return InputEvent{keys::None, a, row, col}; };
  const Case cases[] = {
      {{ev(MouseAction::Click, 3, 2), InputEvent{keys::Enter}}, 2},
      {{ev(MouseAction::DoubleClick, 2, 5)}, 1},
      {{ev(MouseAction::Click, 0, 2), ev(MouseAction::Click, 3, 12), ev(MouseAction::Click, 4, 2),
        InputEvent{keys::Enter}},
       0},  // border, beside and below the rows: ignored
      {{ev(MouseAction::WheelDown, 2, 2), ev(MouseAction::WheelDown, 2, 2),
        ev(MouseAction::WheelDown, 2, 2), ev(MouseAction::WheelUp, 2, 2), InputEvent{keys::Enter}},
       2},
      {{ev(MouseAction::WheelDown, 10, 40), InputEvent{keys::Enter}}, 0},
  };
  for (const Case& c : cases) {
    ScriptedKit k;
    k.kit.mouseMode(3);
    for (const InputEvent& e : c.events) {
      if (e.mouse == MouseAction::None) {
        k.term.key(e.key);
      } else {
        k.term.mouse(e.mouse, e.row, e.col);
      }
    }
    EXPECT_EQ(pick(k), c.chosen);
  }
}

TEST(PickListTest, MouseIgnoredWhenOff) {
  ScriptedKit k;
  k.term.mouse(MouseAction::DoubleClick, 2, 2).key(keys::Esc);
  EXPECT_EQ(pick(k), -1);
}

}  // namespace
}  // namespace kit
