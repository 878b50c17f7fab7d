// The kit's private state: the base screen layer, the stack of windows (each keeping its
// own cells), the screen cursor, the hot keys in force, the form being built and the
// pacing of screen updates. Only the kit's own sources include this header.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/key_clock.h"
#include "kit/kit.h"

namespace kit {

// One window: its outer rectangle on the screen and the cells of that whole rectangle
// (border included), so that raising or closing any window only needs a recomposition.
struct Window {
  int handle = 0;
  int top = 0, left = 0, bottom = 0, right = 0;  // outer corners
  Border border = Border::Single;
  Attr borderAttr{0x07};
  Attr fillAttr{0x07};
  Attr textAttr{0x07};
  int curRow = 0, curCol = 0;  // interior cursor; curCol may equal the width (wrap pending)
  bool shadow = false;
  Attr shadowAttr{0x08};
  int titleStart = 0, titleLength = 0;  // the span of the top border the title covers
  CursorState cursorBefore;             // screen cursor when the window was opened
  std::vector<Cell> cells;

  int height() const { return bottom - top + 1; }
  int width() const { return right - left + 1; }
  int inset() const { return border == Border::None ? 0 : 1; }
  int innerHeight() const { return height() - 2 * inset(); }
  int innerWidth() const { return width() - 2 * inset(); }
  Cell& cell(int row, int col) { return cells[row * width() + col]; }  // outer coordinates
  Cell& inner(int row, int col) { return cell(row + inset(), col + inset()); }
};

// One field of a form: the mask as slots, the value of the stored slots and where it shows.
struct FormSlot {
  char literal = 0;     // shown and not stored when not 0
  std::string allowed;  // the characters a stored slot takes; empty means any printable
};

struct FormFieldState {
  int handle = 0;  // window the field lies in
  int row = 0, col = 0;
  int flags = 0;
  char* buffer = nullptr;
  int tag = 0;
  std::vector<FormSlot> slots;
  std::string value;  // one character per stored slot
};

struct KitState {
  explicit KitState(Terminal& t) : terminal(t) {}
  Terminal& terminal;
  Screen base;      // what lies beneath every window
  Screen composed;  // base plus windows and shadows, rebuilt when dirty
  bool dirty = true;
  std::vector<Window> windows;  // stack order, the last is on top and active
  int nextHandle = 1;
  CursorState cursor;
  HotKeyTable hotKeys;
  bool started = false;
  bool mono = false;
  bool mouseAllowed = true;
  bool mouseOn = false;
  long long lastPresent = 0;  // when the screen was last shown, or a key last read
  bool held = false;          // holdScreen: no timed present until the next present
  long long lastIdle = 0;     // when a key wait last ran its idle work
  KeyClock keyClock;
  int writesSinceCheck = 0;
  Attr formAttr{0x70};
  Attr formEditAttr{0x70};
  std::vector<FormFieldState> fields;
  int formGeneration = 0;  // counts formBegin calls, so a read notices a form built inside it

  Window* active() { return windows.empty() ? nullptr : &windows.back(); }
  // The window with this handle in the stack, or windows.end().
  std::vector<Window>::iterator windowAt(int handle);
  Window* find(int handle);
  // The screen as shown: the base with every window and shadow laid over it in stack order.
  const Screen& screen();
  // The screen cursor follows the active window's cursor after window output.
  void syncCursor();
  // Closes one window wherever it stands in the stack; false when there is no such window.
  bool close(int handle);
  // Shows the screen now, or soon (at most every 30 ms) while the program works: presentSoon
  // looks at the clock every few writes, presentIfDue at every call.
  void present();
  void presentSoon();
  // The terminal's next event, with ALT-1 to ALT-0 read as F1 to F10.
  std::optional<InputEvent> readEvent(bool wait);
  // The same, waiting at most millis.
  std::optional<InputEvent> readEventWithin(int millis);
  void presentIfDue();
  // The key to deliver for a key read: the key itself, a hot key's return key after its
  // handler ran, or nothing when the hot key swallows it.
  std::optional<Key> throughHotKeys(Key key);
  // The next key or wanted mouse event, with the hot keys in force acting on keys.
  InputEvent nextEvent(bool wantMouse);
  // As nextEvent, running onIdle whenever idleMillis pass without input (from the last time
  // it ran); nothing when onIdle returns true, which ends the wait.
  std::optional<InputEvent> nextEvent(bool wantMouse, int idleMillis,
                                      const std::function<bool()>& onIdle);
  // The first rule of the window stack and the composed screen that does not hold, "" when
  // all hold.
  std::string inconsistency() const;
  // Throws KitInconsistent when the terminal asks for the check and a rule does not hold.
  void selfCheck() const;
};

// The base with every window and shadow laid over it in stack order.
void compose(Screen& out, const Screen& base, const std::vector<Window>& windows);

// Drawing helpers shared by the kit's sources; rows and columns are the window's outer ones.
void drawBorder(Window& w);
void putText(Window& w, int row, int col, Attr attr, std::string_view text);
void fillInterior(Window& w, Attr attr);

}  // namespace kit
