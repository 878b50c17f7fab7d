// Taking the Windows console over and giving it back: a screen buffer of the program's own
// made active (the user's comes back as it was), the input mode saved and set, and a
// handler of Ctrl-C, Ctrl-Break and the window's close that gives everything back before the
// system ends the program.
#include "kit/winconsole/console_terminal.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "kit/winconsole/console_keys.h"

namespace kit {

namespace {

// What the program changed in the console, for the way out through the handler as well as
// through stop(). The handler runs on a thread of its own, so the state is taken once.
struct Saved {
  HANDLE input = nullptr;
  DWORD inputMode = 0;
  HANDLE userBuffer = nullptr;
  HANDLE buffer = nullptr;  // the program's own, closed with the way out
};
Saved saved;
std::atomic<bool> armed = false;

void giveConsoleBack() {
  if (!armed.exchange(false)) return;
  SetConsoleMode(saved.input, saved.inputMode);
  SetConsoleActiveScreenBuffer(saved.userBuffer);
  CloseHandle(saved.buffer);
}

// Ends the program as the system would (with its exit code for a break), but only once the
// console is given back.
BOOL WINAPI onConsoleBreak(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) {
    return FALSE;
  }
  giveConsoleBack();
  ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
}

// The console window's size in cells.
bool windowSize(HANDLE buffer, int& cols, int& rows) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(buffer, &info)) return false;
  cols = info.srWindow.Right - info.srWindow.Left + 1;
  rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  return true;
}

}  // namespace

ConsoleTerminal::ConsoleTerminal() = default;

ConsoleTerminal::~ConsoleTerminal() { stop(); }

std::string ConsoleTerminal::tooSmallMessage(int cols, int rows) {
  return "Koralog needs a console of at least 80 columns and 25 rows; this one has " +
         std::to_string(cols) + " columns and " + std::to_string(rows) + " rows.";
}

bool ConsoleTerminal::start(std::string& whyNot) {
  if (started_) return true;
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE user = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  int cols = 0;
  int rows = 0;
  if (!GetConsoleMode(input, &mode) || !windowSize(user, cols, rows)) {
    whyNot = "Koralog needs a console: its input and output must not be redirected.";
    return false;
  }
  if (cols < kScreenCols || rows < kScreenRows) {
    whyNot = tooSmallMessage(cols, rows);
    return false;
  }
  HANDLE buffer =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (buffer == INVALID_HANDLE_VALUE) {
    whyNot = "Koralog cannot draw in this console.";
    return false;
  }
  saved = Saved{input, mode, user, buffer};
  armed = true;
  SetConsoleCtrlHandler(onConsoleBreak, TRUE);
  if (!SetConsoleActiveScreenBuffer(buffer)) {
    giveConsoleBack();
    whyNot = "Koralog cannot draw in this console.";
    return false;
  }
  input_ = input;
  buffer_ = buffer;
  started_ = true;
  applyInputMode();
  tooSmall_ = false;
  repaint();
  return true;
}

void ConsoleTerminal::stop() {
  if (!started_) return;
  started_ = false;
  SetConsoleCtrlHandler(onConsoleBreak, FALSE);
  giveConsoleBack();
  buffer_ = nullptr;
}

// Processed input keeps Ctrl-C a break (handled above, as a signal is on other systems);
// the quick-edit mode would take the mouse for itself.
void ConsoleTerminal::applyInputMode() {
  DWORD mode = ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS;
  if (mouseOn_) mode |= ENABLE_MOUSE_INPUT;
  SetConsoleMode(input_, mode);
}

void ConsoleTerminal::present(const Screen& screen, const CursorState& cursor) {
  if (!started_) return;
  shown_ = screen;
  cursor_ = cursor;
  if (!tooSmall_) repaint();
}

// Draws the last presented screen whole (the console keeps what it shows, so only a resize
// or Ctrl-L needs it again), or the notice while the window is too small.
void ConsoleTerminal::repaint() {
  if (!started_) return;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(buffer_, &info);
  const SHORT top = info.srWindow.Top;
  const SHORT left = info.srWindow.Left;
  if (tooSmall_) {
    DWORD written = 0;
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    FillConsoleOutputCharacterW(buffer_, L' ', cells, COORD{0, 0}, &written);
    FillConsoleOutputAttribute(buffer_, 0x07, cells, COORD{0, 0}, &written);
    const wchar_t notice[] = L"Please enlarge the window to at least 80x25";
    WriteConsoleOutputCharacterW(buffer_, notice, static_cast<DWORD>(std::size(notice) - 1),
                                 COORD{left, top}, &written);
    CONSOLE_CURSOR_INFO hidden{25, FALSE};
    SetConsoleCursorInfo(buffer_, &hidden);
    return;
  }
  std::vector<CHAR_INFO> cells(kScreenRows * kScreenCols);
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) {
      const Cell& cell = shown_.at(row, col);
      CHAR_INFO& out = cells[row * kScreenCols + col];
      out.Char.UnicodeChar = static_cast<WCHAR>(cp437ToUnicode(cell.ch));
      out.Attributes = value(cell.attr);
    }
  }
  SMALL_RECT area{left, top, static_cast<SHORT>(left + kScreenCols - 1),
                  static_cast<SHORT>(top + kScreenRows - 1)};
  WriteConsoleOutputW(buffer_, cells.data(), COORD{kScreenCols, kScreenRows}, COORD{0, 0}, &area);
  const bool visible = cursor_.visible && Screen::inside(cursor_.row, cursor_.col);
  CONSOLE_CURSOR_INFO shape{25, visible ? TRUE : FALSE};
  SetConsoleCursorInfo(buffer_, &shape);
  if (visible) {
    SetConsoleCursorPosition(buffer_, COORD{static_cast<SHORT>(left + cursor_.col),
                                            static_cast<SHORT>(top + cursor_.row)});
  }
}

