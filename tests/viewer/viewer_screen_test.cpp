// Golden screens of the viewer on the fixture log: the start-up screen, the help window
// (from F1 or ALT-1) and the day totals, as text and, for the frame's rows, as attributes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "viewer/viewer.h"
#include "viewer/viewer_harness.h"

namespace koralog::testing {
namespace {

using kit::keys::Esc;
using kit::keys::F1;
using kit::keys::F4;
using kit::keys::F7;

// A row's attributes written as runs of (attribute, cells), the way rowAttrs shows them.
std::string attrRuns(std::initializer_list<std::pair<int, int>> runs) {
  // Each cell becomes two uppercase hex digits, so attrRuns({{0x3F, 2}, {0x30, 1}}) yields
  // "3F3F30", the same text rowAttrs gives for those three cells.
  std::string out;
  char hex[3];
  for (auto [attr, cells] : runs) {
    // "%02X" pads to two digits, so 0x08 reads "08" and a shadow pair compares as "0808"; hex has
    // room for the two digits and the terminator.
    std::snprintf(hex, sizeof hex, "%02X", attr);
    for (int i = 0; i < cells; ++i) out += hex;
  }
  return out;
}

// The whole 25-row, 80-column screen as Screen::text() renders it, with rows joined by newlines
// and no newline after the last row.
const char* const kStartScreen =
    R"(╔════════════════════════════════ Koralog 2.22 ════════════════════════════════╗
║ Range: 10-01-91 to 10-05-91                     Date displayed: Sat 10-05-91 ║
║                Press enter to view detail of highlighted call                ║
╚══════════════════════════════════════════════════════════════════════════════╝
╔═   Name              Baud  Time  Sec  Timeon DL UL  Msg Paged Ques Node  ════╗
║Alice Wonderland    14400 09:00   20    12   -  -     -  -     -     1        ║
║Bob O'brien-Smith    1200 10:30   20     3   -  -     -  -     -     1        ║
║Sysop               LOCAL 21:15   20    30   -  -     -  -     -     1        ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
╚══════════════════════════════════════════════════════════════════════════════╝
╔══════════════════════════════════════════════════════════════════════════════╗
║ F1=Help       F3=Critical Errs F5=New Users    F7=Prev Date    F9=View User  ║
║ F2=Change Log F4=View Totals   F6=Goto Date    F8=Next Date   F10=Quit       ║
╚══════════════════════════════════════════════════════════════════════════════╝)";

// With no date given the viewer opens on the log's last date, 10-05-91, the end of the range on
// row 1.
TEST(ViewerScreenTest, StartUpScreenOnTheLastDay) {
  BbsDir dir;
  dir.write("CALLER", fixtureLog());
  kit::ScriptTerminal t;
  t.mark("start").key(Esc);
  runIn(dir, {}, t);
  const kit::Screen& s = t.at("start");
  EXPECT_EQ(s.text(), kStartScreen);
  // Each expected row's runs add up to 80 cells. On row 1, 1+65+12+1+1 puts the 12 cells of "Sat
  // 10-05-91" in 0x3F. On row 5 the first call is highlighted in 0x70 across the 78 cells inside
  // the frame. Rows 3 and 7 to 20 are not checked here.
  const std::pair<int, std::string> rows[] = {
      {0, attrRuns({{0x3F, 33}, {0x31, 14}, {0x3F, 33}})},
      {1, attrRuns({{0x3F, 1}, {0x30, 65}, {0x3F, 12}, {0x30, 1}, {0x3F, 1}})},
      {2, attrRuns({{0x3F, 1}, {0x30, 16}, {0x34, 46}, {0x30, 16}, {0x3F, 1}})},
      {4, attrRuns({{0x1F, 2}, {0x1E, 73}, {0x1F, 5}})},
      {5, attrRuns({{0x1F, 1}, {0x70, 78}, {0x1F, 1}})},
      {6, attrRuns({{0x1F, 80}})},
      {21, attrRuns({{0x3F, 80}})},
      {22, attrRuns({{0x3F, 1}, {0x30, 78}, {0x3F, 1}})},
  };
  // rowAttrs has two characters per cell, so a failure message prints the row number to tell the
  // rows apart.
  for (const auto& [r, attrs] : rows) EXPECT_EQ(s.rowAttrs(r), attrs) << "row " << r;
}

// The help window lies over the start screen from column 10 to column 70, 61 cells wide. The cells
// outside it still show the list beneath, and this shows the help is drawn over it rather than
// onto a cleared screen.
const char* const kHelpScreen =
    R"(╔════════════════════════════════ Koralog 2.22 ════════════════════════════════╗
║ Range: 1╔═════════════════════════[ Help ]══════════════════════════╗0-05-91 ║
║         ║ F1 - Display this screen                                  ║        ║
╚═════════║ F2 - Change activity log                                  ║════════╝
╔═   Name ║ F3 - View errors, user record changes & file overwrites   ║de  ════╗
║Alice Won║ F4 - View totals for displayed day (calls,uploads,..etc.) ║        ║
║Bob O'bri║ F5 - View today's new users                               ║        ║
║Sysop    ║ F6 - Go to a particular date                              ║        ║
║         ║ F7 - View previous day's activity                         ║        ║
║         ║ F8 - View next day's activity                             ║        ║
║         ║ F9 - View all calls by a specified user                   ║        ║
║         ║ ESC, F10 or ALT-X - EXIT to DOS                           ║        ║
║         ║ ALT-L - Toggles local calls                               ║        ║
║         ║ ALT-S - String Search                                     ║        ║
║         ║ ALT-D - View Downloads                                    ║        ║
║         ║ ALT-U - View Uploads                                      ║        ║
║         ║ ALT-V - View all nodes (KORALOG.CFG required)             ║        ║
║         ║ ALT-O - Change Sort Order                                 ║        ║
║         ║ ALT-H - Calls per hour of the displayed day               ║        ║
║         ║ ALT-R - Report of the 30 days up to the displayed day     ║        ║
╚═════════║ ALT-F - Follow the log as the BBS writes it               ║════════╝
╔═════════║ ALT-1 to ALT-0 - Same as F1 to F10                        ║════════╗
║ F1=Help ║ Flags:  N=New User    S=System Error    C=Dropped Carrier ║w User  ║
║ F2=Chang║    Available memory allows up to 32486 calls displayed    ║t       ║
╚═════════╚══════════════════════ Press any key ══════════════════════╝════════╝)";

