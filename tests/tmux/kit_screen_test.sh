# The kit demonstration on a real terminal: box-drawing glyphs and PC colours arrive,
# monochrome modes drop the colours, control bytes from a log line show as glyphs and
# change nothing, a too small terminal is refused, and so are an unknown terminal and one
# that cannot place the cursor; a shrink shows the notice, under which only the keys that
# end a program get through; and Ctrl-L draws the screen again over what another program
# wrote on it.
BUILD_DIR=$1
SOURCE_DIR=$2
source "$SOURCE_DIR/tests/tmux/tmux_lib.sh"
tmux_lib_init
DEMO="$BUILD_DIR/kitdemo"
ESC=$'\e'

# Without a terminal on its input (as in CI) the demo refuses cleanly, touching nothing.
output=$("$DEMO" </dev/null 2>&1)
status=$?
[[ $status == 1 && $output == "Koralog needs a terminal: its input and output must not be redirected." ]] \
  || tmux_fail "no clean refusal without a terminal (status $status: $output)"

tmux_start 80 25 "$DEMO"
tmux_wait_for "ready" || tmux_fail "the demo did not start"
screen=$(tmux_capture)
for glyphs in "╔═════" "[ Kit demo ]" "┌──────" "╓──────────────╖" "╒══════════════╕" "█border 4      █" "║ready"; do
  grep -qF -- "$glyphs" <<<"$screen" || tmux_fail "glyphs missing: $glyphs"
done

# The log line: ESC, BEL, BS and the one-byte CSI show as their PC glyphs; nothing cleared
# the screen or retitled the terminal.
grep -qF "│12:05 CALLER ←[2J←]0;title• bell• bs◘ csi¢31m esc← end" <<<"$screen" \
  || tmux_fail "control bytes of the log line not shown as glyphs"
grep -qF "[ Kit demo ]" <<<"$(tmux_capture)" || tmux_fail "the screen was cleared"
[[ $(tmux_format '#{pane_title}') != "title" ]] || tmux_fail "the log line retitled the terminal"

# Colours: the title bar is bright white on blue (0x1F), the log window yellow on red (0x4E),
# shadows dark grey on black (0x08).
colours=$(tmux_capture_colours)
row() { sed -n "$1p" <<<"$colours"; }
[[ $(row 1) == *"${ESC}[97m"* && $(row 1) == *"${ESC}[44m"* ]] || tmux_fail "title bar not 0x1F"
[[ $(row 13) == *"${ESC}[93m"* && $(row 13) == *"${ESC}[41m"* ]] || tmux_fail "log window not 0x4E"
[[ $(row 8) == *"${ESC}[90m${ESC}[40m  "* ]] || tmux_fail "shadow not 0x08"
tmux_keys q
tmux_kill

# Monochrome, asked for by the video option or by NO_COLOR: no colour at all, light
# backgrounds in reverse video.
for mode in "--mono" "NO_COLOR=1"; do
  if [[ $mode == --mono ]]; then TMUX_ENV=(); args=(--mono); else TMUX_ENV=("$mode"); args=(); fi
  tmux_start 80 25 "$DEMO" "${args[@]}"
  tmux_wait_for "ready" || tmux_fail "$mode: the demo did not start"
  colours=$(tmux_capture_colours)
  if grep -qE "${ESC}\[(3[0-7]|4[0-7]|9[0-7])m" <<<"$colours"; then
    tmux_fail "$mode: colours shown"
  fi
  grep -qF "${ESC}[7m" <<<"$colours" || tmux_fail "$mode: no reverse video"
  grep -qF "║ready" <<<"$(tmux_capture)" || tmux_fail "$mode: glyphs missing"
  tmux_kill
done

# An 8-colour terminal with 64 colour pairs, as xterm, linux and screen are: the PC colours
# with bold for bright foregrounds, not monochrome.
if infocmp xterm >/dev/null 2>&1; then
  TMUX_ENV=()
  tmux_start 80 25 env TERM=xterm "$DEMO"
  tmux_wait_for "ready" || tmux_fail "8 colours: the demo did not start"
  colours=$(tmux_capture_colours)
  [[ $(row 1) == *"${ESC}[1m${ESC}[37m${ESC}[44m"* ]] || tmux_fail "8 colours: title bar not 0x1F"
  [[ $(row 13) == *"${ESC}[33m"* && $(row 13) == *"${ESC}[41m"* ]] || tmux_fail "8 colours: log window not 0x4E"
  tmux_kill
fi

