// Taking the terminal over and giving it back (and taking it again after a stop), colours,
// and drawing the screen: only the cells that changed since the last present are handed to
// curses, then one refresh; a resize, a stop or Ctrl-L draws everything anew.
#include "kit/curses/curses_terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <thread>

#include "kit/curses/escape_decoder.h"
#include "kit/curses/terminal_check.h"
#include "kit/curses/terminal_restore.h"

namespace kit {

namespace {

// The terminal's size from the kernel, before curses is started; false when unknown.
bool kernelWindowSize(int& rows, int& cols) {
  struct winsize size {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return false;
  }
  rows = size.ws_row;
  cols = size.ws_col;
  return true;
}

// A terminfo string capability, or empty when the terminal lacks it.
std::string capability(const char* name) {
  const char* text = tigetstr(name);
  if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return {};
  return text;
}

// Terminfo strings may carry padding delays ("$<5>") that only tputs understands.
std::string withoutPadding(std::string text) {
  for (std::size_t at = text.find("$<"); at != std::string::npos; at = text.find("$<", at)) {
    const std::size_t end = text.find('>', at);
    if (end == std::string::npos) break;
    text.erase(at, end - at + 1);
  }
  return text;
}

// What undoes the curses mode when the program dies without endwin.
std::string resetBytes() {
  std::string bytes;
  if (!capability("kmous").empty()) bytes += "\033[?1006l\033[?1003l\033[?1002l\033[?1000l";
  for (const char* name : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) {
    bytes += withoutPadding(capability(name));
  }
  return bytes;
}

bool noColorAsked() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && value[0] != '\0';
}

bool localeIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

// Raw keys, but Ctrl-C still interrupts; flow control off so Ctrl-S and Ctrl-Q are keys.
void setKeyboardMode() {
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  set_escdelay(curses::kEscDelayMillis);
  struct termios mode {};
  if (tcgetattr(STDOUT_FILENO, &mode) == 0) {
    mode.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(STDOUT_FILENO, TCSANOW, &mode);
  }
  def_prog_mode();
}

}  // namespace

CursesTerminal::CursesTerminal() = default;

CursesTerminal::~CursesTerminal() { stop(); }

std::string CursesTerminal::tooSmallMessage(int cols, int rows) {
  return "Koralog needs a terminal of at least 80 columns and 25 rows; this one has " +
         std::to_string(cols) + " columns and " + std::to_string(rows) + " rows.";
}

bool CursesTerminal::start(std::string& whyNot) {
  if (started_) return true;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    whyNot = "Koralog needs a terminal: its input and output must not be redirected.";
    return false;
  }
  int rows = 0;
  int cols = 0;
  if (kernelWindowSize(rows, cols) && (rows < kScreenRows || cols < kScreenCols)) {
    whyNot = tooSmallMessage(cols, rows);
    return false;
  }
  if (!curses::terminalCanShowScreen(STDOUT_FILENO, whyNot)) return false;
  std::setlocale(LC_CTYPE, "");
  struct termios userMode {};
  tcgetattr(STDOUT_FILENO, &userMode);
  term_ = newterm(nullptr, stdout, stdin);
  if (term_ == nullptr) {
    const char* name = std::getenv("TERM");
    whyNot = std::string("Koralog cannot drive this terminal (TERM=") + (name ? name : "") + ").";
    return false;
  }
  set_term(term_);
  if (LINES < kScreenRows || COLS < kScreenCols) {
    whyNot = tooSmallMessage(COLS, LINES);
    endwin();
    delscreen(term_);
    term_ = nullptr;
    return false;
  }
  setKeyboardMode();
  curses::armRestore(STDOUT_FILENO, resetBytes(), userMode);
  started_ = true;
  choosePalette();
  applyMouse();
  tooSmall_ = false;
  redrawAll_ = true;
  erase();
  refresh();
  return true;
}

void CursesTerminal::stop() {
  if (!started_) return;
  started_ = false;
  if (mouseOn_) mousemask(0, nullptr);
  curs_set(1);
  endwin();
  curses::disarmRestore();
  delscreen(term_);
  term_ = nullptr;
}

