// The headless terminal of the tests: keys come from a script, the screen is kept in memory,
// and named marks in the script record the screen as it stood when the program asked for
// the key after the mark. When the script runs out, the next wait for a key throws
// ScriptEnded, so a program under test always ends. A poll for a waiting key (a scan that
// checks the keyboard between lines) takes keys up to the next mark but never passes one:
// put a mark before the keys meant for the screen that follows a scan. Like the ncurses
// terminal, it takes Ctrl-L as a redraw, not a key, and while a resize in the script has
// made it smaller than 80 by 25 it passes on only the keys that end a program. Its clock
// moves only when the program pauses, when the script lets time pass without input (an idle
// item, which a wait with a timeout meets as time without a key), or on every reading when
// a clock step is set; an action item runs the test's own code (appending to a log, say)
// when a wait reaches it.
// It can ask the kit to check its own bookkeeping at every wait for a key (setSelfCheck).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "kit/terminal.h"

namespace kit {

struct ScriptMark {
  std::string name;
};
struct ScriptResize {
  int rows = 0;
  int cols = 0;
};
struct ScriptIdle {
  int millis = 0;  // time that passes with no input
};
struct ScriptAction {
  std::function<void()> run;
};
using ScriptItem = std::variant<InputEvent, ScriptMark, ScriptResize, ScriptIdle, ScriptAction>;

class ScriptTerminal : public Terminal {
 public:
  explicit ScriptTerminal(std::vector<ScriptItem> script = {});

  // Script building: keys, marks, mouse events.
  ScriptTerminal& key(Key k);
  ScriptTerminal& keys(std::initializer_list<Key> ks);
  ScriptTerminal& text(std::string_view typed);  // each character as its PC key code
  ScriptTerminal& mark(std::string name);
  ScriptTerminal& mouse(MouseAction action, int row, int col);
  ScriptTerminal& resize(int rows, int cols);         // the user resizes the terminal here
  ScriptTerminal& idle(int millis);                   // the user does nothing for a while
  ScriptTerminal& action(std::function<void()> run);  // runs when a wait reaches it

  // Every reading of the clock moves it on by millis: work that takes time.
  void setClockStep(int millis) { clockStep_ = millis; }
  // Called with the screen at every present.
  void onPresent(std::function<void(const Screen&)> watch) { onPresent_ = std::move(watch); }

  // Size the terminal reports to start(); smaller than 80 by 25 is refused.
  void setSize(int rows, int cols);
  // Asks the kit to check its window stack and screen before every wait for a key.
  void setSelfCheck(bool on) { selfCheck_ = on; }
  bool wantsSelfCheck() const override { return selfCheck_; }

  bool start(std::string& whyNot) override;
  void stop() override;
  void present(const Screen& screen, const CursorState& cursor) override;
  std::optional<InputEvent> readEvent(bool wait) override;
  std::optional<InputEvent> readEventWithin(int millis) override;
  void discardTypeAhead() override;
  void bell() override;
  void setMouse(bool on) override;
  long long nowMillis() override;
  void pause(int millis) override;

  // What the tests read.
  const Screen& shown() const { return shown_; }         // last presented screen
  const CursorState& cursor() const { return cursor_; }  // last presented cursor
  const Screen& at(const std::string& markName) const;   // screen recorded at a mark
  const CursorState& cursorAt(const std::string& markName) const;
  bool reached(const std::string& markName) const;
  int bells() const { return bells_; }
  int presents() const { return presents_; }
  int redraws() const { return redraws_; }  // Ctrl-L presses taken as redraws
  bool started() const { return started_; }
  bool stopped() const { return stopped_; }
  bool mouseOn() const { return mouseOn_; }
  // Keys left unread when the program ended.
  std::size_t remaining() const { return script_.size() - next_; }

 private:
  enum class Read { Poll, Wait, Within };
  // The next event of the script for a read of that kind; Within waits at most millis.
  std::optional<InputEvent> take(Read read, int millis);
  bool passes(const InputEvent& event);

  std::vector<ScriptItem> script_;
  std::size_t next_ = 0;
  Screen shown_;
  CursorState cursor_;
  std::map<std::string, Screen> marks_;
  std::map<std::string, CursorState> markCursors_;
  int rows_ = 25;
  int cols_ = 80;
  int bells_ = 0;
  int redraws_ = 0;
  long long clock_ = 0;
  int clockStep_ = 0;
  int presents_ = 0;
  std::function<void(const Screen&)> onPresent_;
  bool started_ = false;
  bool stopped_ = false;
  bool mouseOn_ = false;
  bool selfCheck_ = false;
};

}  // namespace kit
