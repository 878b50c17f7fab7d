// A short tour of the text-window kit on a real terminal, for trying it by hand and for the
// tmux tests: windows with border types, titles, shadows and colours, the PC code of every
// key read, a pick list ('p'), and a log-like line full of control bytes that must show as
// glyphs. 'q' quits; 'e' exits with code 3 without ending the kit.
// Options: --mono (monochrome attributes), --nomouse.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "kit/curses/curses_terminal.h"
#include "kit/kit.h"

namespace {

using kit::Attr;

// What a caller might type into a log: screen clears, a window-title change, a bell,
// backspace and the one-byte CSI, which must all show as glyphs and change nothing.
constexpr std::string_view kHostileLine =
    "12:05 CALLER \x1b[2J\x1b]0;title\x07 bell\x07 bs\x08 csi\x9b"
    "31m esc\x1b end";

void drawFrame(kit::Kit& kit) {
  kit.clearScreen(Attr{0x17});
  kit.openWindow(0, 0, 4, 79, 1, Attr{0x1F}, Attr{0x1E});
  kit.windowTitle(kit::kTitleCentre, Attr{0x1F}, "[ Kit demo ]");
  kit.windowPuts("Borders 0-4, shadows and colours. Keys show their PC codes below.\n");
  kit.windowPuts("\x1b" "A\x0F" "p" "\x1b" "A\x1E" " pick list   " "\x1b" "A\x0F" "q"
                 "\x1b" "A\x1E" " quit");

  const int borders[] = {0, 2, 3, 4};
  const Attr colours[] = {Attr{0x2F}, Attr{0x3F}, Attr{0x5E}, Attr{0x70}};
  for (int i = 0; i < 4; ++i) {
    const int left = 2 + i * 19;
    kit.openWindow(6, left, 9, left + 15, borders[i], colours[i], colours[i]);
    kit.windowShadow(1, Attr{0x08});
    kit.windowPrintf("border %d", borders[i]);
  }
}

void drawLogLine(kit::Kit& kit) {
  kit.openWindow(11, 2, 13, 77, 0, Attr{0x4F}, Attr{0x4E});
  kit.windowTitle(kit::kTitleLeft, Attr{0x4F}, " Log line ");
  kit.windowPuts(kHostileLine);
}

int openKeyWindow(kit::Kit& kit) {
  const int handle = kit.openWindow(15, 2, 23, 40, 1, Attr{0x0B}, Attr{0x07});
  kit.windowTitle(kit::kTitleCentre, Attr{0x0B}, " Keys ");
  kit.windowShadow(1, Attr{0x08});
  return handle;
}

void pickOne(kit::Kit& kit, int keyWindow) {
  static const char* const kItems[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo",
                                       "Foxtrot", "Golf", nullptr};
  const int chosen = kit.pickList(14, 50, 22, 70, 1, Attr{0x3F}, Attr{0x30}, Attr{0x1F},
                                  kItems, 0, [] {});
  kit.activateWindow(keyWindow);
  if (chosen >= 0) {
    kit.windowPrintf("picked %s\n", kItems[chosen]);
  } else {
    kit.windowPuts("picked nothing\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  kit::CursesTerminal terminal;
  kit::Kit kit(terminal);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--mono") == 0) kit.videoOption(3);
    if (std::strcmp(argv[i], "--nomouse") == 0) kit.setMouseAllowed(false);
  }
  if (kit.kitInit() != 0) {
    std::printf("%s\n", kit.message().c_str());
    return 1;
  }
  kit.mouseMode(3);
  kit.showCursor(0);
  drawFrame(kit);
  drawLogLine(kit);
  const int keyWindow = openKeyWindow(kit);
  kit.windowPuts("ready\n");
  for (int count = 1;; ++count) {
    const kit::Key key = kit.waitKey();
    if (key == kit::charKey('q')) break;
    // An exit from deep inside, past the kit: the terminal must still be given back.
    if (key == kit::charKey('e')) std::exit(3);
    // The count tells two presses of the same key apart.
    kit.windowPrintf("key 0x%04X #%d\n", static_cast<unsigned>(kit::value(key)), count);
    if (key == kit::charKey('p')) pickOne(kit, keyWindow);
  }
  kit.kitEnd();
  return 0;
}
