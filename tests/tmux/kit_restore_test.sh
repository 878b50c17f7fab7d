# The terminal is given back on every way out of the program: a normal end, exit() from
# deep inside, Ctrl-C, SIGTERM, SIGHUP, crash signals, and the other signals whose default
# action ends a process (SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM). Afterwards the shell's screen
# (text printed before the program) is back, the alternate screen, keypad and mouse modes
# are off, the cursor shows, the tty modes are as before, and a signal still ends the
# program with its own status.
BUILD_DIR=$1
SOURCE_DIR=$2
source "$SOURCE_DIR/tests/tmux/tmux_lib.sh"
tmux_lib_init
WORK=$(mktemp -d)
trap 'tmux_kill; rm -rf "$WORK"' EXIT

# Runs the demo as a plain child (no job control to repair the tty for us), with its pid in
# $WORK/pid and the tty modes saved before and after. The INT trap lets this script go on
# after Ctrl-C while the demo keeps the default action.
cat >"$WORK/run.sh" <<'SCRIPT'
trap ':' INT
stty -g >"$1/before"
sh -c 'echo $$ >"$1/pid"; exec "$2"' sh "$1" "$2"
echo "[exit $?]"
stty -g >"$1/after"
SCRIPT

# way out, then the exit status the shell must see.
cases=(q 0  e 3  C-c 130  TERM 143  HUP 129  SEGV 139  ABRT 134  PIPE 141  USR1 138  USR2 140
  ALRM 142)
for ((i = 0; i < ${#cases[@]}; i += 2)); do
  how=${cases[i]}
  want=${cases[i + 1]}
  rm -f "$WORK/pid" "$WORK/before" "$WORK/after"
  tmux_start_shell 80 25
  tmux_line "echo printed-before-$how"
  tmux_line "bash $WORK/run.sh $WORK $BUILD_DIR/kitdemo"
  tmux_wait_for "ready" || tmux_fail "$how: the demo did not start"
  case $how in
    q | e | C-c) tmux_keys "$how" ;;
    *) kill -s "$how" "$(cat "$WORK/pid")" ;;
  esac
  status=$(tmux_wait_exit) || tmux_fail "$how: the demo did not end"
  [[ $status == "$want" ]] || tmux_fail "$how: exit status $status, expected $want"
  screen=$(tmux_capture)
  grep -qF "printed-before-$how" <<<"$screen" || tmux_fail "$how: the shell's screen is not back"
  ! grep -qF "Kit demo" <<<"$screen" || tmux_fail "$how: the demo's screen is left behind"
  flags=$(tmux_format '#{alternate_on} #{keypad_flag} #{keypad_cursor_flag} #{mouse_any_flag} #{cursor_flag}')
  [[ $flags == "0 0 0 0 1" ]] || tmux_fail "$how: terminal modes left on (alt keypad cursor-keys mouse cursor: $flags)"
  for _ in $(seq 100); do [[ -s $WORK/after ]] && break; sleep 0.05; done
  cmp -s "$WORK/before" "$WORK/after" || tmux_fail "$how: tty modes not restored"
  tmux_kill
done
echo "PASS"
