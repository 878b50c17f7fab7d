// The emergency way back to the user's terminal when the program does not end through
// CursesTerminal::stop(): a signal whose default action ends the process (Ctrl-C, SIGTERM,
// SIGHUP, SIGPIPE, the timers, a crash ...) or exit() from deep inside. Signal handlers can
// only reach process-wide state, so this is the one place that keeps some: the reset bytes
// and terminal mode to put back.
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

}  // namespace kit::curses
