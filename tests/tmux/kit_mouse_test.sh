# The mouse on a real terminal reaches the kit as input events at screen cells: the wheel
# moves the pick list's bar and a double click on an entry picks it. The mouse reports are
# typed into the pane in the terminal's X10 encoding (ESC [ M, then button, column and row,
# each plus 32, columns and rows from 1).
BUILD_DIR=$1
SOURCE_DIR=$2
source "$SOURCE_DIR/tests/tmux/tmux_lib.sh"
tmux_lib_init

# mouse_report BUTTON ROW COL: one report for a screen cell counted from 0.
mouse_report() {
  printf '\e[M%b%b%b' "\\$(printf '%03o' $((32 + $1)))" \
    "\\$(printf '%03o' $((33 + $3)))" "\\$(printf '%03o' $((33 + $2)))"
}
PRESS=0 RELEASE=3 WHEEL_UP=64 WHEEL_DOWN=65

infocmp tmux-256color >/dev/null 2>&1 || { echo "SKIP: no tmux-256color terminfo"; exit 0; }
tmux_start 80 25 "$BUILD_DIR/kitdemo"
tmux_wait_for "ready" || tmux_fail "the demo did not start"

# The pick list spans rows 15-21 and columns 51-69 inside its border: Alpha on row 15.
tmux_keys p
tmux_wait_for "Charlie" || tmux_fail "the pick list did not open"
tmux_keys -l "$(mouse_report $WHEEL_DOWN 16 55)$(mouse_report $WHEEL_DOWN 16 55)"
tmux_keys -l "$(mouse_report $WHEEL_UP 16 55)$(mouse_report $WHEEL_DOWN 16 55)"
tmux_keys Enter
tmux_wait_for "picked Charlie" || tmux_fail "the wheel did not move the bar to Charlie"

tmux_keys p
tmux_wait_for "Charlie" || tmux_fail "the pick list did not open again"
click="$(mouse_report $PRESS 18 55)$(mouse_report $RELEASE 18 55)"
tmux_keys -l "$click$click"
tmux_wait_for "picked Delta" || tmux_fail "a double click on Delta did not pick it"

tmux_keys q
echo "PASS"