// Colours when the terminal has them and nobody asked for monochrome; the glyph table
// follows the locale (UTF-8 glyphs, or ASCII stand-ins).
void CursesTerminal::choosePalette() {
  palette_ = curses::Palette{};
  palette_.mono = mono_ || noColorAsked() || !has_colors();
  palette_.blink = !capability("blink").empty();
  palette_.unicode = localeIsUtf8();
  if (!palette_.mono && start_color() == OK) {
    palette_.colors = COLORS >= 16 ? 16 : (COLORS >= 8 ? 8 : 0);
    if (COLOR_PAIRS <= curses::pairsNeeded(palette_)) palette_.colors = COLORS >= 8 ? 8 : 0;
    if (COLOR_PAIRS <= curses::pairsNeeded(palette_)) palette_.colors = 0;
    const int pairs = curses::pairsNeeded(palette_);
    for (int pair = 1; pair <= pairs; ++pair) {
      short fg = 0;
      short bg = 0;
      curses::pairColors(palette_, pair, fg, bg);
      init_pair(static_cast<short>(pair), fg, bg);
    }
  }
  for (int byte = 0; byte < 256; ++byte) {
    char32_t glyph = curses::glyphOf(static_cast<std::uint8_t>(byte), palette_.unicode);
    if (palette_.unicode && wcwidth(static_cast<wchar_t>(glyph)) != 1) glyph = U'?';
    glyphs_[byte] = glyph;
  }
  redrawAll_ = true;
}

void CursesTerminal::setMono(bool on) {
  mono_ = on;
  if (started_) choosePalette();
}

void CursesTerminal::present(const Screen& screen, const CursorState& cursor) {
  if (!started_) return;
  takeBackAfterStop();
  if (!tooSmall_) {
    drawCells(screen, redrawAll_);
    redrawAll_ = false;
    placeCursor(cursor);
    refresh();
  }
  shown_ = screen;
  cursor_ = cursor;
}

void CursesTerminal::drawCells(const Screen& screen, bool all) {
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) {
      const Cell& cell = screen.at(row, col);
      if (!all && cell == shown_.at(row, col)) continue;
      const curses::Look look = curses::lookOf(cell.attr, palette_);
      const wchar_t text[2] = {static_cast<wchar_t>(glyphs_[cell.ch]), L'\0'};
      cchar_t shown;
      setcchar(&shown, text, look.attrs, look.pair, nullptr);
      mvadd_wch(row, col, &shown);
    }
  }
}

void CursesTerminal::placeCursor(const CursorState& cursor) {
  if (cursor.visible && Screen::inside(cursor.row, cursor.col)) {
    move(cursor.row, cursor.col);
    curs_set(1);
  } else {
    curs_set(0);
  }
}

// Shows the notice while the terminal is too small, and everything again once it is not.
void CursesTerminal::onResize() {
  tooSmall_ = LINES < kScreenRows || COLS < kScreenCols;
  repaint();
}

// Clears the terminal and draws the last presented screen anew (or the notice while the
// terminal is too small): after a resize, a stop, or another program writing over it.
void CursesTerminal::repaint() {
  erase();
  clearok(stdscr, TRUE);
  if (tooSmall_) {
    attrset(A_NORMAL);
    mvaddnstr(0, 0, "Please enlarge the terminal to at least 80x25", COLS);
    curs_set(0);
  } else {
    drawCells(shown_, true);
    placeCursor(cursor_);
  }
  refresh();
}

// Continued after a stop (Ctrl-Z, fg): the terminal was given back in the user's modes while
// curses still believes it holds it as it left it. Puts the program's tty mode, the
// alternate screen, keypad mode, mouse reporting and the cursor back, then draws everything.
void CursesTerminal::takeBackAfterStop() {
  if (!started_ || !curses::takeResumed()) return;
  reset_prog_mode();
  // putp writes through stdio, past curses' own buffer: flushed at once, so it comes first.
  for (const char* name : {"smcup", "smkx"}) {
    const std::string text = capability(name);
    if (!text.empty()) putp(text.c_str());
  }
  std::fflush(stdout);
  if (mouseOn_) {
    mousemask(0, nullptr);
    applyMouse();
  }
  // The terminal shows the cursor now: curses must know before it is hidden again.
  curs_set(1);
  repaint();
}

void CursesTerminal::bell() {
  if (started_) beep();
}

void CursesTerminal::setMouse(bool on) {
  mouseOn_ = on;
  if (started_) applyMouse();
}

void CursesTerminal::applyMouse() {
  // Clicks are told apart from double clicks here, so curses need not hold presses back.
  mouseinterval(0);
  const mmask_t wanted = BUTTON1_PRESSED | BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED |
                         BUTTON4_PRESSED | BUTTON5_PRESSED;
  mousemask(mouseOn_ ? wanted : 0, nullptr);
}

long long CursesTerminal::nowMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void CursesTerminal::pause(int millis) {
  if (millis > 0) std::this_thread::sleep_for(std::chrono::milliseconds(millis));
}

}  // namespace kit
