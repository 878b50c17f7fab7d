// The windows that F1 and F4 open over the list: the help, the day's totals, and the number
// of hits in the string-search results. They run inside the list's key reading and wait
// for one key with the hot keys out of force.
#include <cstdio>

#include "lists/totals_text.h"
#include "viewer/viewer.h"
#include "kit/text.h"

namespace koralog {

using kit::Attr;

namespace {

constexpr const char* kHelpLines[] = {
    " F1 - Display this screen\n",
    " F2 - Change activity log\n",
    " F3 - View errors, user record changes & file overwrites\n",
    " F4 - View totals for displayed day (calls,uploads,..etc.)\n",
    " F5 - View today's new users \n",
    " F6 - Go to a particular date\n",
    " F7 - View previous day's activity\n",
    " F8 - View next day's activity\n",
    " F9 - View all calls by a specified user\n",
    " ESC, F10 or ALT-X - EXIT to DOS\n",
    " ALT-L - Toggles local calls\n",
    " ALT-S - String Search\n",
    " ALT-D - View Downloads\n",
    " ALT-U - View Uploads\n",
    " ALT-V - View all nodes (KORALOG.CFG required)\n",
    " ALT-O - Change Sort Order\n",
    " ALT-1 to ALT-0 - Same as F1 to F10\n",
    " ---------------------------------------------------------\n",
    " Flags:  N=New User    S=System Error    C=Dropped Carrier\n",
};

// The end of the totals and found-count windows: the prompt at offset in the bottom border,
// a slide to row 7 at column, the shadow, one key, and the view's hot keys back in force.
void showUntilKey(Program& p, int offset, int column) {
  kit::Kit& k = p.kit;
  k.borderText(kit::kBorderBottom, offset, Attr{0xA0}, " Press any key ");
  k.slideWindow(7, column);
  k.windowShadow(true, Attr{0x08});
  k.waitKey(-1);
  k.closeWindow();
  installKeysForView(p);
}

}  // namespace

void showHelp(Program& p) {
  kit::Kit& k = p.kit;
  k.openWindow(2, 0, 23, 60, 1, Attr{0x50}, Attr{0x5F});
  k.windowTitle(kit::kTitleCentre, Attr{0x5F}, "[ Help ]");
  for (const char* line : kHelpLines) k.windowPuts(line);
  k.setTextAttr(Attr{0x50});
  k.windowPrintf("    Available memory allows up to %d calls displayed",
                 static_cast<int>(p.core.table.lastSlot));
  k.borderText(kit::kBorderBottom, 23, Attr{0xDE}, " Press any key ");
  if (k.slideWindow(2, 10) == 2) k.moveWindow(2, 10);
  k.windowShadow(true, Attr{0x08});
  removeKeys(p);
  k.waitKey(-1);
  installKeysForView(p);
  k.closeWindow();
}

void showTotals(Program& p) {
  kit::Kit& k = p.kit;
  removeKeys(p);
  k.openWindow(7, 0, 17, 46, 1, Attr{0x20}, Attr{0x2F});
  k.windowTitle(kit::kTitleCentre, Attr{0x20}, "[ Totals for day ]");
  const char* separator = "";
  for (const std::string& line : totalsLines(p.core.totals)) {
    k.windowPuts(separator);
    k.windowPuts(line);
    separator = "\n";
  }
  showUntilKey(p, 16, 15);
}

void showFoundCount(Program& p) {
  kit::Kit& k = p.kit;
  removeKeys(p);
  k.openWindow(7, 0, 9, 30, 1, Attr{0x20}, Attr{0x2F});
  char text[40];
  std::snprintf(text, sizeof text, "Total found: %d", static_cast<int>(p.core.table.count));
  kit::trimRight(text);
  k.printCentred(0, Attr{0x2F}, text);
  showUntilKey(p, 8, 25);
}

}  // namespace koralog
