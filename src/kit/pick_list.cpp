// The pick list: a window of entries with a highlight bar that the keys, initial letters
// and the mouse move; Enter chooses the entry under the bar.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "kit/kit.h"
#include "kit/kit_state.h"

namespace kit {

namespace {

struct PickState {
  int handle = 0;
  const char* const* items = nullptr;
  int count = 0;
  int rows = 0;  // interior rows
  int bar = 0;   // entry under the bar
  int top = 0;   // entry on the first row
  Attr fill{0x07};
  Attr barAttr{0x70};
};

int countItems(const char* const* items) {
  int n = 0;
  while (items != nullptr && items[n] != nullptr) ++n;
  return n;
}

// Puts the bar on entry i (clamped) and scrolls just enough to show it.
void moveBar(PickState& p, int i) {
  if (p.count == 0) return;
  p.bar = std::clamp(i, 0, p.count - 1);
  if (p.bar < p.top) p.top = p.bar;
  if (p.bar >= p.top + p.rows) p.top = p.bar - p.rows + 1;
}

void drawRows(KitState& s, const PickState& p) {
  Window* w = s.find(p.handle);
  if (w == nullptr) return;
  for (int row = 0; row < p.rows; ++row) {
    int i = p.top + row;
    Attr attr = i == p.bar && i < p.count ? p.barAttr : p.fill;
    for (int col = 0; col < w->innerWidth(); ++col) w->inner(row, col) = Cell{' ', attr};
    if (i < p.count) putText(*w, row + w->inset(), w->inset(), attr, p.items[i]);
  }
  s.dirty = true;
}

std::uint8_t firstLetter(const char* item) {
  while (*item == ' ') ++item;
  return static_cast<std::uint8_t>(std::toupper(static_cast<unsigned char>(*item)));
}

// The next entry after the bar, going round, whose first non-blank character is c.
void jumpToLetter(PickState& p, std::uint8_t c) {
  c = static_cast<std::uint8_t>(std::toupper(c));
  for (int step = 1; step <= p.count; ++step) {
    int i = (p.bar + step) % p.count;
    if (firstLetter(p.items[i]) == c) {
      moveBar(p, i);
      return;
    }
  }
}

// The entry under a mouse action, or -1 when it lies outside the list's rows.
int entryAt(KitState& s, const PickState& p, const InputEvent& e) {
  Window* w = s.find(p.handle);
  if (w == nullptr) return -1;
  int row = e.row - w->top - w->inset();
  int col = e.col - w->left - w->inset();
  if (row < 0 || row >= p.rows || col < 0 || col >= w->innerWidth()) return -1;
  int i = p.top + row;
  return i < p.count ? i : -1;
}

// Acts on a mouse event; true when it chose the entry (a double click).
bool onMouse(KitState& s, PickState& p, const InputEvent& e) {
  int i = entryAt(s, p, e);
  if (i < 0) return false;
  switch (e.mouse) {
    case MouseAction::Click:
      moveBar(p, i);
      return false;
    case MouseAction::DoubleClick:
      moveBar(p, i);
      return true;
    case MouseAction::WheelUp:
      moveBar(p, p.bar - 1);
      return false;
    case MouseAction::WheelDown:
      moveBar(p, p.bar + 1);
      return false;
    default:
      return false;
  }
}

// Acts on a key that moves the bar; false when the key is not one of them.
bool onMoveKey(PickState& p, Key key) {
  if (key == keys::Up)
    moveBar(p, p.bar - 1);
  else if (key == keys::Down)
    moveBar(p, p.bar + 1);
  else if (key == keys::Home)
    moveBar(p, 0);
  else if (key == keys::End)
    moveBar(p, p.count - 1);
  else if (key == keys::PgUp) {
    p.top = std::max(0, p.top - p.rows);
    moveBar(p, p.bar - p.rows);
  } else if (key == keys::PgDn) {
    p.top = std::max(0, std::min(p.top + p.rows, p.count - p.rows));
    moveBar(p, p.bar + p.rows);
  } else if (keyChar(key) > ' ' && keyChar(key) != 0x7F && p.count > 0) {
    jumpToLetter(p, keyChar(key));
  } else {
    return false;
  }
  return true;
}

}  // namespace

// The list runs until Enter, a double click or Esc; a hot key that returns Enter, idle work
// or the list's own key test can end it too.
std::optional<std::size_t> Kit::pickList(const PickList& list) {
  PickState p;
  p.items = list.items;
  p.count = countItems(list.items);
  int inset = list.border == Border::None ? 0 : 1;
  int innerWidth = list.right - list.left + 1 - 2 * inset;
  for (int i = 0; i < p.count; ++i)
    if (static_cast<int>(std::strlen(list.items[i])) > innerWidth) return std::nullopt;
  std::optional<int> handle = openWindow(list.top, list.left, list.bottom, list.right, list.border,
                                         list.borderAttr, list.fillAttr);
  if (!handle) return std::nullopt;
  p.handle = *handle;
  p.rows = state_->find(p.handle)->innerHeight();
  p.fill = list.fillAttr;
  p.barAttr = list.barAttr;
  bool firstShown = list.first < static_cast<std::size_t>(p.count);
  if (list.topEntry != nullptr && *list.topEntry < static_cast<std::size_t>(p.count)) {
    p.top = static_cast<int>(*list.topEntry);
  }
  moveBar(p, firstShown ? static_cast<int>(list.first) : 0);
  drawRows(*state_, p);
  if (list.onOpen) list.onOpen();
  std::optional<std::size_t> result;
  for (bool done = false; !done;) {
    // Idle work that ends the wait ends the list as Enter does.
    InputEvent e =
        state_->nextEvent(true, list.idleMillis, list.onIdle).value_or(InputEvent{keys::Enter});
    if (e.mouse != MouseAction::None) {
      done = onMouse(*state_, p, e);
    } else {
      done =
          e.key == keys::Enter || e.key == keys::Esc || (list.endsOnKey && list.endsOnKey(e.key));
      if (!done) onMoveKey(p, e.key);
    }
    if (done && e.key != keys::Esc) result = static_cast<std::size_t>(p.bar);
    drawRows(*state_, p);
  }
  state_->close(p.handle);
  if (list.topEntry != nullptr) *list.topEntry = static_cast<std::size_t>(p.top);
  return result;
}

}  // namespace kit
