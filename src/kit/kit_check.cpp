// The kit's self-check: the rules its window stack and composed screen keep, looked at
// before every wait for a key when the terminal asks for it (the headless terminal of the
// tests and the fuzzers), so that a broken rule shows at the key that broke it.
#include <set>

#include "kit/kit.h"
#include "kit/kit_state.h"

namespace kit {

namespace {

// The first rule one window breaks, "" when it keeps them all.
std::string windowFault(const Window& w, int nextHandle) {
  if (w.handle <= 0 || w.handle >= nextHandle) return "a window handle never given out";
  if (!Screen::inside(w.top, w.left) || !Screen::inside(w.bottom, w.right) || w.top > w.bottom ||
      w.left > w.right)
    return "a window off the screen";
  if (w.innerHeight() < 1 || w.innerWidth() < 1) return "a window without an interior";
  if (w.cells.size() != static_cast<std::size_t>(w.height() * w.width()))
    return "a window whose cells do not fill its rectangle";
  if (w.curRow < 0 || w.curRow >= w.innerHeight() || w.curCol < 0 || w.curCol > w.innerWidth())
    return "a window cursor outside its interior";
  if (w.titleLength < 0 ||
      (w.titleLength > 0 && (w.titleStart < 1 || w.titleStart + w.titleLength > w.width() - 1)))
    return "a title outside its top border";
  return "";
}

}  // namespace

std::string KitState::inconsistency() const {
  std::set<int> handles;
  for (const Window& w : windows) {
    if (std::string fault = windowFault(w, nextHandle); !fault.empty()) return fault;
    if (!handles.insert(w.handle).second) return "two windows with one handle";
  }
  if (!Screen::inside(cursor.row, cursor.col)) return "the screen cursor off the screen";
  if (!dirty) {
    Screen fresh;
    compose(fresh, base, windows);
    if (!(fresh == composed)) return "a window change that left the shown screen stale";
  }
  return "";
}

void KitState::selfCheck() const {
  if (!terminal.wantsSelfCheck()) return;
  if (std::string fault = inconsistency(); !fault.empty()) throw KitInconsistent{fault};
}

}  // namespace kit
