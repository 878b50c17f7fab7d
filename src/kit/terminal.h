// The terminal behind the kit: where the 80 by 25 screen is shown and where keys come from.
// The kit holds the truth in its screen grid; a terminal only shows it. Two exist: the
// ncurses terminal (kit/curses) and the scripted headless terminal of the tests.
#pragma once

#include <optional>
#include <string>

#include "kit/screen.h"
#include "kit/types.h"

namespace kit {

enum class MouseAction { None, Click, DoubleClick, WheelUp, WheelDown };

// One thing the user did: a key, or a mouse action at a screen cell.
struct InputEvent {
  Key key = keys::None;
  MouseAction mouse = MouseAction::None;
  int row = 0;  // screen row and column of a mouse action
  int col = 0;
};

// Where the text cursor is and whether it shows.
struct CursorState {
  int row = 0;
  int col = 0;
  bool visible = true;
};

// The keys that still reach the program while the terminal is too small to show the
// screen: F10 (and ALT-0, which the kit reads as F10), Esc and ALT-X, with which a program
// is ended.
constexpr bool keyPassesSizeNotice(Key key) {
  return key == keys::F10 || key == keys::Alt0 || key == keys::Esc || key == keys::AltX;
}

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Takes the terminal over (alternate screen, raw keys). Returns false with a message for
  // the user when it cannot show an 80 by 25 screen.
  virtual bool start(std::string& whyNot) = 0;
  // Gives the terminal back as it was. Safe to call twice.
  virtual void stop() = 0;

  // Shows the screen and the cursor now.
  virtual void present(const Screen& screen, const CursorState& cursor) = 0;
  // The next input event; waits for one when wait is true, else returns nothing when none
  // is waiting.
  virtual std::optional<InputEvent> readEvent(bool wait) = 0;
  // The next input event if one comes within millis milliseconds, else nothing. The wait
  // sleeps (no polling), so a program waiting this way uses no processor time meanwhile.
  virtual std::optional<InputEvent> readEventWithin(int millis) = 0;
  // Drops every key and mouse event typed ahead.
  virtual void discardTypeAhead() = 0;
  // Sounds the bell.
  virtual void bell() = 0;
  // Mouse reporting on or off.
  virtual void setMouse(bool on) = 0;
  // Milliseconds on a steady clock; the kit uses it to pace screen updates.
  virtual long long nowMillis() = 0;
  // Lets time pass (the steps of a sliding window); the headless terminal does not wait.
  virtual void pause(int millis) = 0;
  // Mono attributes chosen (videoOption 3); called before start. A colour terminal may
  // then show attributes as black, white, bold and reverse only.
  virtual void setMono(bool /*on*/) {}
  // True when the kit is to check its own bookkeeping before every wait for a key and throw
  // kit::KitInconsistent when it is out of order (the headless terminal can ask for it).
  virtual bool wantsSelfCheck() const { return false; }
};

}  // namespace kit
