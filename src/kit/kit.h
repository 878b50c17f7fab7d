// The text-window kit: windows over an 80 by 25 PC text screen, formatted output with an
// in-line colour escape, hot keys, a highlight-bar pick list and data-entry forms.
// Rows and columns count from 0; inside a window they count from the interior's top-left
// corner. A function that can be refused says so in its result: true when it did its work,
// false (or nothing) when it was refused and changed nothing; the result must be looked at.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/screen.h"
#include "kit/terminal.h"
#include "kit/types.h"

// windowPrintf formats as C99 does (%zu included); mingw's C++ library gives it that
// formatting, which its compiler checks as gnu_printf rather than the system's printf.
#if defined(__MINGW32__)
#define KIT_PRINTF_FORMAT gnu_printf
#else
#define KIT_PRINTF_FORMAT printf
#endif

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

// Border types of openWindow.
enum class Border {
  Single,
  Double,
  DoubleSides,      // single top and bottom, double sides
  DoubleTopBottom,  // double top and bottom, single sides
  Block,            // heavy block
  None,             // no border: the interior is the whole rectangle
};

// Positions of windowTitle.
inline constexpr int kTitleLeft = 1;
inline constexpr int kTitleCentre = 2;
inline constexpr int kTitleRight = 3;

// Where borderText writes.
inline constexpr int kBorderTop = 0;
inline constexpr int kBorderBottom = 1;

// formField flag: typed letters become upper case.
inline constexpr int kFieldUpper = 4;

// Where and how pickList shows its entries. items is a null-ended array; first is the entry
// the bar starts on (the first entry when out of range); onOpen runs once the window is
// drawn, before the first key is read.
struct PickList {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  Border border = Border::Single;
  Attr borderAttr{0x07};
  Attr fillAttr{0x07};
  Attr barAttr{0x70};
  const char* const* items = nullptr;
  std::size_t first = 0;
  std::function<void()> onOpen = {};
  // While no input comes, onIdle runs every idleMillis (when above 0); when it returns true
  // the list ends as Enter would, with the entry under the bar.
  int idleMillis = 0;
  std::function<bool()> onIdle = {};
  // When given: the entry on the first row as the list opens (as far as it keeps the bar's
  // entry in view), and where the list stood when it ended.
  std::size_t* topEntry = nullptr;
  // When given: asked about every key before the list acts on it; true ends the list as Enter
  // would, with the entry under the bar, and the key does nothing more.
  std::function<bool(Key)> endsOnKey = {};
};

// How long input took to show, in milliseconds: from a key's arrival to the first screen
// presented after it. A key that was waiting when it was read counts from the end of the
// read before it, so no time is less than the key really waited; keys read before the next
// screen count once, from the first.
struct KeyTimes {
  std::size_t keys = 0;
  long long median = 0;  // counting every time of a second or more as 1000
  long long longest = 0;
};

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
  // Takes the terminal over; false with message() saying why (too small).
  [[nodiscard]] bool kitInit();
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
  // The window functions below work on the active window (the one on top) and are refused
  // when no window is open or when what they are given does not fit.
  // Opens a window on top of the others and makes it active; its handle, or nothing when the
  // rectangle does not fit on the screen or leaves no interior.
  [[nodiscard]] std::optional<int> openWindow(int top, int left, int bottom, int right,
                                              Border border, Attr borderAttr, Attr fillAttr);
  // Closes the active window; false when none is open, which leaves nothing to do.
  bool closeWindow();
  void closeAllWindows();
  [[nodiscard]] bool activateWindow(int handle);
  std::optional<int> activeWindow() const;  // nothing when no window is open
  Attr windowFillAttr() const;
  void setTextAttr(Attr attr);
  [[nodiscard]] bool windowShadow(bool on, Attr attr);
  [[nodiscard]] bool windowTitle(int position, Attr attr, std::string_view text);
  [[nodiscard]] bool borderText(int where, int offset, Attr attr, std::string_view text);
  // Moves the active window a cell at a time; refused when the place is off the screen (the
  // window stays).
  [[nodiscard]] bool slideWindow(int row, int col);
  [[nodiscard]] bool moveWindow(int row, int col);
  // 1 horizontally, 2 vertically, 3 both.
  [[nodiscard]] bool centreWindow(int how);
  [[nodiscard]] bool clearWindow(Attr attr);
  [[nodiscard]] bool windowGoto(int row, int col);
  [[nodiscard]] bool windowPuts(std::string_view text);
  // Writes every byte as the character cell it is, wrapping and scrolling like windowPuts
  // but taking no byte as a line end or a colour escape: for text read from a log.
  [[nodiscard]] bool windowPutsLiteral(std::string_view text);
  [[nodiscard]] bool windowPrintf(const char* format, ...)
      __attribute__((format(KIT_PRINTF_FORMAT, 2, 3)));
  [[nodiscard]] bool printCentred(int row, Attr attr, std::string_view text);
  [[nodiscard]] bool putsCentred(std::string_view text);
  // A message in a window by the cursor until a key, wrapped at blanks over as many lines
  // as it needs (a word wider than the screen is broken), never cut; nothing shows when no
  // window fits there.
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
  // buffer must hold as many characters as the mask stores, plus the NUL. Refused when no
  // window is open, the mask is broken or the field does not fit the window.
  [[nodiscard]] bool formField(int row, int col, int flags, char* buffer, std::string_view mask,
                               int tag, int mode);
  // Edits the fields from the one with this tag; true on Enter on the last field, false on
  // Esc (or with no fields). Enter stores every field's text, padded with blanks, in its
  // buffer; Esc stores nothing.
  [[nodiscard]] bool formRead(int firstTag);

  // --- pick list -------------------------------------------------------------------------
  // Returns the chosen index, or nothing on Esc or when an item is wider than the window's
  // interior (or the window does not fit). An empty list still shows and reads keys: Enter
  // gives 0, so callers check the index against their own count. When the mouse is on, a
  // click moves the bar, a double click chooses and the wheel moves the bar a row.
  [[nodiscard]] std::optional<std::size_t> pickList(const PickList& list);

  // --- for the program and its tests -----------------------------------------------------
  const Screen& screen() const;
  // Shows the screen now (the kit also does so whenever it waits for a key).
  void present();
  // Shows the screen when it was last shown, or a key last read, 30 ms or more ago: long
  // work that writes nothing calls it often, so the screen keeps up while the work goes on
  // and a short step after a key shows only its result.
  void presentIfDue();
  // Shows nothing more until the screen is next shown for a wait for a key (or by present):
  // work that takes a window away and puts it back brought up to date (a list that ended to
  // be read again) is seen as its result, never as the screen without the window.
  void holdScreen();
  // The times of every key read so far.
  KeyTimes keyTimes() const;

 private:
  Terminal& terminal_;
  std::string message_;
  std::unique_ptr<KitState> state_;
};

}  // namespace kit
