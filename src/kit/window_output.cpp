// Output into the active window: text with wrapping, scrolling, newlines and the in-line
// attribute escape ESC 'A' <byte>; formatted output; centred text; clearing; and the error
// pop-up.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string_view>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_state.h"

namespace kit {

namespace {

constexpr char kEscape = '\x1b';

void scrollUp(Window& w) {
  for (int row = 1; row < w.innerHeight(); ++row)
    for (int col = 0; col < w.innerWidth(); ++col) w.inner(row - 1, col) = w.inner(row, col);
  for (int col = 0; col < w.innerWidth(); ++col)
    w.inner(w.innerHeight() - 1, col) = Cell{' ', w.fillAttr};
}

void newLine(Window& w) {
  w.curCol = 0;
  if (w.curRow + 1 < w.innerHeight()) {
    ++w.curRow;
  } else {
    scrollUp(w);
  }
}

// The cursor may stand just right of the last column; the line wraps only when a further
// character comes, so a line that fills the window exactly and ends in '\n' leaves no
// empty line behind.
void putChar(Window& w, std::uint8_t ch) {
  if (w.curCol >= w.innerWidth()) newLine(w);
  w.inner(w.curRow, w.curCol) = Cell{ch, w.textAttr};
  ++w.curCol;
}

}  // namespace

bool Kit::clearWindow(Attr attr) {
  Window* w = state_->active();
  if (w == nullptr) return false;
  fillInterior(*w, attr);
  w->curRow = 0;
  w->curCol = 0;
  state_->dirty = true;
  state_->syncCursor();
  state_->presentSoon();
  return true;
}

bool Kit::windowGoto(int row, int col) {
  Window* w = state_->active();
  if (w == nullptr || row < 0 || col < 0 || row >= w->innerHeight() || col >= w->innerWidth())
    return false;
  w->curRow = row;
  w->curCol = col;
  state_->syncCursor();
  return true;
}

bool Kit::windowPuts(std::string_view text) {
  Window* w = state_->active();
  if (w == nullptr) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\n') {
      newLine(*w);
    } else if (c == '\r') {
      w->curCol = 0;
    } else if (c == kEscape && i + 2 < text.size() && text[i + 1] == 'A') {
      // ESC 'A' b: the low seven bits of b become the text attribute's; blink stays.
      auto b = static_cast<std::uint8_t>(text[i + 2]);
      w->textAttr = Attr{static_cast<std::uint8_t>((value(w->textAttr) & 0x80) | (b & 0x7F))};
      i += 2;
    } else {
      putChar(*w, static_cast<std::uint8_t>(c));
    }
  }
  state_->dirty = true;
  state_->syncCursor();
  state_->presentSoon();
  return true;
}

bool Kit::windowPutsLiteral(std::string_view text) {
  Window* w = state_->active();
  if (w == nullptr) return false;
  for (char c : text) putChar(*w, static_cast<std::uint8_t>(c));
  state_->dirty = true;
  state_->syncCursor();
  state_->presentSoon();
  return true;
}

bool Kit::windowPrintf(const char* format, ...) {
  constexpr std::size_t kMaxOutput = 255;
  char buffer[kMaxOutput + 1];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n < 0) return false;
  // The length comes from vsnprintf, not strlen: an escape's attribute byte may be 0.
  return windowPuts(std::string_view(buffer, std::min<std::size_t>(n, kMaxOutput)));
}

bool Kit::printCentred(int row, Attr attr, std::string_view text) {
  Window* w = state_->active();
  if (w == nullptr || row < 0 || row >= w->innerHeight()) return false;
  int len = static_cast<int>(text.size());
  if (len > w->innerWidth()) return false;
  putText(*w, row + w->inset(), w->inset() + (w->innerWidth() - len) / 2, attr, text);
  state_->dirty = true;
  state_->presentSoon();
  return true;
}

bool Kit::putsCentred(std::string_view text) {
  Window* w = state_->active();
  if (w == nullptr) return false;
  return printCentred(w->curRow, w->textAttr, text);
}

namespace {

// text cut into lines of at most width characters, each broken after its last blank that
// fits (the blank dropped), or at width when a word is wider.
std::vector<std::string_view> wrapLines(std::string_view text, std::size_t width) {
  std::vector<std::string_view> lines;
  while (text.size() > width) {
    std::size_t blank = text.rfind(' ', width);
    std::size_t cut = blank == std::string_view::npos || blank == 0 ? width : blank;
    lines.push_back(text.substr(0, cut));
    text.remove_prefix(cut);
    if (!text.empty() && text.front() == ' ' && cut == blank) text.remove_prefix(1);
  }
  lines.push_back(text);
  return lines;
}

}  // namespace

void Kit::errorPopup(std::string_view text) {
  constexpr std::string_view kTitle = "[ Error ]";
  constexpr std::size_t kMaxText = kScreenCols - 4;
  // Two border rows and the lines; a message longer than the screen shows its start.
  std::vector<std::string_view> lines = wrapLines(text, kMaxText);
  lines.resize(std::min<std::size_t>(lines.size(), kScreenRows - 2));
  std::size_t longest = kTitle.size();
  for (std::string_view line : lines) longest = std::max(longest, line.size());
  int width = static_cast<int>(longest) + 4;
  int height = static_cast<int>(lines.size()) + 2;
  CursorState c = state_->cursor;
  int top = c.row + height < kScreenRows ? c.row + 1 : std::max(0, c.row - height);
  int left = std::min(c.col, kScreenCols - width);
  if (!openWindow(top, left, top + height - 1, left + width - 1, Border::Double, Attr{0x4F},
                  Attr{0x4E}))
    return;
  // The width holds the title, so the title always fits.
  if (windowTitle(kTitleCentre, Attr{0x4F}, kTitle)) {
    // The message is shown as it is: no escapes.
    for (std::size_t i = 0; i < lines.size(); ++i)
      putText(*state_->active(), 1 + static_cast<int>(i), 2, Attr{0x4E}, lines[i]);
    state_->dirty = true;
    terminal_.bell();
    waitKey();
  }
  state_->close(state_->active()->handle);
  state_->presentSoon();
}

}  // namespace kit