# A locale without UTF-8: ASCII stand-ins for the glyphs, control bytes still harmless.
TMUX_ENV=(LANG=C LC_ALL=C)
tmux_start 80 25 "$DEMO"
tmux_wait_for "ready" || tmux_fail "C locale: the demo did not start"
grep -qF "+---------------------------------[ Kit demo ]" <<<"$(tmux_capture)" \
  || tmux_fail "C locale: no ASCII borders"
grep -qF "|12:05 CALLER <[2J<]0;title? bell? bs? csi?31m esc< end" <<<"$(tmux_capture)" \
  || tmux_fail "C locale: log line not shown in ASCII"
tmux_kill
TMUX_ENV=()

# Too small at start: refused with the message and exit code 1, before taking the screen.
tmux_start 70 20 "$DEMO"
status=$(tmux_wait_exit) || tmux_fail "the demo did not refuse a 70x20 terminal"
[[ $status == 1 ]] || tmux_fail "refusal exit code $status, not 1"
message="Koralog needs a terminal of at least 80 columns and 25 rows; this one has 70 columns and 20 rows."
grep -qF "$message" <<<"$(tmux_capture_all)" || tmux_fail "refusal message missing"
tmux_kill

# A terminal terminfo does not know, and a dumb one that cannot place the cursor, are
# refused the same way, before anything is written to them.
for term in dumb no-such-terminal; do
  case $term in
    dumb) message="Koralog cannot drive this terminal (TERM=dumb): it cannot place the cursor." ;;
    *) message="Koralog cannot drive this terminal (TERM=$term)." ;;
  esac
  tmux_start 80 25 env TERM=$term "$DEMO"
  status=$(tmux_wait_exit) || tmux_fail "TERM=$term: the demo did not end"
  [[ $status == 1 ]] || tmux_fail "TERM=$term: exit code $status, not 1"
  output=$(tmux_capture_all)
  grep -qF "$message" <<<"$output" || tmux_fail "TERM=$term: refusal message missing"
  ! grep -qF "Kit demo" <<<"$output" || tmux_fail "TERM=$term: the screen was drawn"
  tmux_kill
done

# Shrunk while running: the notice until the terminal is large enough, then the screen again.
# Under the notice only F10, Esc and ALT-X get through (they end a program); other keys are
# ignored, so the first key the demo counts is F10.
tmux_start 100 30 "$DEMO"
tmux_wait_for "ready" || tmux_fail "the demo did not start on 100x30"
tmux_cmd resize-window -t "$TMUX_SESSION" -x 70 -y 20
tmux_wait_for "Please enlarge the terminal to at least 80x25" || tmux_fail "no notice after shrink"
tmux_wait_gone "[ Kit demo ]" || tmux_fail "old screen left under the notice"
for key in a F10 F1 Escape Enter M-x; do
  tmux_keys $key
  sleep 0.2
done
tmux_cmd resize-window -t "$TMUX_SESSION" -x 80 -y 25
tmux_wait_for "[ Kit demo ]" || tmux_fail "screen not redrawn after enlarging"
tmux_wait_for "│12:05 CALLER" || tmux_fail "log window not redrawn"
tmux_wait_gone "Please enlarge" || tmux_fail "notice left after enlarging"
screen=$(tmux_capture)
grep -qF "key 0x4400 #1" <<<"$screen" || tmux_fail "F10 under the notice did not arrive first"
grep -qF "key 0x011B #2" <<<"$screen" || tmux_fail "Esc under the notice did not arrive"
grep -qF "key 0x2D00 #3" <<<"$screen" || tmux_fail "ALT-X under the notice did not arrive"
! grep -qE "key 0x(1E61|3B00|1C0D)" <<<"$screen" || tmux_fail "other keys got through under the notice"

# Another program writes over the screen; Ctrl-L draws it all again from the kit's grid and
# is no key of its own (the next key counts on from the last).
printf '\e[2J\e[HOVERWRITTEN\e[12;30Hby another program' >"$(tmux_format '#{pane_tty}')"
tmux_wait_for "OVERWRITTEN" || tmux_fail "could not write over the screen"
tmux_keys C-l
tmux_wait_gone "OVERWRITTEN" || tmux_fail "Ctrl-L did not clear what was written over the screen"
screen=$(tmux_capture)
for text in "[ Kit demo ]" "│12:05 CALLER" "█border 4      █" "key 0x2D00 #3"; do
  grep -qF "$text" <<<"$screen" || tmux_fail "Ctrl-L did not redraw '$text'"
done
! grep -qF "by another program" <<<"$screen" || tmux_fail "Ctrl-L left text of the other program"
tmux_keys a
tmux_wait_for "key 0x1E61 #4" || tmux_fail "Ctrl-L was passed on as a key"
tmux_keys q
echo "PASS"
