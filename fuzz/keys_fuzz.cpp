// Fuzz target `keys`: the whole viewer on the headless terminal, on a small three-node BBS,
// driven by a script of keys (and a few mouse actions and resizes) taken from the input.
// Each run ends when its keys run out (the terminal throws kit::ScriptEnded) or the viewer
// quits. Checks: no crash, no sanitizer report, no hang; before every key the screen shows
// only code page 437 glyphs (no control character, valid UTF-8 rows) and the kit finds its
// window stack in order (its self-check throws kit::KitInconsistent otherwise).
//
// Input: byte 0 the start options (NOLOCAL, ERRORS, NEW, VIRTUAL, NODE=, MONO, a date);
// then one script item per byte (a mouse action or a resize takes two more bytes).
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/viewer_command.h"
#include "fuzz_support.h"
#include "kit/kit.h"
#include "kit/script_terminal.h"
#include "viewer/key_tables.h"

namespace {

using namespace koralog;
using namespace koralog::fuzz;
namespace keys = kit::keys;

// A script's length is bounded so that one run stays short.
constexpr std::size_t kMostItems = 300;

// The headless terminal that looks at the screen each time the program waits for a key.
class CheckingTerminal : public kit::ScriptTerminal {
 public:
  std::optional<kit::InputEvent> readEvent(bool wait) override {
    if (wait) {
      if (std::string fault = screenFault(shown()); !fault.empty())
        fail("the screen holds a cell that is no glyph: " + fault, shown().text());
    }
    return ScriptTerminal::readEvent(wait);
  }
};

// Every key the viewer binds or reads, in a fixed order that the seed scripts of
// make_corpus.sh follow: the function and ALT keys, the keys of the lists, the menus, the
// date form and the questions, the characters, ALT-H and ALT-1 to ALT-0; then any key of the
// key table not among them, so that a key bound later is tried too.
std::vector<kit::Key> scriptKeys() {
  std::vector<kit::Key> all{
      keys::F1,        keys::F2,     keys::F3,     keys::F4,   keys::F5,   keys::F6,
      keys::F7,        keys::F8,     keys::F9,     keys::F10,  keys::AltX, keys::AltL,
      keys::AltS,      keys::AltD,   keys::AltU,   keys::AltV, keys::AltO, keys::Enter,
      keys::Esc,       keys::Space,  keys::Up,     keys::Down, keys::Left, keys::Right,
      keys::PgUp,      keys::PgDn,   keys::Home,   keys::End,  keys::Tab,  keys::ShiftTab,
      keys::Backspace, keys::Insert, keys::Delete, keys::CtrlL};
  for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZyn0123456789/-. "))
    all.push_back(kit::charKey(c));
  for (kit::Key k : {keys::AltH, keys::Alt1, keys::Alt2, keys::Alt3, keys::Alt4, keys::Alt5,
                     keys::Alt6, keys::Alt7, keys::Alt8, keys::Alt9, keys::Alt0})
    all.push_back(k);
  for (const KeyBinding& binding : kKeyBindings)
    if (std::find(all.begin(), all.end(), binding.key) == all.end()) all.push_back(binding.key);
  return all;
}

// The start words of byte 0.
std::vector<std::string> startWords(std::uint8_t options) {
  std::vector<std::string> words;
  if (options & 0x01) words.push_back("NOLOCAL");
  if (options & 0x02) words.push_back("ERRORS");
  if (options & 0x04) words.push_back("NEW");
  if (options & 0x08) words.push_back("VIRTUAL");
  if (options & 0x10) words.push_back("NODE=" + std::to_string(1 + (options >> 5) % 3));
  if (options & 0x40) words.push_back("MONO");
  if (options & 0x80) words.push_back("12/31/99");  // a day with calls in the middle of the log
  return words;
}

void addItem(CheckingTerminal& terminal, const std::vector<kit::Key>& table, InputCursor& in,
             std::uint8_t byte) {
  constexpr kit::MouseAction kMouse[] = {kit::MouseAction::Click, kit::MouseAction::DoubleClick,
                                         kit::MouseAction::WheelUp, kit::MouseAction::WheelDown};
  std::size_t n = table.size();
  std::size_t pick = byte % (n + 5);
  if (pick < n) {
    terminal.key(table[pick]);
  } else if (pick < n + 4) {
    terminal.mouse(kMouse[pick - n], in.byte() % kit::kScreenRows, in.byte() % kit::kScreenCols);
  } else {
    // Smaller or larger than 80 by 25, then back: only the keys that end the program pass
    // while it is too small.
    terminal.resize(20 + in.byte() % 10, 70 + in.byte() % 20);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool bbsWritten = (writeSampleBbs(), true);
  (void)bbsWritten;
  static const std::vector<kit::Key> table = scriptKeys();
  InputCursor in(data, size);
  std::vector<std::string> words{workDir() + "koralog"};
  for (std::string& word : startWords(in.byte())) words.push_back(std::move(word));

  CheckingTerminal terminal;
  terminal.setSelfCheck(true);
  for (std::size_t items = 0; items < kMostItems && !in.rest().empty(); ++items)
    addItem(terminal, table, in, in.byte());

  std::ostringstream out;
  InWorkDir inDir;
  try {
    int code = runViewerCommand(words, terminal, out);
    if (code != 0) fail("the viewer ended with exit code " + std::to_string(code), out.str());
  } catch (const kit::KitInconsistent& broken) {
    fail("the kit's window stack is out of order: " + broken.what, terminal.shown().text());
  }
  if (!terminal.stopped()) fail("the viewer ended without giving the terminal back");
  return 0;
}
