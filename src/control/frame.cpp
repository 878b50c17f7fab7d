// The fixed frame around the list: the title window with the log's date range, the date
// shown and the status line; the key legend; the window that lies beneath the list.
#include <string>

#include "control/viewer.h"

namespace koralog {

using kit::Attr;

std::string printableText(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = '.';
  }
  return out;
}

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

// The dates come from the log, so they pass through printableText before the formatted
// output, which would take an ESC in them as a colour change.
void updateStatusLines(Program& p) {
  const LogState& log = p.core.log;
  std::string first = printableText(log.firstLogDate);
  std::string last = printableText(log.lastLogDate);
  p.kit.activateWindow(p.viewer.titleWindow);
  p.kit.clearWindow(p.kit.windowFillAttr());
  p.kit.setTextAttr(p.kit.windowFillAttr());  // the last line's colour escape lingers
  if (p.view.userSearchShown == 0 && p.view.stringSearchShown == 0) {
    std::string shown = printableText(log.targetDate);
    p.kit.windowPrintf(
        " \033A%cRange: %s to %s                     Date displayed: \033A%c%s %s\n", 0x30,
        first.c_str(), last.c_str(), 0x3F, weekdayName(log.targetDate), shown.c_str());
  } else {
    p.kit.windowPrintf(
        " \033A%cRange: %s to %s                       Date displayed: \033A%c%s\n", 0x30,
        first.c_str(), last.c_str(), 0x3F, "N/A");
  }
  p.kit.printCentred(1, Attr{0x34}, p.viewer.statusMessage);
}

}  // namespace koralog
