#!/usr/bin/env bash
# Follow mode under a busy writer. The release viewer runs in tmux with FOLLOW on a log whose
# last day holds DAY_CALLS calls (20,000), while a writer appends whole calls to that day,
# RATE a second (200) in batches every 50 ms, for SECONDS (60). Meanwhile a key is pressed
# every 0.75 s, in turn End, PgUp, End, Enter (the detail opens), Esc (it closes), Home,
# PgDn, and the pane is polled until the key's effect shows; F10 at the end is timed to
# the viewer's exit. After each End the newest call on the screen (the bar is on the last
# call read) tells how far the screen fell behind: the first call it does not show had been
# written that long before the screen was read (0 when it was written later). Before the writer starts, the same keys are timed once round with nothing written,
# and a capture of the pane alone is timed: on a busy machine these show how much of a key's
# time is the machine's, not the writer's.
# Reports the viewer's processor time over the run (utime+stime from /proc/PID/stat), its
# peak memory (VmHWM), the longest and the median time from a key to its effect, as tmux
# shows it and as the viewer itself measures it (KORALOG_STATS=1: from the key's arrival to
# the screen it caused, tmux's round trip left out), the most calls the screen was behind and
# the load of the machine.
# Goals: keys within 100 ms, at most 10 % of a core, never more than one look (250 ms) behind.
# Usage: tools/follow_bench.sh [BUILD_DIR] [SECONDS]   (default build, 60)
set -euo pipefail
SOURCE_DIR=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=$(cd "${1:-build}" && pwd)
RUN_SECONDS=${2:-60}
DAY_CALLS=${DAY_CALLS:-20000}
RATE=${RATE:-200}
source "$SOURCE_DIR/tests/tmux/tmux_lib.sh"
tmux_lib_init
WORK=$(mktemp -d)
WRITER=""
trap 'tmux_kill; [[ -n $WRITER ]] && kill "$WRITER" 2>/dev/null; rm -rf "$WORK"' EXIT

# Two days, the last of DAY_CALLS calls, every call with its end line.
"$BUILD_DIR/genlog" --out "$WORK" --start 12-30-99 --days 2 --calls-per-day "$DAY_CALLS" \
  --seed 5 --tidy --no-flags
LOG="$WORK/CALLER"
DAY=$(tail -c 4096 "$LOG" | LC_ALL=C grep -a -oE '^[0-9]{2}-[0-9]{2}-[0-9]{2} \(' | tail -1 |
  cut -c1-8)
ln -s "$BUILD_DIR/koralog" "$WORK/koralog"
COUNT="$WORK/written"
echo 0 >"$COUNT"
TIMES="$WORK/times"  # a line per batch: the calls written so far, and when, in microseconds
: >"$TIMES"

now_us() { echo "${EPOCHREALTIME/./}"; }
# A sleep without a process: a read that times out on a pipe nobody writes to.
exec {NEVER}<> <(:)
sleep_us() { (($1 > 0)) && read -r -t "$(printf '%d.%06d' $(($1 / 1000000)) $(($1 % 1000000)))" -u "$NEVER" || true; }

# The writer: RATE calls a second, a batch of whole calls every 50 ms on a fixed schedule,
# each batch one write; the number written so far goes to COUNT after every batch.
writer() {
  local per_batch=$((RATE / 20)) n=0 batch i start next
  local end_calls=$((RATE * RUN_SECONDS))
  start=$(now_us)
  while ((n < end_calls)); do
    batch=""
    for ((i = 0; i < per_batch; i++)); do
      n=$((n + 1))
      printf -v batch '%s%s (23:59)  WRITER %06d (2400)\r\n      Security:        20 \r\n      Minutes Used:    1\r\n      WRITER Off at normal logoff\r\n' \
        "$batch" "$DAY" "$n"
    done
    printf '%s' "$batch" >>"$LOG"
    echo "$n" >"$COUNT"
    echo "$n $(now_us)" >>"$TIMES"
    next=$((start + n * 1000000 / RATE))
    sleep_us $((next - $(now_us)))
  done
}

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
screen_row() { sed -n "$(($2 + 1))p" <<<"$1"; }  # screen_row CAPTURE ROW (rows from 0)

# KORALOG_STATS=1: the viewer says on exit how long its keys took from their arrival to the
# screen that showed them, without tmux's part.
tmux_start 80 25 bash -c "cd '$WORK' && export KORALOG_STATS=1 && exec ./koralog follow 2>keys"
tmux_wait_for "Following the log" 120 || { echo "the viewer did not start following"; exit 1; }
pid=$(pgrep -P "$(tmux_format '#{pane_pid}')" -x koralog) || { echo "koralog not found"; exit 1; }
first=$(tmux_capture)
FIRST_ROW=$(screen_row "$first" 5)
HEADING=$(screen_row "$first" 4)

