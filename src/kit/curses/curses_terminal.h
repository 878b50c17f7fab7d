// The real terminal behind the kit, through ncurses (wide-character build).
#pragma once

#include "kit/terminal.h"

namespace kit {

class CursesTerminal : public Terminal {
 public:
  CursesTerminal();
  ~CursesTerminal() override;

  bool start(std::string& whyNot) override;
  void stop() override;
  void present(const Screen& screen, const CursorState& cursor) override;
  std::optional<InputEvent> readEvent(bool wait) override;
  void discardTypeAhead() override;
  void bell() override;
  void setMouse(bool on) override;
  long long nowMillis() override;
  void pause(int millis) override;
};

}  // namespace kit
