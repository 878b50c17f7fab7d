// Keys as curses reads them (keypad codes and wide characters) turned into PC key codes.
// Pure functions, so the mapping is tested without a terminal.
#pragma once

#include "kit/types.h"

namespace kit::curses {

// The PC key of a function key as xterm-like terminfo numbers them: F1-F12, F13-F22 for
// Shift+F1 to Shift+F10, F25-F34 for Ctrl+F1 to Ctrl+F10; keys::None for the others, which
// have no PC code in the kit.
Key functionKey(int number);

// The PC key of a curses keypad code (KEY_F(1), KEY_NPAGE, ...); keys::None when the key
// has no PC counterpart.
Key keyFromKeypad(int code);

// The PC key of a typed character (a wide character from the terminal): printable ASCII
// with its scan code, Tab, Enter, Backspace, Esc, Ctrl+letter, and the code page 437
// characters beyond ASCII; keys::None for anything else.
Key keyFromChar(unsigned int ch);

// The ALT key of the character that followed an ESC prefix: a letter in either case gives
// its ALT code; keys::None for anything else.
Key altKeyAfterEsc(unsigned int ch);

}  // namespace kit::curses
