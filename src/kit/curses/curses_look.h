// How a PC screen cell looks on a curses terminal: the glyph of its code page 437 byte and
// the colour pair and video attributes of its PC text attribute. Pure functions, so the
// mapping is tested without a terminal.
#pragma once

#include <cstdint>

#include "kit/types.h"

namespace kit::curses {

// What the terminal can show, decided once at start.
struct Palette {
  int colors = 0;       // 0 (no colour), 8, or 16 and more
  bool blink = false;   // the terminal can blink text
  bool mono = false;    // monochrome attributes asked for (video option, NO_COLOR)
  bool unicode = true;  // the locale writes UTF-8; otherwise glyphs fall back to ASCII
};

// A colour pair number (0 = curses' white on black) and curses video attributes (A_BOLD ...).
struct Look {
  short pair = 0;
  unsigned attrs = 0;
  bool operator==(const Look&) const = default;
};

// The curses COLOR_* number of a PC colour 0-7 (black, blue, green, cyan, red, magenta,
// brown, light grey).
short cursesColor(int pcColor);

// The highest pair number the palette uses: one pair per PC foreground and background,
// light grey on black being curses' own pair 0 (white on black), the others numbered from
// 1. A terminal must offer more pairs than this number.
int pairsNeeded(const Palette& palette);
// The curses foreground and background of a pair numbered by pairsNeeded's scheme.
void pairColors(const Palette& palette, int pair, short& fg, short& bg);

Look lookOf(Attr attr, const Palette& palette);

// The character a cell's byte is shown as: its code page 437 glyph, never a control
// character; in ASCII when the locale cannot write Unicode.
char32_t glyphOf(std::uint8_t byte, bool unicode);

}  // namespace kit::curses
