// The escape decoder against the terminal descriptions on this machine: every key sequence
// they name is taken whole, and the keys curses decodes itself come out as the PC keys of
// curses' own codes, so a key gives the same code whichever of the two reads it.
#include <curses.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <term.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "kit/curses/curses_keys.h"
#include "kit/curses/escape_decoder.h"

namespace kit::curses {

// Results as "Key 0x4800 after 2" in failure messages.
[[maybe_unused]] static void PrintTo(const EscapeResult& r, std::ostream* out) {
  static constexpr const char* kNames[] = {"NeedMore", "Key", "Drop", "LoneEsc"};
  *out << kNames[static_cast<int>(r.outcome)] << " 0x" << std::hex << value(r.key) << std::dec
       << " after " << r.used;
}

namespace {

// The terminals of the decoder's design; those this machine lacks are passed over.
constexpr const char* kTerminals[] = {
    "xterm",        "xterm-256color", "tmux-256color", "screen", "screen-256color", "rxvt",
    "rxvt-unicode", "linux",          "vt220",         "putty",  "cygwin"};

// Terminals that number their modified function keys as the kit's keypad table does.
bool xtermNumbering(std::string_view name) {
  return name.rfind("xterm", 0) == 0 || name.rfind("tmux", 0) == 0;
}

struct Capability {
  std::string name;
  int code;
};

std::vector<Capability> keyCapabilities(bool modifiedFunctionKeys) {
  std::vector<Capability> caps = {
      {"kcuu1", KEY_UP},   {"kcud1", KEY_DOWN}, {"kcub1", KEY_LEFT},  {"kcuf1", KEY_RIGHT},
      {"khome", KEY_HOME}, {"kend", KEY_END},   {"kpp", KEY_PPAGE},   {"knp", KEY_NPAGE},
      {"kich1", KEY_IC},   {"kdch1", KEY_DC},   {"kcbt", KEY_BTAB},   {"kent", KEY_ENTER},
      {"ka1", KEY_A1},     {"ka3", KEY_A3},     {"kb2", KEY_B2},      {"kc1", KEY_C1},
      {"kc3", KEY_C3},     {"kfnd", KEY_FIND},  {"kslt", KEY_SELECT},
  };
  const int lastF = modifiedFunctionKeys ? 34 : 12;
  for (int n = 1; n <= lastF; ++n) caps.push_back({"kf" + std::to_string(n), KEY_F(n)});
  return caps;
}

// Loads a terminal description; false when this machine has none by that name.
bool loadTerminal(const char* name) {
  const int fd = open("/dev/null", O_WRONLY);
  int error = 0;
  const bool loaded = fd >= 0 && setupterm(const_cast<char*>(name), fd, &error) == OK;
  if (fd >= 0) close(fd);
  return loaded;
}

// A key capability's codes after its ESC, or nothing when it does not start with ESC.
std::optional<std::u32string> afterEsc(const char* capname) {
  const char* text = tigetstr(const_cast<char*>(capname));
  if (text == nullptr || text == reinterpret_cast<const char*>(-1) || text[0] != '\x1b') {
    return std::nullopt;
  }
  const std::string rest(text + 1);
  return std::u32string(rest.begin(), rest.end());
}

TEST(EscapeTerminfoTest, KeysMatchCursesCodes) {
  int loaded = 0;
  for (const char* terminal : kTerminals) {
    if (!loadTerminal(terminal)) continue;
    ++loaded;
    for (const Capability& cap : keyCapabilities(xtermNumbering(terminal))) {
      const std::optional<std::u32string> after = afterEsc(cap.name.c_str());
      const Key want = keyFromKeypad(cap.code);
      if (!after || want == keys::None) continue;
      EXPECT_EQ(decodeEscape(*after, false),
                (EscapeResult{EscapeOutcome::Key, want, after->size()}))
          << terminal << " " << cap.name;
    }
    del_curterm(cur_term);
  }
  EXPECT_GT(loaded, 0) << "no terminal description found";
}

// Every key the descriptions name, known to the kit or not, is one whole sequence: none
// ends early (its tail would arrive as typed keys) and none waits for more.
TEST(EscapeTerminfoTest, EveryKeySequenceIsTakenWhole) {
  for (const char* terminal : kTerminals) {
    if (!loadTerminal(terminal)) continue;
    for (int i = 0; strnames[i] != nullptr; ++i) {
      const std::string name = strnames[i];
      // The mouse report's prefix is followed by three codes of its own.
      if (name[0] != 'k' || name == "kmous") continue;
      const std::optional<std::u32string> after = afterEsc(name.c_str());
      if (!after) continue;
      const EscapeResult result = decodeEscape(*after, false);
      EXPECT_TRUE(result.outcome == EscapeOutcome::Key || result.outcome == EscapeOutcome::Drop)
          << terminal << " " << name;
      EXPECT_EQ(result.used, after->size()) << terminal << " " << name;
    }
    del_curterm(cur_term);
  }
}

}  // namespace
}  // namespace kit::curses
