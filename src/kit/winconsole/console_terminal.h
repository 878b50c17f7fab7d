// The Windows console behind the kit: shows the 80 by 25 screen in a screen buffer of its
// own (the user's buffer comes back untouched at the end) with code page 437 glyphs and the
// PC attributes, which the console shares, and reads keys and the mouse as PC key codes and
// input events. The only code that calls the console API.
#pragma once

#include <string>

#include "kit/screen.h"
#include "kit/terminal.h"

namespace kit {

class ConsoleTerminal : public Terminal {
 public:
  ConsoleTerminal();
  ~ConsoleTerminal() override;
  ConsoleTerminal(const ConsoleTerminal&) = delete;
  ConsoleTerminal& operator=(const ConsoleTerminal&) = delete;

  bool start(std::string& whyNot) override;
  void stop() override;
  void present(const Screen& screen, const CursorState& cursor) override;
  std::optional<InputEvent> readEvent(bool wait) override;
  std::optional<InputEvent> readEventWithin(int millis) override;
  void discardTypeAhead() override;
  void bell() override;
  void setMouse(bool on) override;
  long long nowMillis() override;
  void pause(int millis) override;

  // The message start() gives for a console window smaller than 80 by 25.
  static std::string tooSmallMessage(int cols, int rows);

 private:
  // The next event of the console's input within millis (-1: however long it takes).
  std::optional<InputEvent> nextEvent(int millis);
  bool deliverable(const InputEvent& event) const;
  void onResize();
  void repaint();
  void applyInputMode();

  void* input_ = nullptr;   // the console's input
  void* buffer_ = nullptr;  // the screen buffer the program draws in
  bool started_ = false;
  bool mouseOn_ = true;
  bool tooSmall_ = false;
  Screen shown_;
  CursorState cursor_;
};

}  // namespace kit
