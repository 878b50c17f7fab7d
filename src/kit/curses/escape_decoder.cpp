// Decoding the codes after ESC: the grammar of CSI and SS3 sequences first (so that any
// complete sequence is known, whether or not it is a key), then the tables from final codes
// and parameters to PC keys.
#include "kit/curses/escape_decoder.h"

#include <array>
#include <vector>

#include "kit/curses/curses_keys.h"

namespace kit::curses {

namespace {

constexpr char32_t kEsc = 0x1B;
constexpr Key kKeypadCentre{0x4C00};

// Modifier bits as xterm counts them: its modifier parameter is 1 + the bits.
constexpr int kShift = 1;
constexpr int kCtrl = 4;

// A key before its modifiers: a PC key, or function key `fn` (1-12), whose shifted and Ctrl
// forms have codes of their own. `mods` are modifiers the sequence itself implies.
struct BaseKey {
  Key key = keys::None;
  int fn = 0;
  int mods = 0;
};

BaseKey plain(Key key) { return {key, 0, 0}; }
BaseKey function(int fn, int mods = 0) { return {keys::None, fn, mods}; }

EscapeResult needMore() { return {EscapeOutcome::NeedMore, keys::None, 0}; }
EscapeResult loneEsc() { return {EscapeOutcome::LoneEsc, keys::None, 0}; }
EscapeResult drop(std::size_t used) { return {EscapeOutcome::Drop, keys::None, used}; }
EscapeResult keyOf(Key key, std::size_t used) {
  if (key == keys::None) return drop(used);
  return {EscapeOutcome::Key, key, used};
}

bool isParameter(char32_t c) { return c >= 0x30 && c <= 0x3F; }
bool isIntermediate(char32_t c) { return c >= 0x20 && c <= 0x2F; }
bool isFinal(char32_t c) { return c >= 0x40 && c <= 0x7E; }
bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }

bool allDigits(std::u32string_view text) {
  for (char32_t c : text) {
    if (!isDigit(c)) return false;
  }
  return !text.empty();
}

// The numbers of a parameter string, separated by ';' (an empty one counts 0); what follows
// a ':' in a parameter is ignored.
std::vector<int> parameters(std::u32string_view text) {
  std::vector<int> values{0};
  bool sub = false;
  for (char32_t c : text) {
    if (c == ';') {
      values.push_back(0);
      sub = false;
    } else if (c == ':') {
      sub = true;
    } else if (isDigit(c) && !sub && values.back() < 10000) {
      values.back() = values.back() * 10 + static_cast<int>(c - '0');
    }
  }
  return values;
}

// The modifier bits of xterm's modifier parameter (2 is Shift, 5 is Ctrl, ...).
int modifierBits(int parameter) { return parameter > 1 ? parameter - 1 : 0; }

// Shift alone and Ctrl alone give F1-F10 codes of their own; every other modifier, and
// every modifier of the other keys, leaves the plain key, the kit having no code for it.
Key withModifiers(const BaseKey& base, int mods) {
  if (base.fn == 0) return base.key;
  Key key = keys::None;
  if (mods == kShift) key = functionKey(base.fn + 12);
  if (mods == kCtrl) key = functionKey(base.fn + 24);
  return key != keys::None ? key : functionKey(base.fn);
}

// The VT220 and Linux console numbers of ESC [ n ~ (rxvt ends them with ^, $ or @ instead).
BaseKey numberedKey(int number) {
  switch (number) {
    case 1:
    case 7:
      return plain(keys::Home);  // 1 is Find on a VT220, 7 is rxvt's Home
    case 2:
      return plain(keys::Insert);
    case 3:
      return plain(keys::Delete);
    case 4:
    case 8:
      return plain(keys::End);  // 4 is Select on a VT220, 8 is rxvt's End
    case 5:
      return plain(keys::PgUp);
    case 6:
      return plain(keys::PgDn);
    case 23:
      return function(11);
    case 24:
      return function(12);
    default:
      break;
  }
  if (number >= 11 && number <= 15) return function(number - 10);
  if (number >= 17 && number <= 21) return function(number - 11);
  // The VT220's F13-F20, which rxvt sends for Shift+F3 to Shift+F10 (27 and 30 unused).
  if (number == 25 || number == 26) return function(number - 22, kShift);
  if (number == 28 || number == 29) return function(number - 23, kShift);
  if (number >= 31 && number <= 34) return function(number - 24, kShift);
  return {};
}

Key numberedKeyWith(int number, int mods) {
  const BaseKey base = numberedKey(number);
  return withModifiers(base, base.mods | mods);
}

// A, B, C, D in either case: the cursor keys (lower case from rxvt, with Shift or Ctrl).
Key arrowKey(char32_t letter) {
  static constexpr std::array<Key, 4> kArrows = {keys::Up, keys::Down, keys::Right, keys::Left};
  if (letter >= 'A' && letter <= 'D') return kArrows[letter - 'A'];
  if (letter >= 'a' && letter <= 'd') return kArrows[letter - 'a'];
  return keys::None;
}

// Final letters that ESC [ and ESC O share: cursor keys, Home, End, the keypad's centre,
// F1-F4.
BaseKey letterKey(char32_t final) {
  switch (final) {
    case 'H':
      return plain(keys::Home);
    case 'F':
      return plain(keys::End);
    case 'E':
      return plain(kKeypadCentre);
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return function(static_cast<int>(final - 'P') + 1);
    default:
      return plain(arrowKey(final));
  }
}

// The key of a complete ESC [ sequence without private marker or intermediates.
Key csiKey(char32_t final, const std::vector<int>& p) {
  const int second = p.size() > 1 ? p[1] : 0;
  switch (final) {
    case '~':
      return numberedKeyWith(p[0], modifierBits(second));
    case '^':
      return numberedKeyWith(p[0], kCtrl);
    case '$':
      return numberedKeyWith(p[0], kShift);
    case '@':
      return numberedKeyWith(p[0], kCtrl | kShift);
    case 'Z':
      return keys::ShiftTab;
    case 'G':
      return kKeypadCentre;  // the Linux console's keypad 5
    default:
      break;
  }
  // xterm: ESC [ 1 ; 5 A, with 1 first; ESC [ 12 ; 24 R is a cursor report, not Shift+F3.
  // A lone parameter is taken as the modifier (ESC [ 5 A).
  if (p.size() > 1 && p[0] > 1) return keys::None;
  return withModifiers(letterKey(final), modifierBits(p.size() > 1 ? second : p[0]));
}

// The key of a complete ESC O sequence: the cursor and function keys in application mode,
// and the keypad in application keypad mode, its digits as the cursor keys they carry.
Key ss3Key(char32_t final, int mods) {
  static constexpr std::u32string_view kKeypad = U"pqrstuvwxyn";
  static constexpr std::array<Key, 11> kKeypadKeys = {
      keys::Insert, keys::End,  keys::Down, keys::PgDn, keys::Left,  kKeypadCentre,
      keys::Right,  keys::Home, keys::Up,   keys::PgUp, keys::Delete};
  static constexpr std::u32string_view kOperators = U"jklmoX";
  static constexpr std::string_view kOperatorChars = "*+,-/=";
  if (final == 'M') return keys::Enter;
  if (final >= 'a' && final <= 'd') return arrowKey(final);  // rxvt: Ctrl + cursor key
  if (const std::size_t at = kKeypad.find(final); at != std::u32string_view::npos) {
    return kKeypadKeys[at];
  }
  if (const std::size_t at = kOperators.find(final); at != std::u32string_view::npos) {
    return charKey(kOperatorChars[at]);
  }
  return withModifiers(letterKey(final), mods);
}

// ESC + a character, as terminals send ALT + that key: letters and digits have ALT codes;
// other characters have none, so they give their own key. ESC Tab is the Linux console's
// Shift+Tab.
EscapeResult altOf(char32_t c) {
  if (c == '\t') return keyOf(keys::ShiftTab, 1);
  Key key = altKeyAfterEsc(c);
  if (key == keys::None && isDigit(c)) key = altKey(static_cast<char>(c));
  if (key == keys::None) key = keyFromChar(c);
  return keyOf(key, 1);
}

// The Linux console's F1-F5: ESC [ [ A to ESC [ [ E.
EscapeResult linuxFunctionKey(std::u32string_view s, bool ended) {
  if (s.size() == 2) return ended ? drop(2) : needMore();
  const char32_t c = s[2];
  if (c >= 'A' && c <= 'E') return keyOf(functionKey(static_cast<int>(c - 'A') + 1), 3);
  return drop(isFinal(c) ? 3 : 2);
}

// A mouse report that curses did not take: ESC [ M and three codes (button, column, row).
EscapeResult mouseReport(std::u32string_view s, bool ended) {
  constexpr std::size_t kReportLength = 5;
  if (s.size() >= kReportLength) return drop(kReportLength);
  return ended ? drop(s.size()) : needMore();
}

// ESC [ parameters, intermediates, final code. A code that cannot belong to the sequence
// ends it unread, so that it is read anew.
EscapeResult decodeCsi(std::u32string_view s, bool ended) {
  if (s.size() == 1) return ended ? altOf('[') : needMore();
  if (s[1] == '[') return linuxFunctionKey(s, ended);
  if (s[1] == 'M') return mouseReport(s, ended);
  std::size_t at = 1;
  while (at < s.size() && isParameter(s[at])) ++at;
  const std::u32string_view params = s.substr(1, at - 1);
  // rxvt's shifted keys end in '$', which is an intermediate code elsewhere.
  if (at < s.size() && s[at] == '$' && allDigits(params)) {
    return keyOf(csiKey('$', parameters(params)), at + 1);
  }
  while (at < s.size() && isIntermediate(s[at])) ++at;
  if (at == s.size()) return ended || at >= kMaxEscapeLength ? drop(at) : needMore();
  if (!isFinal(s[at])) return drop(at);
  const bool plainForm = at == 1 + params.size() && (params.empty() || params[0] < '<');
  if (!plainForm) return drop(at + 1);
  return keyOf(csiKey(s[at], parameters(params)), at + 1);
}

// ESC O, modifier digits (older xterm), final code.
EscapeResult decodeSs3(std::u32string_view s, bool ended) {
  std::size_t at = 1;
  while (at < s.size() && isDigit(s[at])) ++at;
  if (at == s.size() && !ended && at < kMaxEscapeLength) return needMore();
  if (at == s.size() || !isFinal(s[at])) return at == 1 ? altOf('O') : drop(at);
  const int mods = at > 1 ? modifierBits(parameters(s.substr(1, at - 1))[0]) : 0;
  return keyOf(ss3Key(s[at], mods), at + 1);
}

// ESC ESC: rxvt and others send ALT + a function or cursor key as ESC before the key's
// sequence; ALT has no code with those keys, so the key is the plain one. Any other ESC ESC
// is the Esc key, the second ESC being read anew.
EscapeResult decodeEscEsc(std::u32string_view s, bool ended) {
  if (s.size() == 1) return ended ? loneEsc() : needMore();
  if (s[1] != '[' && s[1] != 'O') return loneEsc();
  EscapeResult inner = decodeEscape(s.substr(1), ended);
  if (inner.outcome != EscapeOutcome::NeedMore) inner.used += 1;
  return inner;
}

}  // namespace

EscapeResult decodeEscape(std::u32string_view after, bool ended) {
  if (after.empty()) return ended ? loneEsc() : needMore();
  switch (after[0]) {
    case '[':
      return decodeCsi(after, ended);
    case 'O':
      return decodeSs3(after, ended);
    case kEsc:
      return decodeEscEsc(after, ended);
    default:
      return altOf(after[0]);
  }
}

}  // namespace kit::curses
