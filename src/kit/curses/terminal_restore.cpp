// Gives the terminal back when the process dies by a signal or calls exit() while curses
// holds the terminal, then lets the signal take its default course so the exit status
// tells what happened.
#include "kit/curses/terminal_restore.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace kit::curses {

namespace {

constexpr std::array<int, 10> kSignals = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                          SIGABRT, SIGBUS,  SIGFPE, SIGILL,  SIGSYS};

// Process-wide because signal handlers and atexit functions take no arguments.
struct RestoreState {
  volatile std::sig_atomic_t armed = 0;
  int fd = -1;
  std::array<char, 512> bytes{};
  std::size_t length = 0;
  struct termios mode {};
  std::array<struct sigaction, kSignals.size()> previous{};
  bool atExitRegistered = false;
};

RestoreState& state() {
  static RestoreState s;
  return s;
}

void onFatalSignal(int sig) {
  const int savedErrno = errno;
  restoreNow();
  // SA_RESETHAND has put the default action back: raising again ends the process with
  // the signal's own status (and core dump, for a crash).
  std::raise(sig);
  errno = savedErrno;
}

void onExit() { restoreNow(); }

}  // namespace

void armRestore(int fd, const std::string& resetBytes, const termios& mode) {
  RestoreState& s = state();
  s.armed = 0;
  s.fd = fd;
  s.length = std::min(resetBytes.size(), s.bytes.size());
  std::memcpy(s.bytes.data(), resetBytes.data(), s.length);
  s.mode = mode;
  if (!s.atExitRegistered) s.atExitRegistered = std::atexit(onExit) == 0;

  struct sigaction action {};
  action.sa_handler = onFatalSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    sigaction(kSignals[i], nullptr, &s.previous[i]);
    if (s.previous[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &action, nullptr);
  }
  s.armed = 1;
}

void disarmRestore() {
  RestoreState& s = state();
  if (!s.armed) return;
  s.armed = 0;
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &s.previous[i], nullptr);
}

void restoreNow() {
  RestoreState& s = state();
  if (!s.armed) return;
  s.armed = 0;
  std::size_t done = 0;
  while (done < s.length) {
    const ssize_t n = write(s.fd, s.bytes.data() + done, s.length - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      break;
    }
  }
  tcsetattr(s.fd, TCSANOW, &s.mode);
}

}  // namespace kit::curses
