// The windows that F1 and F4 open over the list: the help, the day's totals, and the number
// of hits in the string-search results. They run inside the list's key reading and wait
// for one key with the hot keys out of force.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "lists/totals_text.h"
#include "log/text_util.h"
#include "viewer/key_tables.h"
#include "viewer/palette.h"
#include "viewer/popup.h"
#include "viewer/viewer.h"

namespace koralog {

namespace {

// Below the key lines, which come from the key table.
constexpr const char* kHelpFooter[] = {
    " ALT-1 to ALT-0 - Same as F1 to F10\n",
    " Flags:  N=New User    S=System Error    C=Dropped Carrier\n",
};

// The end of the totals and found-count windows: the prompt at offset in the bottom border,
// a slide to row 7 at column, the shadow, one key, and the view's hot keys back in force.
void showUntilKey(Program& p, int offset, int column) {
  waitForAnyKey(p.kit, {" Press any key ", palette::kTotalsPrompt, offset, 7, column, false});
  installKeysForView(p);
}

bool writeHelp(kit::Kit& k, std::size_t lastSlot) {
  bool written = k.windowTitle(kit::kTitleCentre, palette::kHelpText, "[ Help ]");
  for (const std::string& line : helpLines()) written = written && k.windowPuts(line + "\n");
  for (const char* line : kHelpFooter) written = written && k.windowPuts(line);
  k.setTextAttr(palette::kHelpNote);
  return written && k.windowPrintf("    Available memory allows up to %d calls displayed",
                                   static_cast<int>(lastSlot));
}

bool writeTotals(kit::Kit& k, const std::array<std::string, 9>& lines) {
  bool written = k.windowTitle(kit::kTitleCentre, palette::kTotalsBorder, "[ Totals for day ]");
  const char* separator = "";
  for (const std::string& line : lines) {
    written = written && k.windowPuts(separator) && k.windowPuts(line);
    separator = "\n";
  }
  return written;
}

constexpr WindowLook kHelpLook{
    1, 0, 24, 60, kit::Border::Double, palette::kHelpBorder, palette::kHelpText};
// The totals window holds its longest line and a blank after it, and is at least as wide
// as an ordinary day needs: a line that wrapped would scroll the first out of its nine rows.
constexpr std::size_t kTotalsWidth = 45;  // the interior's at least
constexpr int kTotalsColumn = 15;         // where it slides to, when it leaves room there

WindowLook totalsLook(const std::array<std::string, 9>& lines) {
  std::size_t widest = kTotalsWidth;
  for (const std::string& line : lines) widest = std::max(widest, line.size() + 1);
  return {7,
          0,
          17,
          static_cast<int>(widest) + 1,
          kit::Border::Double,
          palette::kTotalsBorder,
          palette::kTotalsText};
}
constexpr WindowLook kFoundLook{
    7, 0, 9, 30, kit::Border::Double, palette::kTotalsBorder, palette::kTotalsText};

}  // namespace

void showHelp(Program& p) {
  kit::Kit& k = p.kit;
  if (!openDrawn(k, kHelpLook, [&] { return writeHelp(k, p.core.table.lastSlot); })) return;
  removeKeys(p);
  waitForAnyKey(k, {" Press any key ", palette::kHelpPrompt, 23, 1, 10, false});
  installKeysForView(p);
}

void showTotals(Program& p) {
  kit::Kit& k = p.kit;
  removeKeys(p);
  const std::array<std::string, 9> lines = totalsLines(p.core.totals);
  const WindowLook look = totalsLook(lines);
  const int width = look.right + 1;
  if (openDrawn(k, look, [&] { return writeTotals(k, lines); })) {
    // The prompt in the middle of the bottom border; the window and its shadow on the screen.
    showUntilKey(p, (width - 15) / 2, std::min(kTotalsColumn, kit::kScreenCols - 2 - width));
  } else {
    installKeysForView(p);
  }
}

void showFoundCount(Program& p) {
  kit::Kit& k = p.kit;
  removeKeys(p);
  char text[40];
  std::snprintf(text, sizeof text, "Total found: %zu", p.core.table.count);
  trimRight(text);
  if (openDrawn(k, kFoundLook, [&] { return k.printCentred(0, palette::kTotalsText, text); })) {
    showUntilKey(p, 8, 25);
  } else {
    installKeysForView(p);
  }
}

}  // namespace koralog
