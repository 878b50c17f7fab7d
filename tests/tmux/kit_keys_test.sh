# Keys typed on a real terminal reach the kit as PC key codes: function keys, the cursor
# and editing block, ALT+letter from the ESC prefix, ALT-1 and ALT-0 as F1 and F10, a lone
# Esc at once, Backspace in its forms, Ctrl+letter and printable characters with their
# scan codes; the sequences other terminals send for those keys (VT220, rxvt, the Linux
# console, cursor keys outside keypad mode, modifiers) give the same codes, and sequences
# that are no key are dropped whole; and the pick list follows the arrows and Enter.
BUILD_DIR=$1
SOURCE_DIR=$2
source "$SOURCE_DIR/tests/tmux/tmux_lib.sh"
tmux_lib_init

tmux_start 80 25 "$BUILD_DIR/kitdemo"
tmux_wait_for "ready" || tmux_fail "the demo did not start"

# tmux key name, then the PC code the demo must print for it.
cases=(
  F1 3B00  F10 4400  F5 3F00  M-x 2D00  M-d 2000  NPage 5100  PPage 4900
  M-1 3B00  M-0 4400  Home 4700  End 4F00  Up 4800  Down 5000  Left 4B00  Right 4D00
  IC 5200  DC 5300
  Escape 011B  Tab 0F09  BTab 0F00  BSpace 0E08  C-h 0E08  Enter 1C0D  C-a 1E01
  a 1E61  A 1E41  1 0231  Space 3920
)
count=0
# check_keys NAME CODE...: sends each tmux key name and waits for its code, numbered.
check_keys() {
  while (($# >= 2)); do
    count=$((count + 1))
    tmux_keys "$1"
    tmux_wait_for "key 0x$2 #$count" 5 || tmux_fail "$1 did not arrive as 0x$2 (#$count)"
    shift 2
  done
}
check_keys "${cases[@]}"

# Raw sequences as other terminals send them, typed into the pane as they are. A sequence
# that is no key (bracketed paste, focus, an unknown number) must vanish whole: the 'z'
# after it is the next key, and its ESC is never taken as Esc.
ESC=$'\e'
raw_cases=(
  "$ESC[11~" 3B00  "$ESC[B" 5000  "$ESC[1~" 4700  "$ESC[4~" 4F00  "$ESC[[A" 3B00
  "$ESC[1;5A" 4800  "$ESC[1;2P" 5400  "$ESC[24~" 8600  "$ESC[3;5~" 5300  "$ESC[7~" 4700
  "$ESC${ESC}[A" 4800  "$ESC[200~z" 2C7A  "$ESC[99~z" 2C7A  "$ESC[Iz" 2C7A
  "$ESC[?1;2cz" 2C7A
)
for ((i = 0; i < ${#raw_cases[@]}; i += 2)); do
  sequence=${raw_cases[i]}
  code=${raw_cases[i + 1]}
  count=$((count + 1))
  tmux_keys -l "$sequence"
  tmux_wait_for "key 0x$code #$count" 5 || tmux_fail "${sequence/$ESC/ESC} did not arrive as 0x$code (#$count)"
done

# Modified keys as tmux sends them: curses knows their sequences but has no code of the
# kit's for some (Ctrl+Up, ALT+F1), which then give the plain key.
check_keys C-Up 4800  M-F1 3B00  S-F1 5400  C-F2 5F00  S-F12 8600  C-End 4F00

# The pick list: 'p' opens it, Down moves the bar, Enter picks.
count=$((count + 1))
tmux_keys p
tmux_wait_for "key 0x1970 #$count" || tmux_fail "p did not arrive"
tmux_wait_for "Charlie" || tmux_fail "the pick list did not open"
tmux_keys Down Enter
tmux_wait_for "picked Bravo" || tmux_fail "the pick list did not pick Bravo"
tmux_wait_gone "Charlie" || tmux_fail "the pick list stayed open"

tmux_keys q
status=$(tmux_wait_exit) || tmux_fail "q did not end the demo"
[[ $status == 0 ]] || tmux_fail "the demo ended with status $status"
echo "PASS"
