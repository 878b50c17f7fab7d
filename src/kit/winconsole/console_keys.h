// Keys as the Windows console reports them (a virtual-key code, the character typed and the
// modifiers held) turned into PC key codes. Pure functions that call no console API, so the
// mapping is tested on every system.
#pragma once

#include <cstdint>

#include "kit/types.h"

namespace kit::winconsole {

// The modifier bits of a console key event, with the values the console gives them.
inline constexpr std::uint32_t kRightAlt = 0x0001;
inline constexpr std::uint32_t kLeftAlt = 0x0002;
inline constexpr std::uint32_t kRightCtrl = 0x0004;
inline constexpr std::uint32_t kLeftCtrl = 0x0008;
inline constexpr std::uint32_t kShift = 0x0010;

// One key pressed, as a console key event reports it.
struct ConsoleKey {
  std::uint16_t virtualKey = 0;
  char16_t character = 0;  // 0 when the key types none
  std::uint32_t modifiers = 0;
};

// The PC key of a key press: F1-F12 alone and with Shift, Ctrl or ALT, the cursor and editing
// keys, ALT with a letter or a digit, Ctrl with a letter, Tab and Shift-Tab, Enter, Esc,
// Backspace, printable ASCII and the code page 437 characters beyond it; keys::None for a
// modifier pressed alone and anything without a PC code. AltGr (Ctrl with the right ALT)
// types characters, as it does on the keyboards that have it.
Key keyOfConsole(const ConsoleKey& key);

}  // namespace kit::winconsole
