#!/usr/bin/env bash
# Writes the seed corpus of the fuzz targets into fuzz/corpus/<target>/: small logs made by
# genlog and by hand, with the choice bytes each target reads first (see the head comment
# of each <target>_fuzz.cpp), and key scripts for the viewer. The corpus is checked in; run
# this only to make it again:  bash fuzz/make_corpus.sh build/fuzz/genlog
set -euo pipefail
genlog=${1:?usage: make_corpus.sh GENLOG}
genlog=$(readlink -f "$genlog")
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A genlog log of one node: generated NAME OPTIONS... -> $work/NAME
generated() {
  local name=$1
  shift
  mkdir -p "$work/$name.d"
  "$genlog" --out "$work/$name.d" --no-flags "$@"
  mv "$work/$name.d/CALLER" "$work/$name"
}

# seed TARGET NAME: standard input becomes the seed file.
seed() {
  mkdir -p "corpus/$1"
  cat >"corpus/$1/$2"
}

# --- logs ---------------------------------------------------------------------------------
generated gen_lf --lf --start 12-30-99 --days 3 --calls-per-day 4 --seed 3
generated gen_crlf --start 10-01-91 --days 3 --calls-per-day 4 --seed 5 --odd-names
generated gen_busy --lf --start 02-27-00 --days 2 --calls-per-day 9 --seed 8 --empty-every 3
generated gen_tidy --lf --start 06-01-94 --days 4 --calls-per-day 3 --seed 21 --tidy

# The fixture of the viewer's tests: days with calls, a day without, local calls, a new
# user, transfers, messages, a page, a critical call, and lines that belong to no call.
cat >"$work/hand" <<'EOF'
=== Log started ===
10-01-91 (08:14)  JOHN DOE (2400)
      Security:        20 
      (D) GAME.ZIP       112640 bytes Completed
      (U) NEWS.TXT         1200 bytes Completed
      Message Left: to SYSOP
      Minutes Used:    45
      JOHN Off at normal logoff
10-01-91 (11:02)  SYSOP (Local)
      Security:        110
      Operator paged for CHAT
      Minutes Used:    45
      SYSOP Off at normal logoff
=====
10-02-91 (12:00)  NEW CALLER (2400) NEW USER
      Registration Information Saved
      Security:        10 
      Question answered: NEWUSER.QUE
      Minutes Used:    18
      Carrier Lost
******************
10-04-91 (06:10) (2) MARY ANN SMITH-JONES-VANDERBILT (9600)
      Access Denied - wrong password
      Password Failure #3
      Attempted to logon as SYSOP
      LOG-IN FAILURE!
      Link Lost
10-05-91 (09:00)  ALICE WONDERLAND (14400)
      Security level: 30
      Free download: PICS.GIF
      Comment Left: to SYSOP
      Message Left: to ALL  Re: a very long subject line that some BBS doors wrote in full, well past any screen and the line limit
      Minutes Used:    12
      ALICE Off at normal logoff
EOF

# Oddities: bytes that are no text, a lone CR, a header cut short, a line of 200
# characters, dates out of order and across the century, no end mark at the end.
{
  printf '12-31-99 (23:59)  LAST CALLER \033[2J\x9b\x07 (2400)\n'
  printf '      Security:        20 \r with a lone CR\n'
  printf '      \x01\x02\x7f\xff (D) x Completed\n'
  printf -- '-01-00 (00:01)  CUT HEADER (300)\n'
  printf '01-01-00 (00:05)  %s (1200)\n' "$(printf 'W%.0s' {1..200})"
  printf '      Minutes Used: 99999\n'
  printf '12-30-99 (08:00)  EARLIER AGAIN (2400)\n'
  printf '      Minutes Used:    -5\n'
  printf '01-02-00 (10:00)  NO END MARK (Local)\n'
  printf '      Message Left: to ALL'
} >"$work/odd"