// F1 shows the help over the list, with the hot keys out of force: F4 inside it is only
// the key that closes it, and the list goes on afterwards.
TEST(ViewerScreenTest, HelpWindowOverTheList) {
  BbsDir dir;
  dir.write("CALLER", fixtureLog());
  kit::ScriptTerminal t;
  // F4 is pressed while the help is open. If it reached the hot keys, the totals window would
  // open, so the screen at "after" would not equal kStartScreen.
  t.key(F1).mark("help").key(F4).mark("after").key(Esc);
  RunResult r = runIn(dir, {}, t);
  EXPECT_EQ(t.at("help").text(), kHelpScreen);
  // Column c starts at character 2*c of rowAttrs, so this reads columns 71 and 72, just right of
  // the window's right border.
  EXPECT_EQ(t.at("help").rowAttrs(3).substr(2 * 71, 4), "0808") << "shadow right of the window";
  // Columns 33 to 47 are the 15 cells of " Press any key " in the bottom border.
  EXPECT_EQ(t.at("help").rowAttrs(24).substr(2 * 33, 2 * 15), attrRuns({{0xDE, 15}}))
      << "\" Press any key \" in the bottom border";
  // The runs cover the 61 window cells, 26+8+27. The 8 cells of "[ Help ]" stand out in 0x5F from
  // the 0x50 border.
  EXPECT_EQ(t.at("help").rowAttrs(1).substr(2 * 10, 2 * 61),
            attrRuns({{0x50, 26}, {0x5F, 8}, {0x50, 27}}))
      << "border and title";
  EXPECT_EQ(t.at("help").rowAttrs(2).substr(2 * 10, 2 * 61),
            attrRuns({{0x50, 1}, {0x5F, 59}, {0x50, 1}}))
      << "a line of keys";
  // These runs also sum to the 61 window cells.
  EXPECT_EQ(t.at("help").rowAttrs(23).substr(2 * 10, 2 * 61),
            attrRuns({{0x50, 56}, {0x5F, 4}, {0x50, 1}}))
      << "the memory line";
  EXPECT_EQ(t.at("after").text(), kStartScreen);
  EXPECT_EQ(r.code, 0);
}

