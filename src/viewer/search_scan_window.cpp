// What the operator sees while a search runs and when it ends without a list to show.
#include "viewer/search_scan_window.h"

#include <optional>

#include "search/search_texts.h"
#include "viewer/palette.h"
#include "viewer/popup.h"

namespace koralog {

namespace {

constexpr WindowLook kTableFullLook{
    8, 0, 14, 44, kit::Border::Double, palette::kAlertBorder, palette::kAlertBorder};
constexpr int kTableFullRows[] = {0, 1, 3, 4};

bool writeTableFull(kit::Kit& k) {
  bool written = k.windowShadow(true, palette::kShadow);
  for (std::size_t i = 0; i < search_text::kTableFull.size(); ++i) {
    written = written &&
              k.printCentred(kTableFullRows[i], palette::kAlertText, search_text::kTableFull[i]);
  }
  return written;
}

}  // namespace

void ScanWindow::logStarted(std::size_t node, const std::string& path) {
  (void)node;
  path_ = path;
}

// The title is shown by the kit's next timed present: the scan polls the keyboard at
// least every few milliseconds, and each poll presents the screen when it is due.
void ScanWindow::dateReached(const char* date) {
  std::string title =
      allNodes_ ? search_text::allNodesScanTitle(path_, date) : search_text::scanTitle(date);
  // A title that does not fit leaves the border as it is; the scan goes on.
  [[maybe_unused]] bool shown = kit_.windowTitle(kit::kTitleCentre, palette::kSearchTitle, title);
}

// The line is log text: written cell by cell, so no byte of it acts on the screen.
void ScanWindow::hitFound(const CallRecord& record, const char* shownLine) {
  (void)record;
  [[maybe_unused]] bool written = kit_.windowPutsLiteral(shownLine) && kit_.windowPuts("\n");
}

bool ScanWindow::stopWanted() {
  while (std::optional<kit::Key> key = kit_.pollKey()) {
    if (*key == kit::keys::Space) return true;
  }
  return false;
}

void ScanWindow::tableFull() {
  if (!openDrawn(kit_, kTableFullLook, [this] { return writeTableFull(kit_); })) return;
  waitForAnyKey(kit_, {"[ Press any key ]", palette::kAlertBorder, 15, 8, 17, true});
}

void showNothingFound(kit::Kit& k) {
  bool shown = k.clearWindow(k.windowFillAttr()) &&
               k.windowTitle(kit::kTitleCentre, palette::kSearchDialog, "") &&
               k.printCentred(2, palette::kSearchTitle, search_text::kNotFound) &&
               k.printCentred(4, palette::kSearchPrompt, search_text::kPressAnyKey);
  if (shown) k.waitKey(-1);
}

}  // namespace koralog
