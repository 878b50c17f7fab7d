// The text-window kit: windows over an 80 by 25 PC text screen, formatted output with an
// in-line colour escape, hot keys, a highlight-bar pick list and data-entry forms.
// Rows and columns count from 0; inside a window they count from the interior's top-left
// corner. Results are 0, or -1 on failure, unless a function says otherwise.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/screen.h"
#include "kit/terminal.h"
#include "kit/types.h"

namespace kit {

// Thrown by the headless terminal's key read when its script has run out, so that a program
// under test ends instead of waiting for ever.
struct ScriptEnded {};

// Thrown by a wait for a key when the terminal asked for the kit's self-check and the window
// stack or the composed screen is out of order; what names the rule that broke.
struct KitInconsistent {
  std::string what;
};

// One hot key: the kit runs the handler when it reads the key and then delivers
// returnKey in its place, or swallows the key when returnKey is keys::None.
struct HotKey {
  Key key;
  std::function<void()> handler;
  Key returnKey;
};
using HotKeyTable = std::vector<HotKey>;

// What saveScreen keeps: the whole screen and the cursor.
struct SavedScreen {
  Screen screen;
  CursorState cursor;
};

// Border types of openWindow: 0 single, 1 double, 2 single top/bottom and double sides,
// 3 double top/bottom and single sides, 4 heavy block, 5 none.
inline constexpr int kBorderNone = 5;

// Positions of windowTitle.
inline constexpr int kTitleLeft = 1;
inline constexpr int kTitleCentre = 2;
inline constexpr int kTitleRight = 3;

// Where borderText writes.
inline constexpr int kBorderTop = 0;
inline constexpr int kBorderBottom = 1;

// formField flag: typed letters become upper case.
inline constexpr int kFieldUpper = 4;

struct KitState;  // windows, cursor, hot keys and forms: private to the kit's sources

class Kit {
 public:
  explicit Kit(Terminal& terminal);
  ~Kit();
  Kit(const Kit&) = delete;
  Kit& operator=(const Kit&) = delete;

  // --- start and end ---------------------------------------------------------------------
  // Video options before kitInit: 1 snow elimination, 2 BIOS writes (both meaningless on a
  // terminal, accepted), 3 mono attributes.
  void videoOption(int option);
  // Whether mono attributes were chosen (also passed to the terminal by kitInit).
  bool mono() const;
  // Takes the terminal over. Returns 0, or -1 with message() saying why (too small).
  int kitInit();
  const std::string& message() const { return message_; }
  // Gives the terminal back (also done by the destructor).
  void kitEnd();
  // 3: pointer shown and mouse input on; 0: off.
  void mouseMode(int mode);
  // The mouse switch read by kitInit (0 keeps the mouse off for the whole run).
  void setMouseAllowed(bool allowed);

  // --- the whole screen ------------------------------------------------------------------
  // These work on the layer beneath the windows: open windows stay on top of a cleared or
  // restored screen, and saveScreen keeps the screen as shown, windows included.
  SavedScreen saveScreen() const;
  void restoreScreen(const SavedScreen& saved);
  void clearScreen(Attr attr);
  void clearScreenAsCursor();
  CursorState getCursor() const;
  void setCursor(int row, int col);
  void showCursor(bool show);

  // --- windows ---------------------------------------------------------------------------
  int openWindow(int top, int left, int bottom, int right, int border, Attr borderAttr,
                 Attr fillAttr);
  int closeWindow();
  void closeAllWindows();
  int activateWindow(int handle);
  int activeWindow() const;  // handle, or -1 when no window is open
  Attr windowFillAttr() const;
  void setTextAttr(Attr attr);
  int windowShadow(bool on, Attr attr);
  int windowTitle(int position, Attr attr, std::string_view text);
  int borderText(int where, int offset, Attr attr, std::string_view text);
  // Moves the active window a cell at a time; returns 0, or 2 when the place is off the
  // screen (the window stays).
  int slideWindow(int row, int col);
  int moveWindow(int row, int col);
  // 1 horizontally, 2 vertically, 3 both.
  int centreWindow(int how);
  int clearWindow(Attr attr);
  int windowGoto(int row, int col);
  int windowPuts(std::string_view text);
  // Writes every byte as the character cell it is, wrapping and scrolling like windowPuts
  // but taking no byte as a line end or a colour escape: for text read from a log.
  int windowPutsLiteral(std::string_view text);
  int windowPrintf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  int printCentred(int row, Attr attr, std::string_view text);
  int putsCentred(std::string_view text);
  void errorPopup(std::string_view text);

  // --- keys ------------------------------------------------------------------------------
  // Discards type-ahead, then returns the next key (hot keys act on it). A timeout in
  // milliseconds gives keys::None when no key comes in time; -1 waits for ever.
  Key waitKey(int timeout = -1);
  // A key already waiting, without waiting and without hot keys; nothing when none.
  std::optional<Key> pollKey();
  // The next key straight from the keyboard: no hot keys, type-ahead kept.
  Key readRawKey();
  void defineHotKey(Key key, std::function<void()> handler, Key returnKey);
  HotKeyTable swapHotKeys(HotKeyTable table);
  void beep(int divisor, int ticks);

  // --- forms -----------------------------------------------------------------------------
  void formBegin(Attr attr, Attr editAttr, int fieldCount);
  // buffer must hold as many characters as the mask stores, plus the NUL.
  int formField(int row, int col, int flags, char* buffer, std::string_view mask, int tag,
                int mode);
  // Edits the fields from the one with this tag; 0 on Enter on the last field, -1 on Esc.
  // Enter stores every field's text, padded with blanks, in its buffer; Esc stores nothing.
  int formRead(int firstTag);

  // --- pick list -------------------------------------------------------------------------
  // items is a null-ended array. Returns the chosen index, or -1 on Esc or when an item is
  // wider than the window's interior. An empty list still shows and reads keys: Enter
  // gives 0, so callers check the index against their own count. When the mouse is on, a
  // click moves the bar, a double click chooses and the wheel moves the bar a row.
  int pickList(int top, int left, int bottom, int right, int border, Attr borderAttr,
               Attr fillAttr, Attr barAttr, const char* const* items, int first,
               const std::function<void()>& onOpen);

  // --- for the program and its tests -----------------------------------------------------
  const Screen& screen() const;
  // Shows the screen now (the kit also does so whenever it waits for a key).
  void present();

 private:
  Terminal& terminal_;
  std::string message_;
  std::unique_ptr<KitState> state_;
};

}  // namespace kit
