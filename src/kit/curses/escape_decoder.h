// The codes a terminal sends after ESC, decoded without a terminal: the CSI (ESC [) and SS3
// (ESC O) forms of the function, cursor and editing keys as xterm, VT220, rxvt, the Linux
// console, PuTTY and Windows Terminal send them, with their modifiers, as PC key codes;
// ESC + letter or digit as ALT; a lone ESC as Esc. A complete sequence that is no key the kit
// knows is dropped whole, so its tail never arrives as typed characters.
#pragma once

#include <cstddef>
#include <string_view>

#include "kit/types.h"

namespace kit::curses {

// How long the codes of one sequence may be apart; a longer pause ends the sequence.
inline constexpr int kEscDelayMillis = 25;

// The most codes read after one ESC; a sequence that runs on longer is dropped.
inline constexpr std::size_t kMaxEscapeLength = 32;

enum class EscapeOutcome {
  NeedMore,  // a sequence has begun and is not complete: read on
  Key,       // the first `used` codes make the key `key`
  Drop,      // the first `used` codes make a sequence that is no key: drop them
  LoneEsc,   // the ESC stands alone: the Esc key, and no code after it belongs to it
};

struct EscapeResult {
  EscapeOutcome outcome = EscapeOutcome::LoneEsc;
  Key key = keys::None;
  std::size_t used = 0;
  bool operator==(const EscapeResult&) const = default;
};

// Decodes the codes read so far after an ESC (characters as Unicode code points). `ended`
// tells that nothing more came within the ESC delay, so an unfinished sequence ends where
// it stands; the outcome is then never NeedMore.
EscapeResult decodeEscape(std::u32string_view after, bool ended);

}  // namespace kit::curses
