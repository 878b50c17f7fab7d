# Small bash library for driving a program on a real terminal through tmux, sourced by the
# tests/tmux/*_test.sh scripts. Each session gets its own tmux server (a private -L socket),
# so a user's tmux is never touched. Usage:
#   source "$SOURCE_DIR/tests/tmux/tmux_lib.sh"
#   tmux_lib_init                      # skips the test when tmux is missing
#   tmux_start 80 25 "$BUILD/kitdemo"  # or: tmux_start_shell 80 25
#   tmux_wait_for "ready" || tmux_fail "no ready"
#   tmux_keys F1; tmux_capture; tmux_capture_colours
#   status=$(tmux_wait_exit) || tmux_fail "did not end"
# The server is killed when the script ends.

TMUX_SESSION=koralog
TMUX_SOCKET=""
TMUX_SERVERS=0

# Checks for tmux (exit 0 with SKIP when absent) and arranges the clean-up.
tmux_lib_init() {
  if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux missing"
    exit 0
  fi
  TMUX_SOCKET="koralog-$$"
  unset TMUX
  trap tmux_kill EXIT
}

tmux_cmd() {
  tmux -L "$TMUX_SOCKET" -f /dev/null "$@"
}

# The terminal type inside the session: tmux's own when terminfo knows it.
tmux_term() {
  if infocmp tmux-256color >/dev/null 2>&1; then echo tmux-256color; else echo xterm-256color; fi
}

# tmux_start COLS ROWS COMMAND...: a detached session of that size running the command,
# in a UTF-8 locale. Extra environment for the command goes in TMUX_ENV (an array of
# NAME=VALUE words).
tmux_start() {
  local cols=$1 rows=$2
  shift 2
  # Each session gets a server of its own: one killed just before may still be going away on
  # its socket, and a new session on that socket would find it and fail with it.
  TMUX_SERVERS=$((TMUX_SERVERS + 1))
  TMUX_SOCKET="koralog-$$-$TMUX_SERVERS"
  local env_args=(-e LANG=C.UTF-8 -e LC_ALL=C.UTF-8)
  local pair
  for pair in "${TMUX_ENV[@]}"; do env_args+=(-e "$pair"); done
  # remain-on-exit keeps the pane, and what it shows, when the command ends; the wrapping
  # shell prints the exit status for tmux_wait_exit (tmux itself may not learn it). tmux
  # sets the pane's TERM from default-terminal, over any TERM given with -e.
  tmux_cmd start-server \; set-option -g remain-on-exit on \; \
    set-option -g default-terminal "$(tmux_term)" \; \
    new-session -d -s "$TMUX_SESSION" -x "$cols" -y "$rows" "${env_args[@]}" \
    bash --norc --noprofile -c '"$@"; echo "[exit $?]"' tmux_start "$@"
}

# A plain bash with a fixed prompt, for tests that run a program and look at the shell
# afterwards; core dumps are off so crash tests leave no files.
tmux_start_shell() {
  tmux_start "$1" "$2" env PS1='shell$ ' bash --norc --noprofile
  tmux_wait_for 'shell$' || tmux_fail "the shell did not start"
  tmux_line "ulimit -c 0; clear"
}

# Types a line into the pane and presses Enter.
tmux_line() {
  tmux_cmd send-keys -t "$TMUX_SESSION" -l "$1"
  tmux_cmd send-keys -t "$TMUX_SESSION" Enter
}

# Sends tmux key names (F1, M-x, NPage, Escape, C-c, q ...).
tmux_keys() {
  tmux_cmd send-keys -t "$TMUX_SESSION" "$@"
}

# The pane's text, and the pane with its colours as SGR escape sequences.
tmux_capture() {
  tmux_cmd capture-pane -p -t "$TMUX_SESSION"
}
# Everything the pane printed, history included, wrapped lines joined.
tmux_capture_all() {
  tmux_cmd capture-pane -p -J -S - -t "$TMUX_SESSION"
}
tmux_capture_colours() {
  tmux_cmd capture-pane -p -e -t "$TMUX_SESSION"
}

# A tmux format of the pane, e.g. '#{pane_title}' or '#{pane_pid}'.
tmux_format() {
  tmux_cmd display-message -p -t "$TMUX_SESSION" "$1"
}

# tmux_wait_for TEXT [SECONDS]: polls the pane until it shows TEXT (a fixed string).
tmux_wait_for() {
  local text=$1 limit=${2:-10}
  local deadline=$((SECONDS + limit))
  while ((SECONDS <= deadline)); do
    if tmux_capture | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  return 1
}

# tmux_wait_for_line REGEX: polls the pane until a line matches the extended regular
# expression, matched by characters, not bytes (box glyphs are one character each).
tmux_wait_for_line() {
  local deadline=$((SECONDS + 10))
  while ((SECONDS <= deadline)); do
    if tmux_capture | LC_ALL=C.UTF-8 grep -qE -- "$1"; then return 0; fi
    sleep 0.05
  done
  return 1
}

# tmux_wait_gone TEXT [SECONDS]: polls the pane until TEXT is no longer shown.
tmux_wait_gone() {
  local text=$1 limit=${2:-10}
  local deadline=$((SECONDS + limit))
  while ((SECONDS <= deadline)); do
    if ! tmux_capture | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  return 1
}

# tmux_wait_exit [SECONDS]: polls until the command started by tmux_start (or a line
# typed as  prog; echo "[exit $?]"  in a shell) has ended; prints its exit status, 128 + the
# signal number when a signal ended it.
tmux_wait_exit() {
  local limit=${1:-10}
  local deadline=$((SECONDS + limit))
  local found
  while ((SECONDS <= deadline)); do
    found=$(tmux_capture_all | grep -oE '\[exit [0-9]+\]' | tail -n 1)
    if [[ -n $found ]]; then
      found=${found#\[exit }
      echo "${found%\]}"
      return 0
    fi
    sleep 0.05
  done
  return 1
}

# Fails the test with a message and the pane as it stands.
tmux_fail() {
  echo "FAIL: $*"
  echo "----- pane -----"
  tmux_capture 2>/dev/null
  echo "----------------"
  exit 1
}

tmux_kill() {
  tmux_cmd kill-server >/dev/null 2>&1 || true
}
