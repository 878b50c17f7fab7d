// Reading the terminal: keys as PC key codes, ALT+letter from the ESC prefix, mouse clicks,
// double clicks and the wheel, and resizes (which redraw and are not passed on).
#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "kit/curses/curses_keys.h"
#include "kit/curses/curses_terminal.h"

namespace kit {

namespace {

constexpr long long kDoubleClickMillis = 400;

}  // namespace

std::optional<InputEvent> CursesTerminal::readEvent(bool wait) {
  if (!started_) return std::nullopt;
  wtimeout(stdscr, wait ? -1 : 0);
  for (;;) {
    wint_t ch = 0;
    const int rc = wget_wch(stdscr, &ch);
    if (rc == ERR) {
      if (!wait) return std::nullopt;
      checkHangUp();
      continue;
    }
    std::optional<InputEvent> event;
    if (rc == KEY_CODE_YES && ch == KEY_RESIZE) {
      onResize();
    } else if (rc == KEY_CODE_YES && ch == KEY_MOUSE) {
      event = mouseEvent();
    } else if (rc == KEY_CODE_YES) {
      event = InputEvent{curses::keyFromKeypad(static_cast<int>(ch))};
    } else if (ch == 0x1B) {
      event = afterEsc();
      wtimeout(stdscr, wait ? -1 : 0);
    } else {
      event = InputEvent{curses::keyFromChar(ch)};
    }
    // While the notice asks for a larger terminal, input acts on nothing the user can see.
    const bool usable = event && (event->key != keys::None || event->mouse != MouseAction::None);
    if (usable && !tooSmall_) return event;
  }
}

// ESC then a letter at once is ALT+letter as terminals send it; a lone ESC is the Esc key
// (curses has already waited the short ESC delay for anything that follows).
std::optional<InputEvent> CursesTerminal::afterEsc() {
  wtimeout(stdscr, 0);
  wint_t next = 0;
  const int rc = wget_wch(stdscr, &next);
  if (rc == OK) {
    const Key alt = curses::altKeyAfterEsc(next);
    if (alt != keys::None) return InputEvent{alt};
    unget_wch(static_cast<wchar_t>(next));
  } else if (rc == KEY_CODE_YES) {
    ungetch(static_cast<int>(next));
  }
  return InputEvent{keys::Esc};
}

std::optional<InputEvent> CursesTerminal::mouseEvent() {
  MEVENT mouse{};
  if (getmouse(&mouse) != OK || !Screen::inside(mouse.y, mouse.x)) return std::nullopt;
  InputEvent event;
  event.row = mouse.y;
  event.col = mouse.x;
  if (mouse.bstate & BUTTON4_PRESSED) {
    event.mouse = MouseAction::WheelUp;
  } else if (mouse.bstate & BUTTON5_PRESSED) {
    event.mouse = MouseAction::WheelDown;
  } else if (mouse.bstate & BUTTON1_DOUBLE_CLICKED) {
    event.mouse = MouseAction::DoubleClick;
  } else if (mouse.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED)) {
    // A second press on the same cell soon after the first is a double click.
    const long long now = nowMillis();
    const bool twice = lastClick_.at >= 0 && now - lastClick_.at <= kDoubleClickMillis &&
                       lastClick_.row == event.row && lastClick_.col == event.col;
    event.mouse = twice ? MouseAction::DoubleClick : MouseAction::Click;
    lastClick_ = twice ? LastClick{} : LastClick{now, event.row, event.col};
  } else {
    return std::nullopt;
  }
  return event;
}

// A read that fails while waiting means the terminal went away: end as a hang-up would,
// instead of spinning on a dead terminal.
void CursesTerminal::checkHangUp() {
  struct pollfd input {};
  input.fd = STDIN_FILENO;
  input.events = POLLIN;
  const bool gone = poll(&input, 1, 0) == 1 && (input.revents & (POLLHUP | POLLERR | POLLNVAL));
  if (!gone) {
    napms(10);
    return;
  }
  stop();
  std::raise(SIGHUP);
  std::_Exit(128 + SIGHUP);
}

void CursesTerminal::discardTypeAhead() {
  if (started_) flushinp();
}

}  // namespace kit
