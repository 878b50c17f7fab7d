# The viewer on a real terminal, run from a copy of the demo BBS: it starts on the log's
# last day, F7 and F8 step back and forth, F4 shows the day's totals and Esc closes them,
# F10 ends with exit status 0 and the shell's screen is back.
BUILD_DIR=$1
SOURCE_DIR=$2
source "$SOURCE_DIR/tests/tmux/tmux_lib.sh"
# The title shows the version that --version gives.
TITLE="Koralog $("$BUILD_DIR/koralog" --version | cut -d" " -f2)"
tmux_lib_init
WORK=$(mktemp -d)
trap 'tmux_kill; rm -rf "$WORK"' EXIT

# Only the demo's files: not the link to a binary that `make run` leaves there.
find "$SOURCE_DIR/examples/demo" -maxdepth 1 -type f -exec cp {} "$WORK/" \;
# The program reads KORALOG.CFG and KORALOG.FLG beside itself, so it is started through a
# link in the BBS directory, as an operator would install it.
ln -s "$BUILD_DIR/koralog" "$WORK/koralog"

date_shown() {
  tmux_capture | grep -oE 'Date displayed: [A-Z][a-z]{2} [0-9]{2}-[0-9]{2}-[0-9]{2}' | head -n 1
}

tmux_start_shell 80 25
tmux_line "cd $WORK && echo printed-before"
tmux_line './koralog; echo "[exit $?]"'
tmux_wait_for "$TITLE" || tmux_fail "the viewer did not start"
tmux_wait_for "Press enter to view detail of highlighted call" || tmux_fail "no status line"
tmux_wait_for "F2=Change Log F4=View Totals" || tmux_fail "no key legend"
last=$(date_shown)
[[ -n $last ]] || tmux_fail "no date shown"

tmux_keys F7
tmux_wait_gone "$last" || tmux_fail "F7 did not change the day"
tmux_keys F8
tmux_wait_for "$last" || tmux_fail "F8 did not come back to the last day"

tmux_keys F4
# The window slides into place before it waits for its key, and the wait discards keys
# typed ahead: Esc goes once the window stands at column 15.
tmux_wait_for_line '^.{15}╔═+\[ Totals for day \]' || tmux_fail "F4 showed no totals at column 15"
tmux_wait_for "Total number of calls:" || tmux_fail "the totals have no calls line"
tmux_keys Escape
tmux_wait_gone "[ Totals for day ]" || tmux_fail "Esc did not close the totals"

tmux_keys F10
status=$(tmux_wait_exit) || tmux_fail "F10 did not end the viewer"
[[ $status == 0 ]] || tmux_fail "exit status $status, expected 0"
screen=$(tmux_capture)
grep -qF "printed-before" <<<"$screen" || tmux_fail "the shell's screen is not back"
! grep -qF "$TITLE" <<<"$screen" || tmux_fail "the viewer's screen is left behind"
flags=$(tmux_format '#{alternate_on} #{cursor_flag}')
[[ $flags == "0 1" ]] || tmux_fail "terminal modes left on (alternate cursor: $flags)"
echo "PASS"
