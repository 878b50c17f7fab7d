// The windows in which the viewer shows what the log core reports.
#include "viewer/viewer_notices.h"

#include <string>
#include <utility>

namespace koralog {

using kit::Attr;

// The window waits for its own key, so no hot key may act while it is up; the keys in force
// are put back as they were.
void ViewerNotices::outOfSlots() {
  loadCutShort = true;
  kit::HotKeyTable keys = kit_.swapHotKeys({});
  kit_.openWindow(8, 0, 13, 44, 1, Attr{0x40}, Attr{0x40});
  kit_.windowShadow(true, Attr{0x08});
  kit_.printCentred(0, Attr{0x4F}, "Out of memory before end date was found.");
  kit_.printCentred(1, Attr{0x4F}, "Processing has been halted.");
  kit_.printCentred(3, Attr{0x4F}, "Free up more memory and retry");
  kit_.borderText(kit::kBorderBottom, 15, Attr{0x40}, "[ Press any key ]");
  kit_.slideWindow(8, 17);
  kit_.waitKey(-1);
  kit_.closeWindow();
  kit_.swapHotKeys(std::move(keys));
}

void ViewerNotices::nodeLogMissing(const std::string& path) {
  std::string text = path + " not found...ignored in KORALOG.CFG";
  if (text.size() > 79) text.resize(79);
  kit_.errorPopup(text);
}

void ViewerNotices::tooManyNodeLogs(std::size_t kept) {
  std::string count = std::to_string(kept);
  kit_.errorPopup("KORALOG.CFG names more than " + count + " logs...only the first " + count +
                  " are used");
}

}  // namespace koralog
