# The viewer as an installed program on a terminal that keeps the function keys: started
# from the build directory in a copy of the demo BBS, it finds KORALOG.CFG through
# KORALOG_DIR; ALT-1 opens the help (which names ALT-1 to ALT-0), any key closes it, ALT-4
# shows the totals, and ALT-0 ends the viewer with exit status 0.
BUILD_DIR=$1
SOURCE_DIR=$2
source "$SOURCE_DIR/tests/tmux/tmux_lib.sh"
# The title shows the version that --version gives.
TITLE="Koralog $("$BUILD_DIR/koralog" --version | cut -d" " -f2)"
tmux_lib_init
WORK=$(mktemp -d)
trap 'tmux_kill; rm -rf "$WORK"' EXIT

mkdir "$WORK/bbs" "$WORK/etc"
# The node logs stay in the BBS directory, where KORALOG.CFG names them relative to it;
# KORALOG.CFG and KORALOG.FLG move to the directory KORALOG_DIR names.
find "$SOURCE_DIR/examples/demo" -maxdepth 1 -name '*.LOG' -exec cp {} "$WORK/bbs/" \;
cp "$SOURCE_DIR/examples/demo/KORALOG.CFG" "$SOURCE_DIR/examples/demo/KORALOG.FLG" "$WORK/etc/"

tmux_start_shell 80 25
tmux_line "cd $WORK/bbs && KORALOG_DIR=$WORK/etc $BUILD_DIR/koralog; echo \"[exit \$?]\""
tmux_wait_for "$TITLE" || tmux_fail "the viewer did not start with KORALOG_DIR"
tmux_wait_for "Press enter to view detail of highlighted call" || tmux_fail "no status line"

# Each window slides into place before it waits for its key, and the wait discards keys
# typed ahead: the key that closes it goes once it stands at its column.
tmux_keys M-1
tmux_wait_for_line '^.{10}╔═+\[ Help \]' || tmux_fail "ALT-1 did not open the help at column 10"
tmux_wait_for "ALT-1 to ALT-0 - Same as F1 to F10" || tmux_fail "the help does not name ALT-1 to ALT-0"
tmux_keys Escape
tmux_wait_gone "[ Help ]" || tmux_fail "Esc did not close the help"

tmux_keys M-4
tmux_wait_for_line '^.{15}╔═+\[ Totals for day \]' || tmux_fail "ALT-4 showed no totals at column 15"
tmux_wait_for "Total number of calls:" || tmux_fail "the totals have no calls line"
tmux_keys Escape
tmux_wait_gone "[ Totals for day ]" || tmux_fail "Esc did not close the totals"

tmux_keys M-0
status=$(tmux_wait_exit) || tmux_fail "ALT-0 did not end the viewer"
[[ $status == 0 ]] || tmux_fail "exit status $status, expected 0"
echo "PASS"
