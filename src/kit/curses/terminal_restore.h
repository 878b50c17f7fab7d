// The emergency way back to the user's terminal when the program does not end through
// CursesTerminal::stop(): a signal whose default action ends the process (Ctrl-C, SIGTERM,
// SIGHUP, SIGPIPE, the timers, a crash ...) or exit() from deep inside; and the way out and
// back in around a stop (Ctrl-Z, then fg). Signal handlers can only reach process-wide
// state, so this is the one place that keeps some: the reset bytes and terminal mode to put
// back, and whether the process was continued.
#pragma once

#include <termios.h>

#include <string>

namespace kit::curses {

// Remembers what undoes the curses mode (bytes for the terminal on fd, and the mode that
// tcgetattr read before curses started) and installs the signal handlers that write them.
// Signals the process ignores stay ignored.
void armRestore(int fd, const std::string& resetBytes, const termios& mode);

// The terminal was given back the ordinary way: puts back the signal handlers that were
// in place before armRestore.
void disarmRestore();

// Writes the reset bytes and puts the terminal mode back when armed; only
// async-signal-safe calls, so signal handlers use it.
void restoreNow();

// True once after the process was continued (SIGCONT): the terminal, given back for the
// stop, must be taken again and the whole screen drawn anew.
bool takeResumed();

}  // namespace kit::curses
