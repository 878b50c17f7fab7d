# The Windows program's viewer in Wine's console, inside tmux: the frame, the bar moved to
# another call and its detail opened with Enter, F1's help, F4's totals, and F10 ending with
# exit status 0, the viewer's screen gone and the shell taking lines again. (Wine's console
# cannot show the shell's earlier lines again, which it never held; Windows does, as the
# program draws in a screen buffer of its own.) Usage: viewer_wine_test.sh WINDOWS_BUILD SOURCE
WINDOWS_BUILD=$(cd "$1" && pwd)
SOURCE_DIR=$2
source "$SOURCE_DIR/tests/tmux/tmux_lib.sh"
tmux_lib_init
WORK=$(mktemp -d)
trap 'tmux_kill; rm -rf "$WORK"' EXIT

find "$SOURCE_DIR/examples/demo" -maxdepth 1 -type f -exec cp {} "$WORK/" \;
cp "$WINDOWS_BUILD/koralog.exe" "$WORK/"
TMUX_ENV=(WINEPREFIX="$WINDOWS_BUILD/wineprefix" WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml=")

# The detail window's first line: the header of the call under the bar.
detail_header() {
  tmux_capture | grep -oE '[0-9]{2}-[0-9]{2}-[0-9]{2} \([0-9:]+\) +[A-Z][A-Za-z .]+' | head -n 1
}

tmux_start_shell 80 25
tmux_line "cd $WORK && unset DISPLAY"
tmux_line 'wine koralog.exe; echo "[exit $?]"'
tmux_wait_for "Koralog 2.22" 60 || tmux_fail "the viewer did not start"
tmux_wait_for "F2=Change Log F4=View Totals" 20 || tmux_fail "no key legend"
tmux_wait_for_line '╔═+' || tmux_fail "no box glyphs in the frame"

tmux_keys Home
sleep 1
tmux_keys Enter
tmux_wait_for "End.. Press any key" 20 || tmux_fail "Enter showed no detail"
first=$(detail_header)
[[ -n $first ]] || tmux_fail "the detail shows no call header"
tmux_keys Escape
tmux_wait_gone "End.. Press any key" 20 || tmux_fail "Esc did not close the detail"
tmux_keys Down
sleep 1
tmux_keys Enter
tmux_wait_for "End.. Press any key" 20 || tmux_fail "Enter after Down showed no detail"
second=$(detail_header)
[[ -n $second && $second != "$first" ]] || tmux_fail "Down did not move the bar ($first / $second)"
tmux_keys Escape
tmux_wait_gone "End.. Press any key" 20 || tmux_fail "Esc did not close the second detail"

# A window slides into place before it waits for its key, and the wait discards keys typed
# ahead: Esc goes once the window stands in its place.
tmux_keys F1
tmux_wait_for_line '^.{10}╔═+\[ Help \]' || tmux_fail "F1 showed no help at column 10"
sleep 0.5
tmux_keys Escape
tmux_wait_gone "[ Help ]" 20 || tmux_fail "Esc did not close the help"

tmux_keys F4
tmux_wait_for_line '^.{15}╔═+\[ Totals for day \]' || tmux_fail "F4 showed no totals at column 15"
tmux_wait_for "Total number of calls:" 20 || tmux_fail "the totals have no calls line"
sleep 0.5
tmux_keys Escape
tmux_wait_gone "[ Totals for day ]" 20 || tmux_fail "Esc did not close the totals"

tmux_keys F10
status=$(tmux_wait_exit 30) || tmux_fail "F10 did not end the viewer"
[[ $status == 0 ]] || tmux_fail "exit status $status, expected 0"
! tmux_capture | grep -qF "Koralog 2.22" || tmux_fail "the viewer's screen is left behind"
tmux_line "echo typed-after"
tmux_wait_for_line '^typed-after' || tmux_fail "the shell does not take lines after the viewer"

# Ctrl-C ends the viewer through the console's break handler, the console given back.
tmux_line "clear"
tmux_cmd clear-history -t "$TMUX_SESSION"
tmux_line 'wine koralog.exe; echo "[exit $?]"'
tmux_wait_for "F2=Change Log F4=View Totals" 60 || tmux_fail "the viewer did not start again"
tmux_keys C-c
status=$(tmux_wait_exit 30) || tmux_fail "Ctrl-C did not end the viewer"
[[ $status != 0 ]] || tmux_fail "Ctrl-C ended with exit status 0"
! tmux_capture | grep -qF "Koralog 2.22" || tmux_fail "the viewer's screen is left after Ctrl-C"
tmux_line "echo typed-after-break"
tmux_wait_for_line '^typed-after-break' || tmux_fail "the shell does not take lines after Ctrl-C"
echo "PASS"
