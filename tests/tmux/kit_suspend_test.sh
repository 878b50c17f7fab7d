# Ctrl-Z and fg on a real terminal: the stop gives the terminal back to the shell (its
# screen, the cursor, no keypad or mouse modes), and fg takes it again (alternate screen,
# keypad and mouse modes, the kit's tty mode) with the whole screen drawn from the kit's
# grid, so the keys after it still arrive as PC codes. Twice, since the stop handler must
# be in place again after the first.
BUILD_DIR=$1
SOURCE_DIR=$2
source "$SOURCE_DIR/tests/tmux/tmux_lib.sh"
tmux_lib_init

modes() {
  tmux_format '#{alternate_on} #{keypad_flag} #{keypad_cursor_flag} #{mouse_any_flag} #{cursor_flag}'
}

# stopped_lines N: waits until the shell has reported N stops of the job.
stopped_lines() {
  local deadline=$((SECONDS + 10))
  while ((SECONDS <= deadline)); do
    [[ $(tmux_capture | grep -c "Stopped") == "$1" ]] && return 0
    sleep 0.05
  done
  return 1
}

tmux_start_shell 80 25
tmux_line "echo printed-before"
tmux_line "$BUILD_DIR/kitdemo"
tmux_wait_for "ready" || tmux_fail "the demo did not start"
tmux_keys a
tmux_wait_for "key 0x1E61 #1" || tmux_fail "a did not arrive"
count=1

for round in 1 2; do
  tmux_keys C-z
  tmux_wait_gone "[ Kit demo ]" || tmux_fail "round $round: the demo's screen stayed after Ctrl-Z"
  stopped_lines $round || tmux_fail "round $round: the shell did not report the demo stopped"
  grep -qF "printed-before" <<<"$(tmux_capture)" || tmux_fail "round $round: the shell's screen is not back"
  [[ $(modes) == "0 0 0 0 1" ]] \
    || tmux_fail "round $round: modes left on while stopped (alt keypad cursor-keys mouse cursor: $(modes))"

  tmux_line "fg"
  tmux_wait_for "[ Kit demo ]" || tmux_fail "round $round: fg did not bring the screen back"
  # The whole screen, from before the stop too: the frame, the log line and the keys read.
  screen=$(tmux_capture)
  for text in "║ready" "│12:05 CALLER" "key 0x1E61 #1" "border 4"; do
    grep -qF "$text" <<<"$screen" || tmux_fail "round $round: '$text' not redrawn after fg"
  done
  ! grep -qF "Stopped" <<<"$screen" || tmux_fail "round $round: the shell's text shows through"
  [[ $(modes) == "1 1 1 1 0" ]] \
    || tmux_fail "round $round: modes not taken back (alt keypad cursor-keys mouse cursor: $(modes))"
  tty_modes=$(stty -F "$(tmux_format '#{pane_tty}')" -a)
  for mode in -echo -icanon -ixon; do
    grep -qE -- "(^| )$mode( |$)" <<<"$tty_modes" || tmux_fail "round $round: tty mode $mode not taken back"
  done
  count=$((count + 1))
  tmux_keys Up
  tmux_wait_for "key 0x4800 #$count" || tmux_fail "round $round: Up after fg did not arrive as 0x4800"
done

tmux_keys q
tmux_wait_for 'shell$' || tmux_fail "q did not end the demo"
tmux_wait_gone "[ Kit demo ]" || tmux_fail "the demo's screen is left behind"
[[ $(modes) == "0 0 0 0 1" ]] || tmux_fail "modes left on at the end: $(modes)"
echo "PASS"
