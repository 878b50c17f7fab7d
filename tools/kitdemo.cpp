// A short tour of the text-window kit on a real terminal, for trying it by hand and for the
// tmux tests: windows with border types, titles, shadows and colours, the PC code of every
// key read, a pick list ('p'), and a log-like line full of control bytes that must show as
// glyphs. 'q' quits; 'e' exits with code 3 without ending the kit.
// Options: --mono (monochrome attributes), --nomouse.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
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

// Each drawing step says whether the kit took it; the demo stops at the first it refuses.
bool drawFrame(kit::Kit& kit) {
  kit.clearScreen(Attr{0x17});
  bool drawn =
      kit.openWindow(0, 0, 4, 79, kit::Border::Double, Attr{0x1F}, Attr{0x1E}) &&
      kit.windowTitle(kit::kTitleCentre, Attr{0x1F}, "[ Kit demo ]") &&
      kit.windowPuts("Borders 0-4, shadows and colours. Keys show their PC codes below.\n") &&
      kit.windowPuts(
          "\x1b"
          "A\x0F"
          "p"
          "\x1b"
          "A\x1E"
          " pick list   "
          "\x1b"
          "A\x0F"
          "q"
          "\x1b"
          "A\x1E"
          " quit");
  const kit::Border borders[] = {kit::Border::Single, kit::Border::DoubleSides,
                                 kit::Border::DoubleTopBottom, kit::Border::Block};
  const Attr colours[] = {Attr{0x2F}, Attr{0x3F}, Attr{0x5E}, Attr{0x70}};
  for (int i = 0; i < 4 && drawn; ++i) {
    const int left = 2 + i * 19;
    drawn = kit.openWindow(6, left, 9, left + 15, borders[i], colours[i], colours[i]) &&
            kit.windowShadow(true, Attr{0x08}) &&
            kit.windowPrintf("border %d", static_cast<int>(borders[i]));
  }
  return drawn;
}

bool drawLogLine(kit::Kit& kit) {
  return kit.openWindow(11, 2, 13, 77, kit::Border::Single, Attr{0x4F}, Attr{0x4E}) &&
         kit.windowTitle(kit::kTitleLeft, Attr{0x4F}, " Log line ") && kit.windowPuts(kHostileLine);
}

std::optional<int> openKeyWindow(kit::Kit& kit) {
  std::optional<int> handle =
      kit.openWindow(15, 2, 23, 40, kit::Border::Double, Attr{0x0B}, Attr{0x07});
  bool drawn = handle && kit.windowTitle(kit::kTitleCentre, Attr{0x0B}, " Keys ") &&
               kit.windowShadow(true, Attr{0x08});
  return drawn ? handle : std::nullopt;
}

bool pickOne(kit::Kit& kit, int keyWindow) {
  static const char* const kItems[] = {"Alpha", "Bravo",   "Charlie", "Delta",
                                       "Echo",  "Foxtrot", "Golf",    nullptr};
  const std::optional<std::size_t> chosen = kit.pickList({.top = 14,
                                                          .left = 50,
                                                          .bottom = 22,
                                                          .right = 70,
                                                          .border = kit::Border::Double,
                                                          .borderAttr = Attr{0x3F},
                                                          .fillAttr = Attr{0x30},
                                                          .barAttr = Attr{0x1F},
                                                          .items = kItems,
                                                          .first = 0,
                                                          .onOpen = [] {}});
  if (!kit.activateWindow(keyWindow)) return false;
  if (chosen) return kit.windowPrintf("picked %s\n", kItems[*chosen]);
  return kit.windowPuts("picked nothing\n");
}

}  // namespace

int main(int argc, char** argv) {
  kit::CursesTerminal terminal;
  kit::Kit kit(terminal);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--mono") == 0) kit.videoOption(3);
    if (std::strcmp(argv[i], "--nomouse") == 0) kit.setMouseAllowed(false);
  }
  if (!kit.kitInit()) {
    std::printf("%s\n", kit.message().c_str());
    return 1;
  }
  kit.mouseMode(3);
  kit.showCursor(false);
  std::optional<int> keyWindow;
  if (drawFrame(kit) && drawLogLine(kit)) keyWindow = openKeyWindow(kit);
  bool shown = keyWindow && kit.windowPuts("ready\n");
  for (int count = 1; shown; ++count) {
    const kit::Key key = kit.waitKey();
    if (key == kit::charKey('q')) break;
    // An exit from deep inside, past the kit: the terminal must still be given back.
    if (key == kit::charKey('e')) std::exit(3);
    // The count tells two presses of the same key apart.
    shown = kit.windowPrintf("key 0x%04X #%d\n", static_cast<unsigned>(kit::value(key)), count);
    if (shown && key == kit::charKey('p')) shown = pickOne(kit, *keyWindow);
  }
  kit.kitEnd();
  if (shown) return 0;
  std::printf("The kit refused to draw the demo.\n");
  return 1;
}