# A damaged log: calls whose end line never came (at a day's end, in a day's middle and at
# the log's end), headers whose date is no date, and a NUL in a caller's name.
{
  printf '03-08-94 (10:00)  ALPHA ONE (2400)\n'
  printf '      Minutes Used:    10\n'
  printf '      ALPH Off at normal logoff\n'
  printf '03-08-94 (11:00)  BRAVO TWO (2400)\n'
  printf '      Message Left: to SYSOP\n'
  printf '      Minutes Used:     7\n'
  printf '03-09-94 (09:00)  CHAR\000LIE THREE (9600)\n'
  printf '      Minutes Used:     9\n'
  printf 'ab-cd-ef (09:30)  NOT A DATE (2400)\n'
  printf '03-09-9x (09:40)  NOR THIS (2400)\n'
  printf '03-0894 (09:50)  NOR THAT (2400)\n'
  printf '03-09-94 (10:00)  DELTA FOUR (Local)\n'
  printf '      LOG-IN FAILURE!\n'
  printf '      DELT Off at normal logoff\n'
  printf '03-10-94 (08:00)  ECHO FIVE (2400)\n'
  printf '      Minutes Used:     3\n'
  printf '\x8f\xfe-\x01\x02\x7f\x0b\x80 (12:00)  RANDOM BYTES (2400)\n'
} >"$work/broken"

flags='X "ACCESS DENIED"
P "password"
C "CHAT"
D "GAME.ZIP"
'

# --- print: list, options (bit 0 CR LF, bit 1 NOLOCAL, jumps), date mode, header index ----
lists=(day errors new downloads uploads totals user text)
for i in "${!lists[@]}"; do
  # Each list on a generated log and on the hand-made one, with a header's date.
  { printf "\\x$(printf %02x "$i")\\x$(printf %02x $((i * 37 % 256)))\\x01\\x$(printf %02x $((i * 3)))"
    cat "$work/gen_lf"; printf '%%%%\n%s' "$flags"; } | seed print "${lists[$i]}-generated"
  { printf "\\x$(printf %02x "$i")\\x$(printf %02x $((i * 37 % 256 | 1)))\\x02\\x$(printf %02x "$i")"
    cat "$work/hand"; printf '%%%%\n%s' "$flags"; } | seed print "${lists[$i]}-fixture-crlf"
done
{ printf '\x00\x02\x03\x0010/02/91'; cat "$work/hand"; } | seed print day-typed-date-nolocal
{ printf '\x01\x01\x00\x00'; cat "$work/gen_crlf"; } | seed print errors-last-day-odd-names
{ printf '\x00\x00\x01\x05'; cat "$work/odd"; printf '\n%%%%\nC "CALLER"\n'; } | seed print day-odd-bytes
{ printf '\x02\xfd\x01\x01'; cat "$work/gen_busy"; } | seed print new-busy-days
{ printf '\x00\x00\x00\x00'; printf 'A "B\n%%%%\n'; } | seed print no-calls-invalid-flag
# As CSV and JSON Lines (byte 0: the list plus 9 times the format), over a range of days (bit
# 6 of byte 3): from a header's date to the last.
{ printf '\x09\x00\x01\x40'; cat "$work/gen_lf"; printf '%%%%\n%s' "$flags"; } | seed print export-day-csv-range
{ printf '\x13\x01\x02\x41'; cat "$work/hand"; } | seed print export-errors-json-range-crlf
{ printf '\x0e\x00\x01\x42'; cat "$work/odd"; } | seed print export-totals-csv-odd-bytes
{ printf '\x12\x00\x00\x05'; cat "$work/odd"; } | seed print export-day-json-odd-bytes
{ printf '\x15\x02\x01\x40'; cat "$work/gen_crlf"; } | seed print export-downloads-json-range
printf '\x00hop01-01-00\n' | seed print range-of-no-days
# The damaged log: the day list over the range, as JSON Lines, its errors and a user search.
{ printf '\x00\x00\x01\x40'; cat "$work/broken"; } | seed print day-broken-range
{ printf '\x12\x01\x01\x40'; cat "$work/broken"; } | seed print export-day-json-broken-crlf
{ printf '\x01\x00\x01\x01'; cat "$work/broken"; } | seed print errors-broken
{ printf '\x06\x00\x01\x02'; cat "$work/broken"; } | seed print user-broken
# A date word holding '?' asks for the usage text, written as text whatever the format.
{ printf '\x0e\x00\x03\x00?1/01/00'; cat "$work/hand"; } | seed print usage-word-with-csv