// ALT-1 to ALT-0 act as F1 to F10 for terminals that keep the function keys: ALT-1 opens
// the same help, ALT-4 the totals, ALT-0 closes a window as any key and then quits.
TEST(ViewerScreenTest, AltDigitsActAsTheFunctionKeys) {
  BbsDir dir;
  dir.write("CALLER", fixtureLog());
  kit::ScriptTerminal t;
  // ALT-0 here closes the help as any key would. Only the second ALT-0, given with no window open,
  // acts as F10.
  t.key(kit::keys::Alt1).mark("help").key(kit::keys::Alt0).mark("closed");
  t.key(kit::keys::Alt4).mark("totals").key(kit::keys::Esc).key(kit::keys::Alt0);
  t.mark("after quit").key(F1);
  RunResult r = runIn(dir, {}, t);
  EXPECT_EQ(t.at("help").text(), kHelpScreen);
  EXPECT_EQ(t.at("closed").text(), kStartScreen);
  EXPECT_NE(t.at("totals").text().find("[ Totals for day ]"), std::string::npos);
  // reached is false because the program ended on ALT-0 before the key after the mark was read.
  EXPECT_FALSE(t.reached("after quit")) << "ALT-0 quits as F10 does";
  EXPECT_EQ(r.code, 0);
}

const char* const kTotalsScreen =
    R"(╔════════════════════════════════ Koralog 2.22 ════════════════════════════════╗
║ Range: 10-01-91 to 10-05-91                     Date displayed: Tue 10/01/91 ║
║                Press enter to view detail of highlighted call                ║
╚══════════════════════════════════════════════════════════════════════════════╝
╔═   Name              Baud  Time  Sec  Timeon DL UL  Msg Paged Ques Node  ════╗
║John Doe             2400 08:14   20    45   1  -     1  -     -     1        ║
║Sysop               LOCAL 11:02  110    45   -  -     -  1     -     1        ║
║              ╔═════════════[ Totals for day ]══════════════╗                 ║
║              ║  Total number of calls: 2                   ║                 ║
║              ║         Total duration: 90  -   1.5 hours   ║                 ║
║              ║        Total Downloads: 1                   ║                 ║
║              ║          Total Uploads: 0                   ║                 ║
║              ║         Total New Msgs: 1                   ║                 ║
║              ║      Total Times Paged: 1                   ║                 ║
║              ║ Total Ques's Completed: 0                   ║                 ║
║              ║  Total New Users Added: 0                   ║                 ║
║              ║    Total Carrier Drops: 0                   ║                 ║
║              ╚═══════════════ Press any key ═══════════════╝                 ║
║                                                                              ║
║                                                                              ║
╚══════════════════════════════════════════════════════════════════════════════╝
╔══════════════════════════════════════════════════════════════════════════════╗
║ F1=Help       F3=Critical Errs F5=New Users    F7=Prev Date    F9=View User  ║
║ F2=Change Log F4=View Totals   F6=Goto Date    F8=Next Date   F10=Quit       ║
╚══════════════════════════════════════════════════════════════════════════════╝)";

TEST(ViewerScreenTest, TotalsOfTheDayShowNinetyMinutesAsOneAndAHalfHours) {
  BbsDir dir;
  dir.write("CALLER", fixtureLog());
  kit::ScriptTerminal t;
  // F7 is pressed while the totals window is open, so it only closes the window and the date
  // stays.
  t.key(F4).mark("totals").key(F7).mark("closed").key(Esc);
  runIn(dir, {"10/01/91"}, t);
  EXPECT_EQ(t.at("totals").text(), kTotalsScreen);
  // On row 8, column 15 is the window's left border and column 16 the first cell inside it, so the
  // border and the interior are checked as separate attributes.
  EXPECT_EQ(t.at("totals").rowAttrs(8).substr(2 * 15, 4), "202F");
  // With the hot keys out of force F7 only closes the window: the day stays.
  EXPECT_EQ(row(t.at("closed"), 1), row(t.at("totals"), 1));
  // Row 8 is a blank list row again: the window is erased and the day has no third call to show
  // there.
  EXPECT_EQ(row(t.at("closed"), 8),
            "║                                                                              ║");
}

