// Hot keys: handlers run inside the kit's key reads and deliver a return key or swallow.
#include <gtest/gtest.h>

#include "kit_test_util.h"

namespace kit {
namespace {

using test::ScriptedKit;

TEST(HotKeyTest, ReturnKeyOrSwallowed) {
  ScriptedKit k;
  int f3 = 0, f4 = 0;
  k.kit.defineHotKey(
      keys::F3, [&] { ++f3; }, keys::Enter);
  k.kit.defineHotKey(
      keys::F4, [&] { ++f4; }, keys::None);
  k.term.keys({keys::F3, keys::F4, keys::F4, charKey('x')});
  EXPECT_EQ(k.kit.waitKey(), keys::Enter);
  EXPECT_EQ(k.kit.waitKey(), charKey('x'));
  EXPECT_EQ(f3, 1);
  EXPECT_EQ(f4, 2);
}

TEST(HotKeyTest, RawAndPolledKeysBypassHotKeys) {
  ScriptedKit k;
  int runs = 0;
  k.kit.defineHotKey(
      keys::F3, [&] { ++runs; }, keys::Enter);
  k.term.keys({keys::F3, keys::F3});
  EXPECT_EQ(k.kit.readRawKey(), keys::F3);
  EXPECT_EQ(k.kit.pollKey(), keys::F3);
  EXPECT_EQ(runs, 0);
}

TEST(HotKeyTest, RedefiningAKeyReplacesItsEntry) {
  ScriptedKit k;
  k.kit.defineHotKey(keys::F3, nullptr, keys::Enter);
  k.kit.defineHotKey(keys::F3, nullptr, keys::Esc);
  HotKeyTable table = k.kit.swapHotKeys({});
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0].returnKey, keys::Esc);
}

TEST(HotKeyTest, SwapPutsATableInForceAndReturnsThePrevious) {
  ScriptedKit k;
  k.kit.defineHotKey(keys::F7, nullptr, keys::Enter);
  HotKeyTable main = k.kit.swapHotKeys({});
  k.term.keys({keys::F7, keys::F7});
  EXPECT_EQ(k.kit.waitKey(), keys::F7);  // empty table in force
  HotKeyTable empty = k.kit.swapHotKeys(main);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(k.kit.waitKey(), keys::Enter);
}

// The help key's handler: takes the keys out of force, shows a window, waits for a key and
// puts its own table back, all while the kit is inside its own key read.
TEST(HotKeyTest, HandlerThatSwapsTablesAndWaitsForAKey) {
  ScriptedKit k;
  int helps = 0;
  HotKeyTable viewKeys;
  k.kit.defineHotKey(
      keys::F1,
      [&] {
        ++helps;
        HotKeyTable saved = k.kit.swapHotKeys({});
        EXPECT_TRUE(k.kit.openWindow(5, 5, 7, 20, Border::Double, Attr{0x50}, Attr{0x5F}));
        EXPECT_TRUE(k.kit.windowPuts("help"));
        EXPECT_EQ(k.kit.waitKey(), keys::F1);  // not a hot key while help shows
        k.kit.swapHotKeys(std::move(saved));
        k.kit.closeWindow();
      },
      keys::None);
  k.term.key(keys::F1).mark("help").key(keys::F1).key(keys::F1).key(keys::F1).key(keys::Esc);
  EXPECT_EQ(k.kit.waitKey(), keys::Esc);
  EXPECT_EQ(helps, 2);
  EXPECT_EQ(k.term.at("help").rowText(6), "     ║help          ║");
  EXPECT_EQ(k.rows(5, 7), "\n\n");
}

}  // namespace
}  // namespace kit
