// Gives the terminal back when the process dies by a signal or calls exit() while curses
// holds the terminal, then lets the signal take its default course so the exit status
// tells what happened. A stop signal gives the terminal back, stops, and on continuing
// leaves a note for the terminal's next read, which takes the terminal again.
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

// Every signal whose default action ends the process, by name (the real-time signals are
// added at run time). Where SIGIO is a separate signal it is ignored by default.
constexpr int kFatalSignals[] = {
    SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGSEGV, SIGABRT,   SIGBUS,  SIGFPE,  SIGILL,  SIGSYS,
    SIGTRAP,   SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
};

constexpr int kSignalSlots = NSIG;

// Process-wide because signal handlers and atexit functions take no arguments.
struct RestoreState {
  volatile std::sig_atomic_t armed = 0;
  volatile std::sig_atomic_t resumed = 0;
  int fd = -1;
  std::array<char, 512> bytes{};
  std::size_t length = 0;
  struct termios mode {};
  std::array<struct sigaction, kSignalSlots> previous{};
  std::array<bool, kSignalSlots> installed{};
  bool atExitRegistered = false;
};

RestoreState& state() {
  static RestoreState s;
  return s;
}

// The reset bytes and the user's terminal mode; async-signal-safe.
void giveBack(const RestoreState& s) {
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

void onFatalSignal(int sig) {
  const int savedErrno = errno;
  restoreNow();
  // SA_RESETHAND has put the default action back: raising again ends the process with
  // the signal's own status (and core dump, for a crash).
  std::raise(sig);
  errno = savedErrno;
}

void onContinue(int /*sig*/) { state().resumed = 1; }

void setAction(int sig, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(sig, &action, nullptr);
}

// Ctrl-Z: gives the terminal back (staying armed), then stops as the default action would.
// Continuing runs onContinue first and returns here, where the handler is put back.
// Neither handler restarts an interrupted read, so the terminal's read sees the note at once.
void onStop(int sig) {
  const int savedErrno = errno;
  const RestoreState& s = state();
  if (s.armed) giveBack(s);
  setAction(sig, SIG_DFL, 0);
  sigset_t stopOnly;
  sigemptyset(&stopOnly);
  sigaddset(&stopOnly, sig);
  sigprocmask(SIG_UNBLOCK, &stopOnly, nullptr);
  std::raise(sig);
  setAction(sig, onStop, 0);
  errno = savedErrno;
}

void onExit() { restoreNow(); }

// Installs a handler unless the process ignores the signal, remembering what it replaced.
void install(RestoreState& s, int sig, void (*handler)(int), int flags) {
  if (sig <= 0 || sig >= kSignalSlots || s.installed[sig]) return;
  if (sigaction(sig, nullptr, &s.previous[sig]) != 0) return;
  const bool ignored =
      !(s.previous[sig].sa_flags & SA_SIGINFO) && s.previous[sig].sa_handler == SIG_IGN;
  if (ignored) return;
  setAction(sig, handler, flags);
  s.installed[sig] = true;
}

}  // namespace

void armRestore(int fd, const std::string& resetBytes, const termios& mode) {
  RestoreState& s = state();
  s.armed = 0;
  s.resumed = 0;
  s.fd = fd;
  s.length = std::min(resetBytes.size(), s.bytes.size());
  std::memcpy(s.bytes.data(), resetBytes.data(), s.length);
  s.mode = mode;
  if (!s.atExitRegistered) s.atExitRegistered = std::atexit(onExit) == 0;

  for (int sig : kFatalSignals) install(s, sig, onFatalSignal, SA_RESETHAND | SA_NODEFER);
#ifdef SIGRTMIN
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) {
    install(s, sig, onFatalSignal, SA_RESETHAND | SA_NODEFER);
  }
#endif
  install(s, SIGTSTP, onStop, 0);
  install(s, SIGCONT, onContinue, 0);
  s.armed = 1;
}

void disarmRestore() {
  RestoreState& s = state();
  if (!s.armed) return;
  s.armed = 0;
  for (int sig = 1; sig < kSignalSlots; ++sig) {
    if (!s.installed[sig]) continue;
    sigaction(sig, &s.previous[sig], nullptr);
    s.installed[sig] = false;
  }
}

void restoreNow() {
  RestoreState& s = state();
  if (!s.armed) return;
  s.armed = 0;
  giveBack(s);
}

bool takeResumed() {
  RestoreState& s = state();
  if (!s.resumed) return false;
  s.resumed = 0;
  return true;
}

}  // namespace kit::curses
