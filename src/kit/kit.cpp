// The kit's life cycle and whole-screen operations: taking the terminal over and giving it
// back, video and mouse options, saving and clearing the screen, the screen cursor, and
// presenting the composed screen to the terminal.
#include "kit/kit.h"

#include <algorithm>

#include "kit/kit_state.h"

namespace kit {

Kit::Kit(Terminal& terminal) : terminal_(terminal), state_(std::make_unique<KitState>(terminal)) {}

Kit::~Kit() { kitEnd(); }

void Kit::videoOption(int option) {
  // Snow elimination and BIOS writes mean nothing on a terminal; mono is passed on.
  if (option == 3) state_->mono = true;
}

bool Kit::mono() const { return state_->mono; }

bool Kit::kitInit() {
  std::string whyNot;
  terminal_.setMono(state_->mono);
  if (!terminal_.start(whyNot)) {
    message_ = whyNot;
    return false;
  }
  state_->started = true;
  if (state_->mouseOn) terminal_.setMouse(true);
  state_->present();
  return true;
}

void Kit::kitEnd() {
  if (!state_->started) return;
  state_->started = false;
  terminal_.stop();
}

void Kit::mouseMode(int mode) {
  state_->mouseOn = mode != 0 && state_->mouseAllowed;
  if (state_->started) terminal_.setMouse(state_->mouseOn);
}

void Kit::setMouseAllowed(bool allowed) {
  state_->mouseAllowed = allowed;
  if (!allowed && state_->mouseOn) mouseMode(0);
}

SavedScreen Kit::saveScreen() const { return {state_->screen(), state_->cursor}; }

void Kit::restoreScreen(const SavedScreen& saved) {
  state_->base = saved.screen;
  state_->cursor = saved.cursor;
  state_->dirty = true;
}

void Kit::clearScreen(Attr attr) {
  for (int row = 0; row < kScreenRows; ++row)
    for (int col = 0; col < kScreenCols; ++col) state_->base.at(row, col) = Cell{' ', attr};
  state_->dirty = true;
}

void Kit::clearScreenAsCursor() {
  const CursorState& c = state_->cursor;
  clearScreen(state_->screen().at(c.row, c.col).attr);
}

CursorState Kit::getCursor() const { return state_->cursor; }

void Kit::setCursor(int row, int col) {
  if (!Screen::inside(row, col)) return;
  state_->cursor.row = row;
  state_->cursor.col = col;
}

void Kit::showCursor(bool show) { state_->cursor.visible = show; }

const Screen& Kit::screen() const { return state_->screen(); }

void Kit::present() { state_->present(); }

void Kit::presentIfDue() { state_->presentIfDue(); }

void Kit::holdScreen() { state_->held = true; }

KeyTimes Kit::keyTimes() const { return state_->keyClock.times(); }

void KitState::present() {
  held = false;
  lastPresent = terminal.nowMillis();
  writesSinceCheck = 0;
  if (started) terminal.present(screen(), cursor);
  keyClock.shown(terminal.nowMillis());
}

namespace {
constexpr long long kPresentIntervalMillis = 30;
}  // namespace

// The clock is read only every few writes so that thousands of lines of output are not
// slowed by the screen.
void KitState::presentSoon() {
  constexpr int kWritesPerCheck = 16;
  if (++writesSinceCheck < kWritesPerCheck) return;
  writesSinceCheck = 0;
  presentIfDue();
}

void KitState::presentIfDue() {
  if (held) return;
  if (terminal.nowMillis() - lastPresent >= kPresentIntervalMillis) present();
}

std::vector<Window>::iterator KitState::windowAt(int handle) {
  return std::find_if(windows.begin(), windows.end(),
                      [handle](const Window& w) { return w.handle == handle; });
}

Window* KitState::find(int handle) {
  auto it = windowAt(handle);
  return it == windows.end() ? nullptr : &*it;
}

void KitState::syncCursor() {
  Window* w = active();
  if (w == nullptr) return;
  int col = std::min(w->curCol, w->innerWidth() - 1);
  cursor.row = w->top + w->inset() + w->curRow;
  cursor.col = w->left + w->inset() + col;
}

}  // namespace kit
