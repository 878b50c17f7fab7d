// PC text attributes as curses colour pairs and video attributes, and cell bytes as glyphs.
#include "kit/curses/curses_look.h"

#include <curses.h>

#include "kit/screen.h"

namespace kit::curses {

namespace {

bool lightBackground(int pcBackground) {
  return pcBackground == 2 || pcBackground == 3 || pcBackground == 6 || pcBackground == 7;
}

// Normal, bold, reverse and underline after the monochrome adapter's rules: light
// backgrounds are reverse video, blue on a dark background is underlined, bright
// foregrounds are bold and dark grey is dim.
unsigned monoAttrs(int fg, int bg) {
  unsigned attrs = lightBackground(bg) ? A_REVERSE : A_NORMAL;
  if (fg == 8) return attrs | A_DIM;
  if (fg & 8) attrs |= A_BOLD;
  if (!lightBackground(bg) && (fg & 7) == 1) attrs |= A_UNDERLINE;
  return attrs;
}

// A plain ASCII stand-in for a glyph, for terminals whose locale cannot write Unicode.
char32_t asciiOf(char32_t cp) {
  if (cp < 0x80) return cp;
  switch (cp) {
    case 0x2500:
    case 0x2550:
      return '-';
    case 0x2502:
    case 0x2551:
      return '|';
    case 0x2190:
      return '<';
    case 0x2192:
      return '>';
    case 0x2191:
      return '^';
    case 0x2193:
      return 'v';
    case 0x00A0:
      return ' ';
    default:
      break;
  }
  if (cp >= 0x2500 && cp < 0x2580) return '+';
  if (cp >= 0x2580 && cp < 0x25A0) return '#';
  return '?';
}

// Curses draws pair 0 as white on black, which is PC light grey on black (foreground 7 on
// background 0). Giving that combination pair 0 leaves 63 pairs for the other 63 of an
// 8-colour terminal, whose terminfo (xterm, linux, screen) offers 64 pairs, 0 included.
constexpr int kPairZeroIndex = 7;

int pairOfIndex(int index) {
  if (index == kPairZeroIndex) return 0;
  return index < kPairZeroIndex ? index + 1 : index;
}

int indexOfPair(int pair) {
  if (pair == 0) return kPairZeroIndex;
  return pair <= kPairZeroIndex ? pair - 1 : pair;
}

bool isControl(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || (cp >= 0xD800 && cp < 0xE000) || cp > 0x10FFFF;
}

}  // namespace

short cursesColor(int pcColor) {
  static constexpr short kOrder[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                      COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  return kOrder[pcColor & 7];
}

int pairsNeeded(const Palette& palette) {
  if (palette.mono || palette.colors < 8) return 0;
  return (palette.colors >= 16 ? 16 * 8 : 8 * 8) - 1;
}

void pairColors(const Palette& palette, int pair, short& fg, short& bg) {
  const int index = indexOfPair(pair);
  const int perBackground = palette.colors >= 16 ? 16 : 8;
  const int pcFg = index % perBackground;
  bg = cursesColor(index / perBackground);
  fg = static_cast<short>(cursesColor(pcFg) + ((pcFg & 8) ? 8 : 0));
}

Look lookOf(Attr attr, const Palette& palette) {
  const int a = value(attr);
  const int fg = a & 0x0F;
  const int bg = (a >> 4) & 0x07;
  Look look;
  if ((a & 0x80) && palette.blink) look.attrs |= A_BLINK;
  if (pairsNeeded(palette) == 0) {
    look.attrs |= monoAttrs(fg, bg);
    return look;
  }
  if (palette.colors >= 16) {
    look.pair = static_cast<short>(pairOfIndex(bg * 16 + fg));
  } else {
    look.pair = static_cast<short>(pairOfIndex(bg * 8 + (fg & 7)));
    if (fg & 8) look.attrs |= A_BOLD;
  }
  return look;
}

char32_t glyphOf(std::uint8_t byte, bool unicode) {
  char32_t cp = cp437ToUnicode(byte);
  if (!unicode) cp = asciiOf(cp);
  return isControl(cp) ? U'?' : cp;
}

}  // namespace kit::curses
