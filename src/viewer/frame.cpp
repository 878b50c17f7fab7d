// The fixed frame around the list: the title window with the log's date range, the date
// shown and the status line; the key legend; the window that lies beneath the list.
#include <array>
#include <string>

#include "lists/list_build.h"
#include "version.h"
#include "viewer/key_tables.h"
#include "viewer/palette.h"
#include "viewer/popup.h"
#include "viewer/viewer.h"

namespace koralog {

namespace {

constexpr WindowLook kTitleLook{
    0, 0, 3, 79, kit::Border::Double, palette::kFrameBorder, palette::kFrameText};
constexpr WindowLook kLegendLook{
    21, 0, 24, 79, kit::Border::Double, palette::kFrameBorder, palette::kFrameText};
constexpr WindowLook kListFrameLook{
    4, 0, 20, 79, kit::Border::Double, palette::kListBorder, palette::kListFrameFill};

}  // namespace

void drawTitleBar(Program& p) {
  kit::Kit& k = p.kit;
  p.viewer.titleWindow.reset();
  const std::string title = std::string(" Koralog ") + kVersion + " ";
  if (openDrawn(k, kTitleLook, [&k, &title] {
        return k.windowTitle(kit::kTitleCentre, palette::kBanner, title);
      })) {
    p.viewer.titleWindow = k.activeWindow();
  }
}

void drawLegend(Program& p) {
  kit::Kit& k = p.kit;
  const std::array<std::string, 2> rows = legendRows();
  openDrawn(k, kLegendLook,
            [&k, &rows] { return k.windowPuts(rows[0]) && k.windowPuts("\n" + rows[1]); });
}

void drawListFrame(Program& p) {
  kit::Kit& k = p.kit;
  openDrawn(k, kListFrameLook, [&p, &k] {
    return k.borderText(kit::kBorderTop, 2, palette::kListHeading, p.viewer.headingLine) &&
           k.printCentred(6, palette::kSearching, "Searching.....");
  });
}

namespace {

// A log cut to no calls leaves no date to name a weekday of.
const char* shownWeekday(const char* date) { return date[0] != '\0' ? weekdayName(date) : "   "; }

// The status message, or for a day list left empty because local calls are hidden, why it
// is empty (unless the message tells of something else).
std::string shownStatus(const Program& p) {
  const std::string& status = p.viewer.statusMessage;
  bool plain = status == kPressEnterText || status == kLocalCallsNotShownText;
  if (plain && p.view.list == ListKind::Day && onlyHiddenLocalCalls(p.core.table))
    return kOnlyHiddenLocalCallsText;
  return status;
}

// The range, the date shown and the status message. The dates come from the log, so they are
// written literally: through the formatted output an ESC 'A' in them would be taken as a
// colour change.
bool writeStatusLines(Program& p) {
  const LogState& log = p.core.log;
  kit::Kit& k = p.kit;
  if (!k.clearWindow(k.windowFillAttr())) return false;
  k.setTextAttr(k.windowFillAttr());  // the last line's colour escape lingers
  bool written = k.windowPrintf(" \033A%cRange: ", kit::value(palette::kFrameText)) &&
                 k.windowPutsLiteral(log.firstLogDate) && k.windowPuts(" to ") &&
                 k.windowPutsLiteral(log.lastLogDate);
  if (!isSearchList(p.view.list)) {
    written = written &&
              k.windowPrintf("                     Date displayed: \033A%c%s ",
                             kit::value(palette::kFrameHighlight), shownWeekday(log.targetDate)) &&
              k.windowPutsLiteral(log.targetDate);
  } else {
    written = written && k.windowPrintf("                       Date displayed: \033A%c%s",
                                        kit::value(palette::kFrameHighlight), "N/A");
  }
  return written && k.windowPuts("\n") &&
         k.printCentred(1, palette::kStatusMessage, shownStatus(p));
}

}  // namespace

// A title window whose lines cannot be written is closed, like any window not drawn whole.
void updateStatusLines(Program& p) {
  kit::Kit& k = p.kit;
  if (!p.viewer.titleWindow || !k.activateWindow(*p.viewer.titleWindow)) return;
  if (writeStatusLines(p)) return;
  k.closeWindow();
  p.viewer.titleWindow.reset();
}

}  // namespace koralog
