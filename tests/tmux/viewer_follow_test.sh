# Follow mode on a real terminal, from a copy of the demo BBS: started with FOLLOW, the viewer
# shows calls that a writer appends to the node log while it runs, moves to the new day the
# writer begins and keeps up with it, and stops following at the next other command (F7);
# a log then cut short is shown at its last day by the command after that.
BUILD_DIR=$1
SOURCE_DIR=$2
source "$SOURCE_DIR/tests/tmux/tmux_lib.sh"
tmux_lib_init
WORK=$(mktemp -d)
WRITER=""
trap 'tmux_kill; [[ -n $WRITER ]] && kill "$WRITER" 2>/dev/null; rm -rf "$WORK"' EXIT

find "$SOURCE_DIR/examples/demo" -maxdepth 1 -type f -exec cp {} "$WORK/" \;
ln -s "$BUILD_DIR/koralog" "$WORK/koralog"
LOG="$WORK/NODE1.LOG"

# call NAME TIME: one call of 12-31-99, later than every day of the demo, as the BBS writes it.
call() {
  printf '12-31-99 (%s)  %s (2400)\r\n      Security:        20 \r\n' "$2" "$1"
  printf '      Minutes Used:    5\r\n      %s Off at normal logoff\r\n' "$1"
}

tmux_start_shell 80 25
tmux_line "cd $WORK"
tmux_line './koralog follow; echo "[exit $?]"'
tmux_wait_for "Following the log: new calls appear as they come" || tmux_fail "not following"

# The writer appends five calls, one every 0.3 s, while the viewer waits for keys.
(
  for i in 1 2 3 4 5; do
    sleep 0.3
    call "WRITER NUMBER$i" "23:0$i" >>"$LOG"
  done
) &
WRITER=$!
tmux_wait_for "Date displayed: Fri 12-31-99" 5 || tmux_fail "the view did not move to the new day"
tmux_wait_for "Writer Number5" 5 || tmux_fail "the fifth call written did not appear"
wait "$WRITER"
WRITER=""
screen=$(tmux_capture)
for i in 1 2 3 4 5; do
  grep -qF "Writer Number$i" <<<"$screen" || tmux_fail "call $i is missing"
done
grep -qF "Range: 03-01-94 to 12-31-99" <<<"$screen" || tmux_fail "the range does not reach the new day"
grep -qF "Following the log" <<<"$screen" || tmux_fail "the status line no longer says the view follows"

# Another command ends following: calls written afterwards do not show by themselves.
tmux_keys F7
tmux_wait_for "Press enter to view detail of highlighted call" || tmux_fail "F7 did not end following"
tmux_wait_for "Date displayed: Mon 03-21-94" || tmux_fail "F7 did not go back a day"
call "UNSEEN CALLER" "23:30" >>"$LOG"
sleep 1
! tmux_capture | grep -qF "Unseen Caller" || tmux_fail "a call appeared while not following"

# The log cut short: the next command shows its last day and says so.
head -c 2000 "$WORK/NODE2.LOG" >"$LOG"
tmux_keys F8
tmux_wait_for "The log was truncated; showing its last day" || tmux_fail "the cut log was not noticed"
tmux_wait_for "Date displayed: Tue 03-01-94" || tmux_fail "the cut log's last day is not shown"

tmux_keys F10
status=$(tmux_wait_exit) || tmux_fail "F10 did not end the viewer"
[[ $status == 0 ]] || tmux_fail "exit status $status, expected 0"
echo "PASS"
