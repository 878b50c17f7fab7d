// PC key codes, key reading and the headless terminal's script.
#include <gtest/gtest.h>

#include "kit_test_util.h"

namespace kit {
namespace {

using test::ScriptedKit;

TEST(KeyCodeTest, CharKeyUsesThePcScanCodes) {
  struct Case {
    char c;
    std::uint16_t code;
  };
  const Case cases[] = {
      {'y', 0x1579},  {'A', 0x1E41},    {'a', 0x1E61},  {'1', 0x0231},  {'0', 0x0B30},
      {'!', 0x0221},  {' ', 0x3920},    {'/', 0x352F},  {'?', 0x353F},  {'\\', 0x2B5C},
      {'`', 0x2960},  {'-', 0x0C2D},    {'=', 0x0D3D},  {';', 0x273B},  {'\'', 0x2827},
      {',', 0x332C},  {'.', 0x342E},    {'z', 0x2C7A},  {'p', 0x1970},  {'m', 0x326D},
      {'\r', 0x1C0D}, {'\x1b', 0x011B}, {'\b', 0x0E08}, {'\t', 0x0F09},
  };
  for (const Case& c : cases) EXPECT_EQ(value(charKey(c.c)), c.code) << c.c;
}

TEST(KeyCodeTest, AltKeys) {
  struct Case {
    char c;
    Key key;
  };
  const Case cases[] = {{'x', keys::AltX},  {'X', keys::AltX}, {'d', keys::AltD},
                        {'l', keys::AltL},  {'o', keys::AltO}, {'s', keys::AltS},
                        {'u', keys::AltU},  {'v', keys::AltV}, {'1', Key{0x7800}},
                        {'0', Key{0x8100}}, {'#', keys::None}};
  for (const Case& c : cases) EXPECT_EQ(c.key, altKey(c.c)) << c.c;
}

TEST(KitStartTest, RefusedTerminalGivesMessageAndStopIsCalledOnEnd) {
  ScriptTerminal small;
  small.setSize(24, 80);
  {
    Kit kit(small);
    EXPECT_FALSE(kit.kitInit());
    EXPECT_FALSE(kit.message().empty());
  }
  ScriptTerminal term;
  {
    Kit kit(term);
    kit.videoOption(1);
    kit.videoOption(2);
    EXPECT_FALSE(kit.mono());
    kit.videoOption(3);
    EXPECT_TRUE(kit.mono());
    EXPECT_TRUE(kit.kitInit());
    EXPECT_TRUE(term.started());
    EXPECT_FALSE(term.stopped());
  }
  EXPECT_TRUE(term.stopped());
}

TEST(KitStartTest, MouseSwitch) {
  ScriptedKit on;
  on.kit.mouseMode(3);
  EXPECT_TRUE(on.term.mouseOn());
  on.kit.mouseMode(0);
  EXPECT_FALSE(on.term.mouseOn());
  ScriptTerminal term;
  Kit off(term);
  off.setMouseAllowed(false);
  EXPECT_TRUE(off.kitInit());
  off.mouseMode(3);
  EXPECT_FALSE(term.mouseOn());
}

TEST(KeyReadTest, MarksRecordTheScreenAtTheNextRead) {
  ScriptedKit k;
  k.term.mark("first").key(charKey('a')).mark("second").key(charKey('b'));
  EXPECT_TRUE(k.kit.openWindow(0, 0, 2, 9, Border::Single, Attr{0x1F}, Attr{0x1E}));
  EXPECT_TRUE(k.kit.windowPuts("one"));
  EXPECT_EQ(k.kit.waitKey(), charKey('a'));
  EXPECT_TRUE(k.kit.windowPuts(" two"));
  k.kit.setCursor(7, 3);
  EXPECT_EQ(k.kit.readRawKey(), charKey('b'));
  EXPECT_EQ(k.term.at("first").rowText(1), "│one     │");
  EXPECT_EQ(k.term.at("second").rowText(1), "│one two │");
  EXPECT_EQ(k.term.cursorAt("second").row, 7);
  EXPECT_FALSE(k.term.reached("third"));
  EXPECT_THROW(k.kit.waitKey(), ScriptEnded);
}

TEST(KeyReadTest, PollTakesKeysUpToAMarkAndNothingWhenEmpty) {
  ScriptedKit k;
  k.term.key(charKey(' '))
      .mouse(MouseAction::Click, 1, 1)
      .key(charKey('q'))
      .mark("m")
      .key(keys::Esc);
  EXPECT_EQ(k.kit.pollKey(), charKey(' '));
  EXPECT_EQ(k.kit.pollKey(), charKey('q'));  // mouse events are not keys
  EXPECT_EQ(k.kit.pollKey(), std::nullopt);  // a mark stops polling
  EXPECT_EQ(k.kit.waitKey(), keys::Esc);
  EXPECT_TRUE(k.term.reached("m"));
  EXPECT_EQ(k.kit.pollKey(), std::nullopt);
}

TEST(KeyReadTest, WaitKeyWithTimeoutGivesNoneWhenNoKeyComes) {
  ScriptedKit k;
  EXPECT_EQ(k.kit.waitKey(50), keys::None);
  k.term.key(keys::F2);
  EXPECT_EQ(k.kit.waitKey(50), keys::F2);
}

// presentIfDue shows the screen once 30 ms have passed since it was last shown, or since a
// key was read after a long wait: a step that follows a key shows only when it takes long.
TEST(KeyReadTest, PresentIfDueTimesFromTheLastPresentOrKey) {
  ScriptedKit k;
  const int started = k.term.presents();
  k.kit.presentIfDue();
  k.term.pause(29);
  k.kit.presentIfDue();
  EXPECT_EQ(k.term.presents(), started);
  k.term.pause(1);
  k.kit.presentIfDue();
  EXPECT_EQ(k.term.presents(), started + 1);
  k.term.idle(500).key(keys::F2);
  EXPECT_EQ(k.kit.waitKey(), keys::F2);
  EXPECT_EQ(k.term.presents(), started + 2);
  k.kit.presentIfDue();
  EXPECT_EQ(k.term.presents(), started + 2) << "timed from the key, not from the wait";
  k.term.pause(30);
  k.kit.presentIfDue();
  EXPECT_EQ(k.term.presents(), started + 3);
}

// A held screen is not shown by the timed presents of work, however long it takes; the next
// wait for a key shows it, with everything done meanwhile, and ends the hold.
TEST(KeyReadTest, HeldScreenShowsOnlyAtTheNextWait) {
  ScriptedKit k;
  k.kit.present();
  const int started = k.term.presents();
  k.kit.holdScreen();
  k.kit.clearScreen(Attr{0x1F});
  k.term.pause(1000);
  k.kit.presentIfDue();
  EXPECT_EQ(k.term.presents(), started);
  k.term.key(keys::F2);
  EXPECT_EQ(k.kit.waitKey(), keys::F2);
  EXPECT_EQ(k.term.presents(), started + 1);
  EXPECT_EQ(value(k.term.shown().at(0, 0).attr), 0x1F);
  k.term.pause(30);
  k.kit.presentIfDue();
  EXPECT_EQ(k.term.presents(), started + 2) << "the wait ended the hold";
}

// While the terminal is too small for the screen only the keys that end a program get
// through, so that it can still be quit; everything else acts on nothing the user sees.
TEST(KeyReadTest, TooSmallTerminalPassesOnlyTheEndingKeys) {
  ScriptedKit k;
  k.term.resize(20, 70).text("a").key(keys::F10).mouse(MouseAction::Click, 1, 1).key(keys::F1);
  k.term.key(keys::Esc).key(keys::Enter).key(keys::AltX).resize(25, 80).text("b");
  k.kit.mouseMode(3);
  for (Key want : {keys::F10, keys::Esc, keys::AltX, charKey('b')}) {
    EXPECT_EQ(k.kit.waitKey(), want) << std::hex << value(want);
  }
  EXPECT_EQ(k.term.remaining(), 0u);
}

TEST(KeyCodeTest, AltDigitsStandForTheFunctionKeys) {
  const Key alts[] = {keys::Alt1, keys::Alt2, keys::Alt3, keys::Alt4, keys::Alt5,
                      keys::Alt6, keys::Alt7, keys::Alt8, keys::Alt9, keys::Alt0};
  const Key functions[] = {keys::F1, keys::F2, keys::F3, keys::F4, keys::F5,
                           keys::F6, keys::F7, keys::F8, keys::F9, keys::F10};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(alts[i], altKey("1234567890"[i])) << i;
    EXPECT_EQ(functionKeyOfAltDigit(alts[i]), functions[i]) << i;
  }
  // Ctrl-Home below them, ALT-minus above, and keys that only look alike stay as they are.
  for (Key same : {Key{0x7700}, Key{0x8200}, keys::AltX, keys::F1, charKey('1'), Key{0x7831}})
    EXPECT_EQ(functionKeyOfAltDigit(same), same) << std::hex << value(same);
}

// Every way the kit reads a key gives F1 to F10 for ALT-1 to ALT-0, hot keys included; ALT-0
// still ends a program while the terminal is too small, as F10 does.
TEST(KeyReadTest, AltDigitsAreReadAsFunctionKeys) {
  ScriptedKit k;
  int helps = 0;
  k.kit.defineHotKey(
      keys::F1, [&] { ++helps; }, keys::None);
  k.term.keys({keys::Alt1, keys::Alt5, keys::Alt9, keys::Alt2});
  k.term.resize(20, 70).keys({keys::Alt3, keys::Alt0}).resize(25, 80).key(keys::Alt1);
  EXPECT_EQ(k.kit.waitKey(), keys::F5);
  EXPECT_EQ(helps, 1) << "ALT-1 ran the F1 hot key";
  EXPECT_EQ(k.kit.readRawKey(), keys::F9);
  EXPECT_EQ(k.kit.pollKey(), keys::F2);
  EXPECT_EQ(k.kit.waitKey(50), keys::F10);
  k.kit.swapHotKeys({});
  EXPECT_EQ(k.kit.waitKey(), keys::F1);
}

TEST(KeyReadTest, CtrlLRedrawsAndIsNoKey) {
  ScriptedKit k;
  k.term.key(keys::CtrlL).text("a");
  EXPECT_EQ(k.kit.waitKey(), charKey('a'));
  EXPECT_EQ(k.term.redraws(), 1);
}

TEST(KeyReadTest, BeepRingsTheBell) {
  ScriptedKit k;
  k.kit.beep(1000, 4);
  EXPECT_EQ(k.term.bells(), 1);
}

}  // namespace
}  // namespace kit
