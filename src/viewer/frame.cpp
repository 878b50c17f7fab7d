// The fixed frame around the list: the title window with the log's date range, the date
// shown and the status line; the key legend; the window that lies beneath the list.
#include <string>

#include "viewer/viewer.h"

namespace koralog {

using kit::Attr;

void drawTitleBar(Program& p) {
  p.viewer.titleWindow = p.kit.openWindow(0, 0, 3, 79, 1, Attr{0x3F}, Attr{0x30});
  p.kit.windowTitle(kit::kTitleCentre, Attr{0x31}, " Koralog 2.22 ");
}

void drawLegend(Program& p) {
  p.kit.openWindow(21, 0, 24, 79, 1, Attr{0x3F}, Attr{0x30});
  p.kit.windowPuts(
      " F1=Help       F3=Critical Errs F5=New Users    F7=Prev Date    F9=View User");
  p.kit.windowPuts(
      "\n F2=Change Log F4=View Totals   F6=Goto Date    F8=Next Date   F10=Quit");
}

void drawListFrame(Program& p) {
  p.kit.openWindow(4, 0, 20, 79, 1, Attr{0x1F}, Attr{0x94});
  p.kit.borderText(kit::kBorderTop, 2, Attr{0x1E}, p.viewer.headingLine);
  p.kit.printCentred(6, Attr{0x9C}, "Searching.....");
}

// The dates come from the log, so they are written literally: through the formatted output
// an ESC 'A' in them would be taken as a colour change.
void updateStatusLines(Program& p) {
  const LogState& log = p.core.log;
  kit::Kit& k = p.kit;
  k.activateWindow(p.viewer.titleWindow);
  k.clearWindow(k.windowFillAttr());
  k.setTextAttr(k.windowFillAttr());  // the last line's colour escape lingers
  k.windowPrintf(" \033A%cRange: ", 0x30);
  k.windowPutsLiteral(log.firstLogDate);
  k.windowPuts(" to ");
  k.windowPutsLiteral(log.lastLogDate);
  if (!isSearchList(p.view.list)) {
    k.windowPrintf("                     Date displayed: \033A%c%s ", 0x3F,
                   weekdayName(log.targetDate));
    k.windowPutsLiteral(log.targetDate);
  } else {
    k.windowPrintf("                       Date displayed: \033A%c%s", 0x3F, "N/A");
  }
  k.windowPuts("\n");
  k.printCentred(1, Attr{0x34}, p.viewer.statusMessage);
}

}  // namespace koralog