# --- core: read limit, major/minor/maxBack less one, CR LF, four seek points --------------
{ printf '\x77\x3f\x1f\x40\x00\x10\x50\x90\xd0'; cat "$work/gen_lf"; } | seed core generated-lf
{ printf '\x10\xff\xff\xff\x01\x00\x40\x80\xff'; cat "$work/gen_tidy"; } | seed core generated-crlf-large-jumps
{ printf '\x02\x00\x00\x00\x00\x01\x02\x03\x04'; cat "$work/hand"; } | seed core fixture-one-byte-jumps
{ printf '\x79\x07\x03\x1f\x01\x33\x66\x99\xcc'; cat "$work/odd"; } | seed core odd-bytes-out-of-order
{ printf '\x50\x20\x10\x08\x00\x20\x40\x60\x80'; cat "$work/gen_busy"; } | seed core busy-days
printf '\x30\x05\x05\x05\x00\x00\x00\x00\x00' | seed core empty-log
{ printf '\x02\x00\x00\x00\x00\x01\x02\x03\x04'; cat "$work/broken"; } | seed core broken-calls-and-dates

# --- config: bit 0 CR LF, bits 1-2 NODE=; flag file %% configuration %% log ---------------
{ printf '\x00%s%%%%\nNODE1.LOG\n\nMISSING.LOG\nNODE2.LOG\n%%%%\n' "$flags"; cat "$work/hand"; } |
  seed config two-nodes-and-flags
{ printf '\x03\nD "DOWNLOAD"\n\n\nx "chat"\nY no quotes\n%%%%\n\n%%%%\n'; cat "$work/gen_lf"; } |
  seed config invalid-line-after-blanks-crlf
{ printf '\x04Z "%s"\nQ "short"\n%%%%\n%s\nNODE2.LOG  \n.\n..\nNODE1.LOG\n%%%%\n' \
    "$(printf 'p%.0s' {1..90})" "$(printf 'N%.0s' {1..70})"; cat "$work/gen_tidy"; } |
  seed config long-lines-in-pieces
{ printf '\x06'; for l in {A..Z} {a..z} {0..9} {A..Z} {a..z}; do printf '%s "%s"\n' "$l" "$l$l"; done
  printf '!! not a definition\n%%%%\nNODE1.LOG\n%%%%\n'; cat "$work/hand"; } | seed config over-99-definitions

# --- cmdline: words separated by NUL bytes --------------------------------------------------
w() { local IFS=$'\x01'; printf '%s' "$*" | tr '\001' '\000'; }
w --print=day 12/31/99 NOL | seed cmdline print-day-date
w --print=errors NODE=2 LAR MAJ=1 MIN=1 MAX=1 | seed cmdline print-errors-node-jumps
w --print=totals 01-01-00 NODE=9 | seed cmdline print-totals-node-beyond
w --print=user --name=SYSOP | seed cmdline print-user
w --print=text --find=CHAT --from=12/29/99 --to=01/02/00 | seed cmdline print-text-range
w --print=nonsense | seed cmdline print-unknown
w NOLOCAL ERRORS NEW MONO NOMOUSE SNOW BIOS VIRTUAL | seed cmdline viewer-all-flags
w ERR NODE=3 12/30/99 | seed cmdline viewer-errors-node
w '?' | seed cmdline usage
w --help | seed cmdline help
w --version --bogus | seed cmdline bad-long-word
w NOLOCALX NOL=1 MAJOR=1 MAJ= MAJ=1K NODE=-5 | seed cmdline malformed-options
w --scan | seed cmdline scan

# --- keys: start options, then one key a byte -----------------------------------------------
# The table of fuzz/keys_fuzz.cpp: F1-F10, ALT-X, ALT-L, ALT-S, ALT-D, ALT-U, ALT-V, ALT-O,
# Enter Esc Space Up Down Left Right PgUp PgDn Home End Tab ShiftTab Backspace Insert Delete
# Ctrl-L, the characters below, ALT-H and ALT-1 to ALT-0; then four mouse actions and a
# resize (a key the key table binds later goes before these and moves them).
declare -A key
names=(F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 AltX AltL AltS AltD AltU AltV AltO Enter Esc Space Up
  Down Left Right PgUp PgDn Home End Tab ShiftTab Backspace Insert Delete CtrlL)
