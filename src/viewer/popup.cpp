// Showing a pop-up whole or not at all, and the end that every press-any-key window shares.
#include "viewer/popup.h"

#include "viewer/palette.h"

namespace koralog {

bool openDrawn(kit::Kit& k, const WindowLook& look, const std::function<bool()>& draw) {
  if (!k.openWindow(look.top, look.left, look.bottom, look.right, look.border, look.borderAttr,
                    look.fillAttr)) {
    return false;
  }
  if (draw()) return true;
  k.closeWindow();
  return false;
}

void waitForAnyKey(kit::Kit& k, const KeyPrompt& prompt) {
  bool ready = k.borderText(kit::kBorderBottom, prompt.offset, prompt.attr, prompt.text);
  if (ready && prompt.shadowWhileSliding) ready = k.windowShadow(true, palette::kShadow);
  // A place off the screen leaves the window where it stands; it waits there all the same.
  if (ready) ready = k.slideWindow(prompt.row, prompt.col) || k.activeWindow().has_value();
  if (ready && k.windowShadow(true, palette::kShadow)) k.waitKey(-1);
  k.closeWindow();
}

}  // namespace koralog
