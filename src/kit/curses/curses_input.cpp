// Reading the terminal: keys as PC key codes, the codes after ESC through the escape decoder,
// mouse clicks, double clicks and the wheel; resizes and Ctrl-L, which redraw and are not
// passed on.
#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>

#include "kit/curses/curses_keys.h"
#include "kit/curses/curses_terminal.h"
#include "kit/curses/escape_decoder.h"

namespace kit {

namespace {

constexpr long long kDoubleClickMillis = 400;

// Codes read after an ESC that its sequence did not take go back to curses in their order,
// to be read anew: a keypad code, read last, goes back first.
void giveBack(std::u32string_view codes, int keypadCode) {
  if (keypadCode != 0) ungetch(keypadCode);
  for (auto it = codes.rbegin(); it != codes.rend(); ++it) unget_wch(static_cast<wchar_t>(*it));
}

// The key of the sequence the terminal sends for a keypad code; keys::None when it sends
// none that the escape decoder reads as a key.
Key keyOfBoundSequence(int code) {
  char* bound = keybound(code, 0);
  if (bound == nullptr) return keys::None;
  std::u32string after;
  if (bound[0] == '\x1b') {
    for (const char* c = bound + 1; *c != '\0'; ++c) {
      after.push_back(static_cast<unsigned char>(*c));
    }
  }
  std::free(bound);
  if (after.empty()) return keys::None;
  const curses::EscapeResult result = curses::decodeEscape(after, true);
  const bool whole = result.outcome == curses::EscapeOutcome::Key && result.used == after.size();
  return whole ? result.key : keys::None;
}

// A keypad code as a PC key. Terminals number the function keys past F12 differently
// (xterm's F13 is Shift+F1, rxvt's Shift+F3), and keys past curses' own codes (Ctrl with a
// cursor key, ALT with a function key) have no fixed code: both are read from the sequence
// the terminal sends for them.
Key keypadKey(int code) {
  const Key known = curses::keyFromKeypad(code);
  const bool numbered = code > KEY_F(12) && code <= KEY_F(63);
  if (known != keys::None && !numbered) return known;
  const Key decoded = keyOfBoundSequence(code);
  return decoded != keys::None ? decoded : known;
}

}  // namespace

std::optional<InputEvent> CursesTerminal::readEvent(bool wait) {
  if (!started_) return std::nullopt;
  for (;;) {
    takeBackAfterStop();
    wtimeout(stdscr, wait ? -1 : 0);
    wint_t ch = 0;
    const int rc = wget_wch(stdscr, &ch);
    if (rc == ERR) {
      if (!wait) return std::nullopt;
      checkHangUp();
      continue;
    }
    const std::optional<InputEvent> event = eventOf(rc, ch);
    if (event && deliverable(*event)) return event;
  }
}

// curses waits with a timeout in the read itself. A read that fails before its time is up
// may mean the terminal went away, which checkHangUp looks at.
std::optional<InputEvent> CursesTerminal::readEventWithin(int millis) {
  const long long end = nowMillis() + std::max(millis, 0);
  if (!started_) {
    pause(millis);
    return std::nullopt;
  }
  for (;;) {
    takeBackAfterStop();
    const long long left = std::max(end - nowMillis(), 0LL);
    wtimeout(stdscr, static_cast<int>(left));
    wint_t ch = 0;
    const int rc = wget_wch(stdscr, &ch);
    if (rc == ERR) {
      if (nowMillis() >= end) return std::nullopt;
      checkHangUp();
      continue;
    }
    const std::optional<InputEvent> event = eventOf(rc, ch);
    if (event && deliverable(*event)) return event;
  }
}

// What one read from curses amounts to; nothing for what is handled here or dropped.
std::optional<InputEvent> CursesTerminal::eventOf(int rc, unsigned ch) {
  if (rc == KEY_CODE_YES) {
    if (ch == KEY_RESIZE) {
      onResize();
      return std::nullopt;
    }
    if (ch == KEY_MOUSE) return mouseEvent();
    return InputEvent{keypadKey(static_cast<int>(ch))};
  }
  const std::optional<InputEvent> event =
      ch == 0x1B ? afterEsc() : InputEvent{curses::keyFromChar(ch)};
  if (event && event->key == keys::CtrlL) {
    repaint();
    return std::nullopt;
  }
  return event;
}

// While the notice asks for a larger terminal, input acts on nothing the user can see:
// only the keys that end a program go through.
bool CursesTerminal::deliverable(const InputEvent& event) const {
  if (event.mouse != MouseAction::None) return !tooSmall_;
  if (event.key == keys::None) return false;
  return !tooSmall_ || keyPassesSizeNotice(event.key);
}

// Reads what follows an ESC, each code within the ESC delay, until the decoder has a key,
// a sequence to drop or a lone ESC; codes it did not take go back to be read anew. A keypad
// code right after the ESC (ALT with a key curses decoded itself) is read as that key.
std::optional<InputEvent> CursesTerminal::afterEsc() {
  wtimeout(stdscr, curses::kEscDelayMillis);
  std::u32string after;
  int keypadCode = 0;
  bool ended = false;
  curses::EscapeResult result;
  while ((result = curses::decodeEscape(after, ended)).outcome == curses::EscapeOutcome::NeedMore) {
    wint_t ch = 0;
    const int rc = wget_wch(stdscr, &ch);
    if (rc == OK) {
      after.push_back(static_cast<char32_t>(ch));
      continue;
    }
    ended = true;
    if (rc == KEY_CODE_YES) keypadCode = static_cast<int>(ch);
  }
  if (after.empty() && keypadCode != 0 && keypadCode != KEY_RESIZE) {
    ungetch(keypadCode);
    return std::nullopt;
  }
  giveBack(std::u32string_view(after).substr(result.used), keypadCode);
  if (result.outcome == curses::EscapeOutcome::Key) return InputEvent{result.key};
  if (result.outcome == curses::EscapeOutcome::LoneEsc) return InputEvent{keys::Esc};
  return std::nullopt;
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
