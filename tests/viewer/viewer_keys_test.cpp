// The viewer's keys: the hot-key table of each view, the commands of later issues, the ends
// through Esc, F10 and ALT-X, Enter on a call, an empty list and a list line too wide for
// the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "viewer/key_tables.h"
#include "viewer/viewer.h"
#include "viewer/viewer_harness.h"

namespace koralog::testing {
namespace {

using namespace kit::keys;

std::set<std::uint16_t> keysOf(const kit::HotKeyTable& table) {
  std::set<std::uint16_t> out;
  for (const kit::HotKey& h : table) out.insert(kit::value(h.key));
  return out;
}

// installKeysForView puts in force the table of the view, built from the key table.
TEST(ViewerKeysTest, EachViewPutsItsTableInForce) {
  struct Case {
    const char* view;
    ViewMode mode;
    std::set<std::uint16_t> keys;
  };
  auto v = [](kit::Key k) { return kit::value(k); };
  const std::set<std::uint16_t> main = {
      v(F1),   v(F2),   v(F3),   v(F4),   v(F5),   v(F6),   v(F7),   v(F8),   v(F9),   v(F10),
      v(AltX), v(AltL), v(AltS), v(AltD), v(AltU), v(AltV), v(AltO), v(AltH), v(AltR), v(AltF)};
  std::set<std::uint16_t> allNodes = main;
  allNodes.erase(v(AltV));
  allNodes.erase(v(AltF));  // one log is followed, not all nodes
  const Case cases[] = {
      {"day list", ViewMode{}, main},
      {"critical list", ViewMode{ListKind::Critical, false}, main},
      {"all nodes", ViewMode{ListKind::Day, true}, allNodes},
      {"user search", ViewMode{ListKind::UserSearch, true}, {v(F1), v(F4), v(F9), v(F10), v(AltX)}},
      {"string search", ViewMode{ListKind::StringSearch, false}, {v(F1), v(F4), v(F10), v(AltS)}},
  };
  kit::ScriptTerminal t;
  kit::Kit kit(t);
  Program p(kit);
  buildKeyTables(p);
  EXPECT_TRUE(kit.swapHotKeys({}).empty()) << "no table left in force";
  for (const Case& c : cases) {
    p.view = c.mode;
    installKeysForView(p);
    kit::HotKeyTable inForce = kit.swapHotKeys({});
    EXPECT_EQ(keysOf(inForce), c.keys) << c.view;
    for (const kit::HotKey& h : inForce) {
      bool window = h.key == F1 || h.key == F4;
      EXPECT_EQ(h.returnKey, window ? None : Enter) << c.view << " " << kit::value(h.key);
    }
  }
}

// None stands for a script that runs out, which ends a headless run the same way.
TEST(ViewerKeysTest, EscF10AndAltXEndWithTheScreenRestored) {
  for (kit::Key k : {Esc, F10, AltX, None}) {
    BbsDir dir;
    dir.write("CALLER", fixtureLog());
    kit::ScriptTerminal t;
    if (k != None) t.key(k).mark("never");
    RunResult r = runIn(dir, {}, t);
    EXPECT_EQ(r.code, 0) << kit::value(k);
    EXPECT_FALSE(t.reached("never")) << kit::value(k);
    EXPECT_TRUE(t.stopped()) << kit::value(k);
    EXPECT_EQ(t.shown(), kit::Screen{}) << "the screen as it was before the start";
    EXPECT_TRUE(t.cursor().visible);
  }
}

// Enter shows the call's own lines and moves the bar down one call, except on the last.
TEST(ViewerKeysTest, EnterShowsTheCallAndMovesTheBar) {
  BbsDir dir;
  dir.write("CALLER", fixtureLog());
  kit::ScriptTerminal t;
  t.key(Enter).mark("detail").key(Space).mark("back").key(End).key(Enter).key(Space);
  t.mark("last").key(Esc);
  runIn(dir, {}, t);
  const kit::Screen& detail = t.at("detail");
  EXPECT_EQ(row(detail, 1),
            "║10-05-91 (09:00)  ALICE WONDERLAND (14400)" + std::string(36, ' ') + "║");
  EXPECT_NE(row(detail, 4).find("Off at normal logoff"), std::string::npos);
  EXPECT_EQ(row(detail, 5), "║" + std::string(78, ' ') + "║");
  EXPECT_EQ(detail.rowAttrs(1).substr(2, 4), "7171");
  auto barRow = [](const kit::Screen& s) {
    for (int r = 5; r <= 19; ++r)
      if (s.rowAttrs(r).substr(2, 2) == "70") return r;
    return -1;
  };
  EXPECT_EQ(barRow(t.at("back")), 6);
  EXPECT_EQ(barRow(t.at("last")), 7);
}

// Log text typed by callers reaches the screen as code page 437 glyphs, with no byte acting
// on the output: the ESC 'A' colour escape, the bell, the 8-bit CSI and a lone carriage
// return stay characters, and the next line starts on the next row.
TEST(ViewerKeysTest, ControlBytesInTheLogShowAsGlyphs) {
  BbsDir dir;
  dir.write("CALLER", call("10-05-91", "09:00", "EVIL (2400)",
                           {"Say \x1b"
                            "A\x4f"
                            "red\x07 now\x9b"
                            "2J\rX",
                            "Off at normal logoff"}));
  kit::ScriptTerminal t;
  t.key(Enter).mark("detail").key(Space).key(Esc);
  runIn(dir, {}, t);
  const kit::Screen& s = t.at("detail");
  EXPECT_EQ(row(s, 2), "║      Say ←AOred• now¢2J♪X" + std::string(52, ' ') + "║");
  EXPECT_EQ(row(s, 3).substr(0, std::string("║      Off at").size()), "║      Off at");
  std::string fill;
  for (int i = 0; i < 26; ++i) fill += "71";
  EXPECT_EQ(s.rowAttrs(2).substr(2, fill.size()), fill);
}

// A day of only local calls with local calls hidden: the list is empty and still takes
// every key; Enter on it does nothing.
TEST(ViewerKeysTest, EmptyListTakesEveryKey) {
  BbsDir dir;
  dir.write("CALLER", fixtureLog());
  kit::ScriptTerminal t;
  t.mark("empty").key(Enter).mark("enter").key(F1).mark("help").key(Space).key(F8);
  t.mark("next").key(Esc);
  RunResult r = runIn(dir, {"10/04/91", "nol"}, t);
  EXPECT_EQ(row(t.at("empty"), 5), "║" + std::string(78, ' ') + "║");
  EXPECT_EQ(t.at("enter"), t.at("empty"));
  EXPECT_NE(row(t.at("help"), 3).find("F2 - Change activity log"), std::string::npos);
  EXPECT_NE(row(t.at("next"), 1).find("Sat 10-05-91"), std::string::npos);
  EXPECT_EQ(r.code, 0);
}

// Counts that outgrow their columns make a line wider than the window: it is cut to fit,
// not refused (a refused list would read as Esc and end the program).
TEST(ViewerKeysTest, LineWiderThanTheWindowIsCut) {
  std::vector<std::string> body{"Minutes Used: 99999"};
  for (int i = 0; i < 100; ++i) body.push_back("(D) F.ZIP 1 bytes Completed");
  for (int i = 0; i < 100; ++i) body.push_back("(U) F.ZIP 1 bytes Completed");
  body.push_back("Off at normal logoff");
  BbsDir dir;
  dir.write("CALLER", call("10-05-91", "09:00", "BUSY CALLER (2400)", body) +
                          plainCall("10-05-91", "10:00", "NEXT CALLER (2400)", 1));
  kit::ScriptTerminal t;
  t.mark("start").key(Down).mark("down").key(Esc);
  RunResult r = runIn(dir, {}, t);
  EXPECT_TRUE(t.reached("down"));
  const std::string first = row(t.at("start"), 5);
  EXPECT_NE(first.find("Busy Caller"), std::string::npos);
  EXPECT_NE(first.find("32767  100 100"), std::string::npos) << first;
  EXPECT_EQ(t.at("down").rowAttrs(6).substr(2, 2), "70");
  EXPECT_EQ(r.code, 0);
}

}  // namespace
}  // namespace koralog::testing