for i in "${!names[@]}"; do key[${names[$i]}]=$i; done
chars='ABCDEFGHIJKLMNOPQRSTUVWXYZyn0123456789/-. '
for ((i = 0; i < ${#chars}; i++)); do key["${chars:i:1}"]=$((${#names[@]} + i)); done
more=(AltH Alt1 Alt2 Alt3 Alt4 Alt5 Alt6 Alt7 Alt8 Alt9 Alt0)
for i in "${!more[@]}"; do key[${more[$i]}]=$((${#names[@]} + ${#chars} + i)); done
key[Click]=$((${#names[@]} + ${#chars} + ${#more[@]}))
key[Double]=$((key[Click] + 1))
key[WheelUp]=$((key[Click] + 2))
key[WheelDown]=$((key[Click] + 3))
key[Resize]=$((key[Click] + 4))
# script OPTIONS ITEM... : an item is a key name, or a number given as #n (a mouse action's
# or resize's bytes).
script() {
  printf "\\x$(printf %02x "$1")"
  shift
  for item in "$@"; do
    if [[ $item == \#* ]]; then printf "\\x$(printf %02x "${item#\#}")"
    else printf "\\x$(printf %02x "${key[$item]}")"; fi
  done
}
typed() { local s=$1 i; for ((i = 0; i < ${#s}; i++)); do printf '%s\n' "${s:i:1}"; done; }

script 0 Down Down Down Enter Space Enter Esc F4 Esc F1 Esc F7 F8 F8 End Home PgDn PgUp F10 |
  seed keys browse-detail-help-totals
script 0 F3 Down Enter Esc Esc F5 Esc AltD Down Enter Esc Esc AltU Esc AltO Down Enter AltO Esc AltL AltL AltX |
  seed keys special-lists-sort-local
mapfile -t d1 < <(typed 12/30/99); mapfile -t d2 < <(typed 01-01-00); mapfile -t d3 < <(typed 13/45/99)
script 0 F6 "${d1[@]}" Enter F6 "${d2[@]}" Enter F6 "${d3[@]}" Enter Esc F6 Backspace Left Right Delete Insert Tab ShiftTab Esc Esc |
  seed keys goto-dates
script 0x50 F2 Down Enter F2 Esc AltV y Esc n Esc Y F9 Esc AltS Esc F10 | seed keys nodes-searches-node2
script 0x0f A J M S Z A Space y n Enter Esc Home End Click '#5' '#20' Double '#6' '#20' Esc \
  WheelDown '#0' '#0' WheelUp '#0' '#0' CtrlL F10 | seed keys letters-mouse-all-options
script 0x80 Resize '#0' '#0' Down Enter Resize '#9' '#19' Esc Esc | seed keys resize-too-small
script 0x26 F3 F5 AltD AltU F7 F7 F7 F8 F8 F8 F8 F4 Esc AltO Up Enter Enter Space Space Esc Esc |
  seed keys errors-start-steps
script 0 AltH Down Esc Alt1 Esc Alt4 Esc Alt3 Esc Alt5 Esc Alt8 Alt7 Alt6 "${d1[@]}" Enter \
  AltH PgDn Esc Alt2 Esc Alt9 Esc AltH Alt0 | seed keys hours-and-alt-digits
# A long tour of every view in one script, so that scripts of a few hundred keys are tried
# from the start.
script 0x00 Down Enter Space Space Esc F3 Down Down Enter Esc AltO Down Down Enter Esc F5 \
  Enter Esc Esc AltD End Enter Esc AltO Up Enter Esc AltU Home Esc F7 F7 F4 Esc F1 PgDn Esc \
  F8 F8 F8 F8 AltL F3 Esc AltL F6 "${d1[@]}" Enter PgDn PgDn Enter Space Space Space Esc \
  F2 Down Down Enter F3 Esc AltV Down Enter Esc Esc Y F6 "${d2[@]}" Enter Home Enter Esc \
  M A R Y Enter Esc F9 Esc AltS Esc Click '#7' '#3' Double '#7' '#3' Esc Esc WheelDown '#8' \
  '#8' WheelDown '#8' '#8' WheelUp '#8' '#8' CtrlL F4 Esc F10 | seed keys long-tour
echo "corpus written: $(find corpus -type f | wc -l) files"
