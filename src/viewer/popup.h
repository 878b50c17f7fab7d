// The viewer's pop-up windows: a window is shown whole or not at all, and the windows that
// wait for any key end the same way (prompt, slide into place, shadow, one key, close).
#pragma once

#include <functional>
#include <string_view>

#include "kit/kit.h"

namespace koralog {

// Where a window stands and how it looks.
struct WindowLook {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  kit::Border border = kit::Border::Double;
  kit::Attr borderAttr{0x07};
  kit::Attr fillAttr{0x07};
};

// Opens the window and draws into it; when it cannot be opened or drawn whole it is not
// shown. False then, with no window of its own left open.
bool openDrawn(kit::Kit& k, const WindowLook& look, const std::function<bool()>& draw);

// A window opened by openDrawn for as long as the object lives, closed by its destructor:
// for a window that reports on work while it goes on. open() is false when it could not be
// shown; the work then goes on without it.
class DrawnWindow {
 public:
  DrawnWindow(kit::Kit& k, const WindowLook& look, const std::function<bool()>& draw)
      : kit_(k), open_(openDrawn(k, look, draw)) {}
  ~DrawnWindow() {
    if (open_) kit_.closeWindow();
  }
  DrawnWindow(const DrawnWindow&) = delete;
  DrawnWindow& operator=(const DrawnWindow&) = delete;
  bool open() const { return open_; }

 private:
  kit::Kit& kit_;
  bool open_;
};

// How a pop-up waits for its key: the prompt in its bottom border, the place it slides to,
// and whether its shadow already shows while it slides.
struct KeyPrompt {
  std::string_view text;
  kit::Attr attr{0x07};
  int offset = 0;
  int row = 0;
  int col = 0;
  bool shadowWhileSliding = false;
};

// Writes the prompt into the active window, slides the window into place with its shadow,
// waits for one key with the hot keys in force as they are, and closes the window. A window
// the prompt does not fit is closed at once.
void waitForAnyKey(kit::Kit& k, const KeyPrompt& prompt);

}  // namespace koralog