// A search result spans many dates: the date line reads "N/A", and in the string-search
// results F4 counts the hits instead of showing the day's totals.
TEST(ViewerScreenTest, SearchResultsShowNoDateAndF4CountsTheHits) {
  // The program is built by hand here rather than through runIn. No log is opened, and the keys
  // are read through kit.waitKey below.
  kit::ScriptTerminal t;
  t.key(F4).mark("found").key(kit::keys::Space).key(Esc);
  kit::Kit kit(t);
  ASSERT_TRUE(kit.kitInit());
  Program p(kit);
  // The dates are set directly because nothing is loaded. targetDate holds a date, yet the line
  // below must still show "N/A" for a search list.
  std::strcpy(p.core.log.firstLogDate, "10-01-91");
  std::strcpy(p.core.log.lastLogDate, "10-05-91");
  std::strcpy(p.core.log.targetDate, "10-05-91");
  buildKeyTables(p);
  drawTitleBar(p);
  // The line is 80 cells: 1 + 28 for the range, 23 blanks, 19 for "Date displayed: N/A", 8 blanks
  // and the border. The attribute runs 1+67+3+8+1 put "N/A" in columns 68 to 70.
  const std::string dateLine = "║ Range: 10-01-91 to 10-05-91" + std::string(23, ' ') +
                               "Date displayed: N/A" + std::string(8, ' ') + "║";
  const std::string dateAttrs = attrRuns({{0x3F, 1}, {0x30, 67}, {0x3F, 3}, {0x30, 8}, {0x3F, 1}});
  // The loop ends with the list set to StringSearch, which is the view installKeysForView takes
  // its keys from below.
  for (int search = 0; search < 2; ++search) {
    p.view.list = search == 0 ? ListKind::UserSearch : ListKind::StringSearch;
    updateStatusLines(p);
    kit.present();
    EXPECT_EQ(row(t.shown(), 1), dateLine) << search;
    EXPECT_EQ(t.shown().rowAttrs(1), dateAttrs) << search;
  }
  // 37 is the count the "Total found" window reports.
  p.core.table.count = 37;
  installKeysForView(p);
  // waitKey handles F4 as a hot key and opens the window, where the "found" mark is taken. Space
  // closes it, so the first key handed back to the caller is the Esc.
  EXPECT_EQ(kit.waitKey(-1), Esc) << "F4 is swallowed once its window has closed";
  const kit::Screen& s = t.at("found");
  // The window covers columns 25 to 55. Its shadow falls at 56 and 57, and " Press any key " at 33
  // to 47 on row 9. On this bare screen the cells left of column 25 are blank.
  EXPECT_EQ(row(s, 8), std::string(25, ' ') + "║       Total found: 37       ║")
      << "centred in the window slid to column 25";
  EXPECT_EQ(s.rowAttrs(8).substr(2 * 33, 2 * 15), attrRuns({{0x2F, 15}}));
  EXPECT_EQ(s.rowAttrs(8).substr(2 * 56, 4), "0808") << "shadow right of the window";
  EXPECT_EQ(s.rowAttrs(9).substr(2 * 33, 2 * 15), attrRuns({{0xA0, 15}}))
      << "\" Press any key \" in the bottom border";
  // swapHotKeys({}) gives back the table in force. Its size matching the string-search table shows
  // that the string-search keys were installed.
  EXPECT_EQ(kit.swapHotKeys({}).size(), p.viewer.keyTables.stringSearchKeys.size());
}

// The screen that README.md shows is the start-up screen on the demo BBS, to the letter.
TEST(ViewerScreenTest, ReadmeShowsTheDemoStartUpScreen) {
  // KORALOG_SOURCE_DIR is supplied at build time as the root of the source tree.
  std::filesystem::path source(KORALOG_SOURCE_DIR);
  std::ifstream readmeFile(source / "README.md");
  std::stringstream readme;
  readme << readmeFile.rdbuf();
  std::string text = readme.str();
  std::size_t section = text.find("## The screen");
  ASSERT_NE(section, std::string::npos);
  // The + 4 skips the opening fence and its newline, so shown starts at the first screen row.
  std::size_t start = text.find("```\n", section) + 4;
  // shown keeps the newline before the closing fence, which is why the comparison below appends
  // "\n" to the screen text.
  std::string shown = text.substr(start, text.find("```", start) - start);

  BbsDir dir;
  // The demo files are copied into a fresh BbsDir, so the run reads and writes only the copy.
  for (const auto& entry : std::filesystem::directory_iterator(source / "examples/demo")) {
    if (entry.is_symlink()) continue;  // the link that make run places there
    std::filesystem::copy(entry.path(), dir.file(entry.path().filename().string()));
  }
  kit::ScriptTerminal t;
  t.mark("start").key(Esc);
  runIn(dir, {}, t);
  EXPECT_EQ(t.at("start").text() + "\n", shown);
}

}  // namespace
}  // namespace koralog::testing
