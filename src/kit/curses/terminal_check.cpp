// Reads the terminal's description on its own (term.h's capability macros stay in this
// file) and lets it go again, so that newterm starts from a clean slate.
#include "kit/curses/terminal_check.h"

#include <curses.h>
#include <term.h>

#include <cstdlib>

namespace kit::curses {

bool terminalCanShowScreen(int fd, std::string& whyNot) {
  const char* name = std::getenv("TERM");
  const std::string refusal =
      std::string("Koralog cannot drive this terminal (TERM=") + (name ? name : "") + ")";
  int error = 0;
  if (setupterm(nullptr, fd, &error) != OK) {
    whyNot = refusal + ".";
    return false;
  }
  const char* move = tigetstr(const_cast<char*>("cup"));
  const bool addressable = move != nullptr && move != reinterpret_cast<const char*>(-1);
  del_curterm(cur_term);
  if (!addressable) whyNot = refusal + ": it cannot place the cursor.";
  return addressable;
}

}  // namespace kit::curses
