// The headless terminal: scripted keys and mouse events, marks that record the presented
// screen, and a clock that only moves when the program pauses.
#include "kit/script_terminal.h"

#include <algorithm>
#include <stdexcept>

#include "kit/kit.h"

namespace kit {

ScriptTerminal::ScriptTerminal(std::vector<ScriptItem> script) : script_(std::move(script)) {}

ScriptTerminal& ScriptTerminal::key(Key k) {
  script_.emplace_back(InputEvent{k});
  return *this;
}

ScriptTerminal& ScriptTerminal::keys(std::initializer_list<Key> ks) {
  for (Key k : ks) key(k);
  return *this;
}

ScriptTerminal& ScriptTerminal::text(std::string_view typed) {
  for (char c : typed) key(charKey(c));
  return *this;
}

ScriptTerminal& ScriptTerminal::mark(std::string name) {
  script_.emplace_back(ScriptMark{std::move(name)});
  return *this;
}

ScriptTerminal& ScriptTerminal::mouse(MouseAction action, int row, int col) {
  script_.emplace_back(InputEvent{kit::keys::None, action, row, col});
  return *this;
}

ScriptTerminal& ScriptTerminal::resize(int rows, int cols) {
  script_.emplace_back(ScriptResize{rows, cols});
  return *this;
}

ScriptTerminal& ScriptTerminal::idle(int millis) {
  script_.emplace_back(ScriptIdle{millis});
  return *this;
}

ScriptTerminal& ScriptTerminal::action(std::function<void()> run) {
  script_.emplace_back(ScriptAction{std::move(run)});
  return *this;
}

void ScriptTerminal::setSize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
}

bool ScriptTerminal::start(std::string& whyNot) {
  if (rows_ < kScreenRows || cols_ < kScreenCols) {
    whyNot = "The terminal must show at least 80 columns and 25 rows.";
    return false;
  }
  started_ = true;
  return true;
}

void ScriptTerminal::stop() { stopped_ = true; }

void ScriptTerminal::present(const Screen& screen, const CursorState& cursor) {
  shown_ = screen;
  cursor_ = cursor;
  ++presents_;
  if (onPresent_) onPresent_(shown_);
}

// A wait passes over marks, recording the screen at each; a poll stops at a mark, so that
// keys meant for the reads after a mark are not taken by a scan that polls the keyboard.
std::optional<InputEvent> ScriptTerminal::readEvent(bool wait) {
  return take(wait ? Read::Wait : Read::Poll, 0);
}

std::optional<InputEvent> ScriptTerminal::readEventWithin(int millis) {
  return take(Read::Within, millis);
}

// Marks, actions and idle time stop a poll; a wait with a timeout passes them as a wait
// does, but comes back empty when idle time uses up its own time.
std::optional<InputEvent> ScriptTerminal::take(Read read, int millis) {
  int left = std::max(millis, 0);
  while (next_ < script_.size()) {
    ScriptItem& item = script_[next_];
    const bool polled = std::holds_alternative<ScriptMark>(item) ||
                        std::holds_alternative<ScriptAction>(item) ||
                        std::holds_alternative<ScriptIdle>(item);
    if (polled && read == Read::Poll) return std::nullopt;
    if (auto* idle = std::get_if<ScriptIdle>(&item)) {
      const int passed = read == Read::Within ? std::min(left, idle->millis) : idle->millis;
      clock_ += passed;
      idle->millis -= passed;
      left -= passed;
      if (idle->millis <= 0) ++next_;
      if (read == Read::Within && left == 0) return std::nullopt;
      continue;
    }
    ++next_;
    if (const auto* m = std::get_if<ScriptMark>(&item)) {
      marks_[m->name] = shown_;
      markCursors_[m->name] = cursor_;
    } else if (auto* a = std::get_if<ScriptAction>(&item)) {
      std::function<void()> run = std::move(a->run);  // it may add to the script
      if (run) run();
    } else if (const auto* r = std::get_if<ScriptResize>(&item)) {
      rows_ = r->rows;
      cols_ = r->cols;
    } else if (passes(std::get<InputEvent>(item))) {
      return std::get<InputEvent>(item);
    }
  }
  if (read != Read::Poll) throw ScriptEnded{};
  return std::nullopt;
}

// Ctrl-L redraws and is no key; a terminal too small for the screen passes only the keys
// that end a program.
bool ScriptTerminal::passes(const InputEvent& event) {
  if (event.mouse == MouseAction::None && event.key == kit::keys::CtrlL) {
    ++redraws_;
    return false;
  }
  if (rows_ >= kScreenRows && cols_ >= kScreenCols) return true;
  return event.mouse == MouseAction::None && keyPassesSizeNotice(event.key);
}

void ScriptTerminal::discardTypeAhead() {}

void ScriptTerminal::bell() { ++bells_; }

void ScriptTerminal::setMouse(bool on) { mouseOn_ = on; }

long long ScriptTerminal::nowMillis() {
  clock_ += clockStep_;
  return clock_;
}

void ScriptTerminal::pause(int millis) { clock_ += millis; }

const Screen& ScriptTerminal::at(const std::string& markName) const {
  auto it = marks_.find(markName);
  if (it == marks_.end()) throw std::out_of_range("mark not reached: " + markName);
  return it->second;
}

const CursorState& ScriptTerminal::cursorAt(const std::string& markName) const {
  auto it = markCursors_.find(markName);
  if (it == markCursors_.end()) throw std::out_of_range("mark not reached: " + markName);
  return it->second;
}

bool ScriptTerminal::reached(const std::string& markName) const {
  return marks_.count(markName) != 0;
}

}  // namespace kit
