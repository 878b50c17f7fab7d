// The windows in which the viewer shows what the log core reports.
#include "viewer/viewer_notices.h"

#include <string>
#include <utility>

#include "viewer/palette.h"
#include "viewer/popup.h"

namespace koralog {

namespace {

constexpr WindowLook kOutOfSlotsLook{
    8, 0, 13, 44, kit::Border::Double, palette::kAlertBorder, palette::kAlertBorder};

}  // namespace

// The window waits for its own key, so no hot key may act while it is up; the keys in force
// are put back as they were.
void ViewerNotices::outOfSlots() {
  kit::HotKeyTable keys = kit_.swapHotKeys({});
  kit::Kit& k = kit_;
  if (openDrawn(k, kOutOfSlotsLook, [&k] {
        return k.printCentred(0, palette::kAlertText, "Out of memory before end date was found.") &&
               k.printCentred(1, palette::kAlertText, "Processing has been halted.") &&
               k.printCentred(3, palette::kAlertText, "Free up more memory and retry");
      })) {
    waitForAnyKey(k, {"[ Press any key ]", palette::kAlertBorder, 15, 8, 17, true});
  }
  kit_.swapHotKeys(std::move(keys));
}

void ViewerNotices::nodeLogIgnored(const std::string& path, int openError) {
  kit_.errorPopup(nodeLogIgnoredText(path, openError));
}

void ViewerNotices::tooManyNodeLogs(std::size_t kept) {
  std::string count = std::to_string(kept);
  kit_.errorPopup("KORALOG.CFG names more than " + count + " logs...only the first " + count +
                  " are used");
}

}  // namespace koralog
