#!/usr/bin/env bash
# The processor time of an idle viewer in follow mode: the binary runs in tmux on a copy of
# the demo BBS with FOLLOW, nothing is typed and nothing written for 10 seconds, and its user
# and system time over those seconds are read from /proc/PID/stat (fields 14 and 15, in clock
# ticks). Usage: tools/follow_idle_cpu.sh [BUILD_DIR] [SECONDS]   (default build, 10)
set -euo pipefail
SOURCE_DIR=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=$(cd "${1:-build}" && pwd)
SECONDS_IDLE=${2:-10}
source "$SOURCE_DIR/tests/tmux/tmux_lib.sh"
tmux_lib_init
WORK=$(mktemp -d)
trap 'tmux_kill; rm -rf "$WORK"' EXIT
find "$SOURCE_DIR/examples/demo" -maxdepth 1 -type f -exec cp {} "$WORK/" \;
ln -s "$BUILD_DIR/koralog" "$WORK/koralog"

# cpu_ticks PID: user plus system time so far. The command name (field 2) holds no blank here.
cpu_ticks() {
  awk '{ print $14 + $15 }' "/proc/$1/stat"
}

tmux_start 80 25 bash -c "cd '$WORK' && exec ./koralog follow"
tmux_wait_for "Following the log" || { echo "the viewer did not start following"; exit 1; }
pid=$(pgrep -P "$(tmux_format '#{pane_pid}')" -x koralog) || { echo "koralog's process not found"; exit 1; }
ticks_per_second=$(getconf CLK_TCK)
before=$(cpu_ticks "$pid")
# The scheduler's own count in nanoseconds, finer than the ticks, where the kernel keeps it.
ns_before=$(awk '{ print $1 }' "/proc/$pid/schedstat" 2>/dev/null || echo 0)
sleep "$SECONDS_IDLE"
after=$(cpu_ticks "$pid")
ns_after=$(awk '{ print $1 }' "/proc/$pid/schedstat" 2>/dev/null || echo 0)
awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$SECONDS_IDLE" -v all="$after" \
  -v ns=$((ns_after - ns_before)) \
  'BEGIN { printf "idle in follow mode for %d s: %.2f s of processor time (utime+stime; %.4f s by schedstat), %.2f s since the start\n", s, t / hz, ns / 1e9, all / hz }'
