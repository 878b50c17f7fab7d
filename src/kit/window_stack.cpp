// The stack of windows: opening, closing, raising, moving and decorating windows (borders,
// titles, border texts, shadows), and composing the screen from the base layer and the
// windows' own cells.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "kit/kit.h"
#include "kit/kit_state.h"

namespace kit {

namespace {

// Corner and line bytes of each border type in the order of Border: top-left, horizontal,
// top-right, vertical, bottom-left, bottom-right.
constexpr std::array<std::array<std::uint8_t, 6>, 5> kBorders = {{
    {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9},  // single
    {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC},  // double
    {0xD6, 0xC4, 0xB7, 0xBA, 0xD3, 0xBD},  // single top and bottom, double sides
    {0xD5, 0xCD, 0xB8, 0xB3, 0xD4, 0xBE},  // double top and bottom, single sides
    {0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB},  // heavy block
}};

// Only the two corners are tested; callers make sure bottom and right do not lie above or left of
// top and left.
bool fitsOnScreen(int top, int left, int bottom, int right) {
  return Screen::inside(top, left) && Screen::inside(bottom, right);
}

// The shadow may reach past the screen edge; cells outside are skipped, and only the attribute
// changes, so the text under the shadow stays readable.
void recolour(Screen& screen, int row, int col, Attr attr) {
  if (Screen::inside(row, col)) screen.at(row, col).attr = attr;
}

// A PC shadow: two columns right of the window and one row below it, one cell lower and
// two cells further right than the window itself.
void layShadow(Screen& screen, const Window& w) {
  // E.g. a window of rows 5-10 and columns 20-40 darkens columns 41-42 on rows 6-11, and row 11
  // from column 22 to 40.
  for (int row = w.top + 1; row <= w.bottom + 1; ++row)
    for (int col = w.right + 1; col <= w.right + 2; ++col) recolour(screen, row, col, w.shadowAttr);
  for (int col = w.left + 2; col <= w.right; ++col)
    recolour(screen, w.bottom + 1, col, w.shadowAttr);
}

// The border byte the top border shows at outer column col.
std::uint8_t topBorderByte(const Window& w, int col) {
  const auto& b = kBorders[static_cast<std::size_t>(w.border)];
  // Column 0 takes the top-left corner and the last column the top-right; windowTitle uses this to
  // redraw border under an old title.
  if (col == 0) return b[0];
  if (col == w.width() - 1) return b[2];
  return b[1];
}

}  // namespace

void drawBorder(Window& w) {
  if (w.border == Border::None) return;
  const auto& b = kBorders[static_cast<std::size_t>(w.border)];
  int h = w.height(), wd = w.width();
  for (int col = 0; col < wd; ++col) {
    w.cell(0, col) = Cell{topBorderByte(w, col), w.borderAttr};
    w.cell(h - 1, col) = Cell{b[1], w.borderAttr};
  }
  for (int row = 1; row < h - 1; ++row) {
    w.cell(row, 0) = Cell{b[3], w.borderAttr};
    w.cell(row, wd - 1) = Cell{b[3], w.borderAttr};
  }
  // Only the corner characters are replaced; the loop above already gave them the border
  // attribute.
  w.cell(h - 1, 0).ch = b[4];
  w.cell(h - 1, wd - 1).ch = b[5];
}

// Row and column are outer coordinates, border included; text past the window's right edge is cut
// off.
void putText(Window& w, int row, int col, Attr attr, std::string_view text) {
  for (char c : text) {
    if (col >= w.width()) break;
    w.cell(row, col++) = Cell{static_cast<std::uint8_t>(c), attr};
  }
}

void fillInterior(Window& w, Attr attr) {
  for (int row = 0; row < w.innerHeight(); ++row)
    for (int col = 0; col < w.innerWidth(); ++col) w.inner(row, col) = Cell{' ', attr};
}

// Windows are painted in vector order, so the last lies on top; each shadow is laid right after
// its window, so windows above cover it.
void compose(Screen& out, const Screen& base, const std::vector<Window>& windows) {
  out = base;
  for (const Window& w : windows) {
    for (int row = 0; row < w.height(); ++row)
      for (int col = 0; col < w.width(); ++col)
        out.at(w.top + row, w.left + col) = w.cells[row * w.width() + col];
    if (w.shadow) layShadow(out, w);
  }
}

// Every change sets dirty; the composed screen is rebuilt only on the next call.
const Screen& KitState::screen() {
  if (!dirty) return composed;
  compose(composed, base, windows);
  dirty = false;
  return composed;
}

bool KitState::close(int handle) {
  auto it = windowAt(handle);
  if (it == windows.end()) return false;
  // The last window in the vector is the active one; only its closing moves the cursor, back to
  // where it stood before it opened when none is left, else to the new active window.
  bool wasActive = std::next(it) == windows.end();
  CursorState before = it->cursorBefore;
  windows.erase(it);
  dirty = true;
  if (!wasActive) return true;
  if (windows.empty()) {
    cursor.row = before.row;
    cursor.col = before.col;
  } else {
    syncCursor();
  }
  return true;
}

std::optional<int> Kit::openWindow(int top, int left, int bottom, int right, Border border,
                                   Attr borderAttr, Attr fillAttr) {
  // Relies on None being the last enumerator; values outside the range are refused.
  bool known = border >= Border::Single && border <= Border::None;
  if (!known || !fitsOnScreen(top, left, bottom, right)) return std::nullopt;
  // A bordered window needs at least three rows and columns for one inside cell: top 5 and bottom
  // 6 differ by 1 and are refused.
  int minSize = border == Border::None ? 0 : 2;
  if (bottom - top < minSize || right - left < minSize) return std::nullopt;
  Window w;
  w.handle = state_->nextHandle++;
  w.top = top;
  w.left = left;
  w.bottom = bottom;
  w.right = right;
  w.border = border;
  w.borderAttr = borderAttr;
  w.fillAttr = fillAttr;
  w.textAttr = fillAttr;
  // Kept so close() can put the cursor back.
  w.cursorBefore = state_->cursor;
  w.cells.assign(static_cast<std::size_t>(w.height() * w.width()), Cell{' ', fillAttr});
  drawBorder(w);
  state_->windows.push_back(std::move(w));
  state_->dirty = true;
  state_->syncCursor();
  state_->presentSoon();
  // w was moved from, so the handle is read from the stored copy.
  return state_->windows.back().handle;
}

bool Kit::closeWindow() {
  Window* w = state_->active();
  if (w == nullptr) return false;
  state_->close(w->handle);
  state_->presentSoon();
  return true;
}

// Closing from the top down makes each close the active one, so the cursor ends where it was
// before the lowest window opened.
void Kit::closeAllWindows() {
  while (!state_->windows.empty()) state_->close(state_->windows.back().handle);
}

bool Kit::activateWindow(int handle) {
  auto& ws = state_->windows;
  auto it = state_->windowAt(handle);
  if (it == ws.end()) return false;
  // rotate moves the chosen window to the end and keeps the others' order, making it active and
  // topmost.
  std::rotate(it, std::next(it), ws.end());
  state_->dirty = true;
  state_->syncCursor();
  return true;
}

std::optional<int> Kit::activeWindow() const {
  const Window* w = state_->active();
  if (w == nullptr) return std::nullopt;
  return w->handle;
}

Attr Kit::windowFillAttr() const {
  const Window* w = state_->active();
  return w == nullptr ? Attr{0x07} : w->fillAttr;
}

void Kit::setTextAttr(Attr attr) {
  if (Window* w = state_->active()) w->textAttr = attr;
}

bool Kit::windowShadow(bool on, Attr attr) {
  Window* w = state_->active();
  if (w == nullptr) return false;
  w->shadow = on;
  w->shadowAttr = attr;
  state_->dirty = true;
  return true;
}

bool Kit::windowTitle(int position, Attr attr, std::string_view text) {
  Window* w = state_->active();
  if (w == nullptr || w->border == Border::None) return false;
  int room = w->width() - 2;
  int len = static_cast<int>(text.size());
  // room is the top border without its two corners.
  if (len > room || position < kTitleLeft || position > kTitleRight) return false;
  // The old title gives its place back to the border line.
  for (int col = w->titleStart; col < w->titleStart + w->titleLength; ++col)
    w->cell(0, col) = Cell{topBorderByte(*w, col), w->borderAttr};
  // E.g. width 20 gives room 18; a title of 6 starts at 1 on the left, 13 on the right and 1 + 6 =
  // 7 centred.
  int start = position == kTitleLeft    ? 1
              : position == kTitleRight ? 1 + room - len
                                        : 1 + (room - len) / 2;
  putText(*w, 0, start, attr, text);
  w->titleStart = start;
  w->titleLength = len;
  state_->dirty = true;
  return true;
}

bool Kit::borderText(int where, int offset, Attr attr, std::string_view text) {
  Window* w = state_->active();
  if (w == nullptr || w->border == Border::None) return false;
  if (where != kBorderTop && where != kBorderBottom) return false;
  // The offset counts from the outer left edge, corners included; unlike a title, the text is not
  // remembered or removed later.
  if (offset < 0 || offset + static_cast<int>(text.size()) > w->width()) return false;
  putText(*w, where == kBorderTop ? 0 : w->height() - 1, offset, attr, text);
  state_->dirty = true;
  return true;
}

bool Kit::moveWindow(int row, int col) {
  Window* w = state_->active();
  if (w == nullptr) return false;
  if (!fitsOnScreen(row, col, row + w->height() - 1, col + w->width() - 1)) return false;
  // Bottom and right shift by the same distance as top and left, so the size is kept.
  w->bottom += row - w->top;
  w->right += col - w->left;
  w->top = row;
  w->left = col;
  state_->dirty = true;
  state_->syncCursor();
  return true;
}

bool Kit::slideWindow(int row, int col) {
  Window* w = state_->active();
  if (w == nullptr) return false;
  if (!fitsOnScreen(row, col, row + w->height() - 1, col + w->width() - 1)) return false;
  // A whole slide takes about 0.08 s however far it goes: seen, but never in the way.
  constexpr int kSlideMillis = 80;
  // Steps are the larger distance, e.g. from (2,10) to (5,30) 20 steps of 4 ms; when the window
  // already stands there the loop never runs, so steps of 0 never divide.
  int steps = std::max(std::abs(row - w->top), std::abs(col - w->left));
  while (w->top != row || w->left != col) {
    int r = w->top + (row > w->top) - (row < w->top);
    int c = w->left + (col > w->left) - (col < w->left);
    if (!moveWindow(r, c)) return false;  // each step lies inside the checked rectangle
    // Each step is shown at once so the movement is seen.
    state_->present();
    terminal_.pause(kSlideMillis / steps);
  }
  return true;
}

bool Kit::centreWindow(int how) {
  Window* w = state_->active();
  if (w == nullptr || how < 1 || how > 3) return false;
  // Bit 2 of how centres vertically, bit 1 horizontally, 3 both; e.g. height 10 gives row (25 -
  // 10) / 2 = 7.
  int row = (how & 2) ? (kScreenRows - w->height()) / 2 : w->top;
  int col = (how & 1) ? (kScreenCols - w->width()) / 2 : w->left;
  return moveWindow(row, col);
}

}  // namespace kit