# The effect each key must have on the pane, given the pane before it.
effect_shown() {  # KEY BEFORE NOW
  local key=$1 before=$2 now=$3
  case $key in
    End | PPage) [[ $(screen_row "$now" 19) != "$(screen_row "$before" 19)" ]] ;;
    Home) [[ $(screen_row "$now" 5) == "$FIRST_ROW" ]] ;;
    NPage) [[ $(screen_row "$now" 5) != "$FIRST_ROW" ]] ;;
    Enter) [[ $(screen_row "$now" 4) != "$HEADING" ]] ;;
    Escape) [[ $(screen_row "$now" 4) == "$HEADING" ]] ;;
  esac
}

LATENCIES=()
BEHIND=()
# press KEY: sends the key and polls the pane until its effect shows; the milliseconds taken
# go to LATENCIES. After End, how long the first call not shown had been written goes to
# BEHIND (in ms), while the writer writes.
press() {
  local key=$1 before now t0 t1 shown
  before=$(tmux_capture)
  t0=$(now_us)
  tmux_keys "$key"
  while :; do
    now=$(tmux_capture)
    effect_shown "$key" "$before" "$now" && break
    if (($(now_us) - t0 > 10000000)); then
      echo "no effect of $key within 10 s"
      exit 1
    fi
  done
  t1=$(now_us)
  LATENCIES+=($(((t1 - t0) / 1000)))
  if [[ $key == End && -n $WRITER ]]; then
    shown=$(screen_row "$now" 19 | grep -oE 'Writer [0-9]+' | grep -oE '[0-9]+$' || echo 0)
    BEHIND+=($(awk -v next_call=$((10#$shown + 1)) -v t1="$t1" '
      $1 >= next_call { d = (t1 - $2) / 1000; print (d > 0 ? int(d) : 0); found = 1; exit }
      END { if (!found) print 0 }' "$TIMES"))
  fi
}

# median_max MS...: "median M ms, longest L ms"
median_max() {
  local sorted
  sorted=$(printf '%s\n' "$@" | sort -n)
  echo "median $(sed -n "$((($# + 1) / 2))p" <<<"$sorted") ms, longest $(tail -1 <<<"$sorted") ms"
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
keys=(End PPage End Enter Escape Home NPage)
CAPTURES=()
for ((i = 0; i < 20; i++)); do
  t0=$(now_us)
  tmux_capture >/dev/null
  CAPTURES+=($((($(now_us) - t0) / 1000)))
done
for key in "${keys[@]}"; do
  press "$key"
  sleep_us 750000
done
IDLE_LATENCIES=("${LATENCIES[@]}")
LATENCIES=()
BEHIND=()
ticks_before=$(cpu_ticks "$pid")
writer &
WRITER=$!
started=$(now_us)
k=0
while (($(now_us) - started < RUN_SECONDS * 1000000)); do
  press "${keys[k % ${#keys[@]}]}"
  k=$((k + 1))
  sleep_us $((started + k * 750000 - $(now_us)))
done
wait "$WRITER"
WRITER=""
ticks_after=$(cpu_ticks "$pid")
elapsed_us=$(($(now_us) - started))
written=$(cat "$COUNT")
peak_kib=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
load_after=$(cut -d' ' -f1-3 /proc/loadavg)
# F10 from the list (the detail view, open after Enter, takes no commands), timed to the
# viewer's exit.
[[ $(screen_row "$(tmux_capture)" 4) == "$HEADING" ]] || press Escape
t0=$(now_us)
tmux_keys F10
while kill -0 "$pid" 2>/dev/null; do
  (($(now_us) - t0 > 10000000)) && { echo "F10 did not end the viewer within 10 s"; exit 1; }
  sleep_us 2000
done
quit_ms=$((($(now_us) - t0) / 1000))

hz=$(getconf CLK_TCK)
echo "follow mode: $DAY_CALLS calls on $DAY, $written whole calls appended at $RATE a second for $((elapsed_us / 1000000)) s"
echo "load average (1, 5, 15 min): $load_before before, $load_after after"
awk -v t=$((ticks_after - ticks_before)) -v hz="$hz" -v us="$elapsed_us" 'BEGIN {
  printf "processor time: %.2f s over %.1f s, %.1f %% of a core (goal <= 10 %%)\n",
    t / hz, us / 1e6, 100 * t / hz / (us / 1e6) }'
echo "peak memory (VmHWM): $peak_kib KiB"
echo "keys: ${#LATENCIES[@]} pressed; key to effect in the pane, tmux's round trip and polling included: $(median_max "${LATENCIES[@]}"); F10 to exit: $quit_ms ms"
echo "inside the viewer: $(sed -n 's/^keys: \([0-9]*\), key to screen: /\1 keys (the F10 and the keys before the writer too), from arrival to screen /p' "$WORK/keys") (goal <= 100 ms)"
echo "the same keys before the writer started: $(median_max "${IDLE_LATENCIES[@]}"); one capture of the pane: $(median_max "${CAPTURES[@]}")"
echo "screen behind the writer, after End: $(median_max "${BEHIND[@]}") over ${#BEHIND[@]} samples (goal <= 250 ms)"