void ConsoleTerminal::onResize() {
  int cols = 0;
  int rows = 0;
  if (!windowSize(buffer_, cols, rows)) return;
  tooSmall_ = cols < kScreenCols || rows < kScreenRows;
  repaint();
}

bool ConsoleTerminal::deliverable(const InputEvent& event) const {
  if (event.mouse != MouseAction::None) return !tooSmall_;
  if (event.key == keys::None) return false;
  return !tooSmall_ || keyPassesSizeNotice(event.key);
}

std::optional<InputEvent> ConsoleTerminal::readEvent(bool wait) { return nextEvent(wait ? -1 : 0); }

std::optional<InputEvent> ConsoleTerminal::readEventWithin(int millis) {
  if (!started_) {
    pause(millis);
    return std::nullopt;
  }
  return nextEvent(std::max(millis, 0));
}

std::optional<InputEvent> ConsoleTerminal::nextEvent(int millis) {
  if (!started_) return std::nullopt;
  const long long end = nowMillis() + millis;
  for (;;) {
    const long long left = millis < 0 ? -1 : std::max(end - nowMillis(), 0LL);
    const DWORD wait = left < 0 ? INFINITE : static_cast<DWORD>(left);
    if (WaitForSingleObject(input_, wait) != WAIT_OBJECT_0) return std::nullopt;
    INPUT_RECORD record{};
    DWORD got = 0;
    if (!ReadConsoleInputW(input_, &record, 1, &got) || got == 0) continue;
    std::optional<InputEvent> event;
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) {
      const KEY_EVENT_RECORD& k = record.Event.KeyEvent;
      const Key key = winconsole::keyOfConsole(
          {k.wVirtualKeyCode, static_cast<char16_t>(k.uChar.UnicodeChar), k.dwControlKeyState});
      if (key == keys::CtrlL) {
        repaint();
        continue;
      }
      event = InputEvent{key};
    } else if (record.EventType == MOUSE_EVENT) {
      const MOUSE_EVENT_RECORD& m = record.Event.MouseEvent;
      CONSOLE_SCREEN_BUFFER_INFO info{};
      GetConsoleScreenBufferInfo(buffer_, &info);
      InputEvent mouse;
      mouse.row = m.dwMousePosition.Y - info.srWindow.Top;
      mouse.col = m.dwMousePosition.X - info.srWindow.Left;
      if (m.dwEventFlags == MOUSE_WHEELED) {
        const auto delta = static_cast<SHORT>(HIWORD(m.dwButtonState));
        mouse.mouse = delta > 0 ? MouseAction::WheelUp : MouseAction::WheelDown;
      } else if ((m.dwButtonState & FROM_LEFT_1ST_BUTTON_PRESSED) != 0 &&
                 (m.dwEventFlags == 0 || m.dwEventFlags == DOUBLE_CLICK)) {
        mouse.mouse =
            m.dwEventFlags == DOUBLE_CLICK ? MouseAction::DoubleClick : MouseAction::Click;
      }
      if (mouse.mouse != MouseAction::None && Screen::inside(mouse.row, mouse.col)) event = mouse;
    } else if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
      onResize();
    }
    if (event && deliverable(*event)) return event;
    if (millis >= 0 && nowMillis() >= end) return std::nullopt;
  }
}

void ConsoleTerminal::discardTypeAhead() {
  if (started_) FlushConsoleInputBuffer(input_);
}

void ConsoleTerminal::bell() {
  if (!started_) return;
  DWORD written = 0;
  WriteConsoleW(buffer_, L"\a", 1, &written, nullptr);
}

void ConsoleTerminal::setMouse(bool on) {
  mouseOn_ = on;
  if (started_) applyInputMode();
}

long long ConsoleTerminal::nowMillis() { return static_cast<long long>(GetTickCount64()); }

void ConsoleTerminal::pause(int millis) {
  if (millis > 0) Sleep(static_cast<DWORD>(millis));
}

}  // namespace kit
