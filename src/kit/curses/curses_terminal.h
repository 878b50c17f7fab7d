// The real terminal behind the kit, through ncurses (wide-character build): shows the 80 by
// 25 screen at the terminal's top-left in code page 437 glyphs and PC colours, and reads
// keys and the mouse as PC key codes and input events.
#pragma once

#include <array>

#include "kit/curses/curses_look.h"
#include "kit/terminal.h"

struct screen;  // ncurses' SCREEN

namespace kit {

class CursesTerminal : public Terminal {
 public:
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  bool start(std::string& whyNot) override;
  void stop() override;
  void present(const Screen& screen, const CursorState& cursor) override;
  std::optional<InputEvent> readEvent(bool wait) override;
  std::optional<InputEvent> readEventWithin(int millis) override;
  void discardTypeAhead() override;
  void bell() override;
  void setMouse(bool on) override;
  void setMono(bool on) override;
  long long nowMillis() override;
  void pause(int millis) override;

  // The message start() gives for a terminal smaller than 80 by 25.
  static std::string tooSmallMessage(int cols, int rows);

 private:
  struct LastClick {
    long long at = -1;
    int row = -1;
    int col = -1;
  };

  void choosePalette();
  void applyMouse();
  void drawCells(const Screen& screen, bool all);
  void placeCursor(const CursorState& cursor);
  void onResize();
  void repaint();
  void takeBackAfterStop();
  std::optional<InputEvent> eventOf(int rc, unsigned ch);
  bool deliverable(const InputEvent& event) const;
  std::optional<InputEvent> mouseEvent();
  std::optional<InputEvent> afterEsc();
  void checkHangUp();

  ::screen* term_ = nullptr;
  bool started_ = false;
  bool mono_ = false;
  bool mouseOn_ = false;
  bool tooSmall_ = false;
  bool redrawAll_ = true;
  curses::Palette palette_;
  std::array<char32_t, 256> glyphs_{};
  Screen shown_;
  CursorState cursor_;
  LastClick lastClick_;
};

}  // namespace kit
