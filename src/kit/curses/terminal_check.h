// Whether the terminal that TERM names can show the kit's screen at all, decided from its
// terminfo description before curses writes a single byte to it.
#pragma once

#include <string>

namespace kit::curses {

// False, with the message for the user, when terminfo does not know the terminal or the
// terminal cannot place the cursor (a dumb terminal would get the screen as a scrolling
// stream of text).
bool terminalCanShowScreen(int fd, std::string& whyNot);

}  // namespace kit::curses
