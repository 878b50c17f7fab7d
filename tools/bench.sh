#!/usr/bin/env bash
# Speed of the log access on a 1 GiB caller log (CR LF, about 2,000 calls a day), generated
# once into BUILD_DIR/bench/ and kept there. Measures, each as the median of RUNS runs:
#   --print=day for the last, a middle and the first date: wall time, bytes the reader
#   fetched (KORALOG_STATS=1) against the size of the day itself, and peak memory;
#   one pass over every line through the reader and the header test (--scan) against
#   `cat FILE >/dev/null` and `wc -l FILE` on the same file.
# Times are also given as ratios to the cat time of the same run.
# Usage: bash tools/bench.sh BUILD_DIR
set -eu  # no pipefail: head and grep -m1 end their pipes early on purpose

BUILD=$(cd "${1:?usage: bench.sh BUILD_DIR}" && pwd)
RUNS=${RUNS:-5}
SIZE=${BENCH_SIZE:-1073741824}
DIR="$BUILD/bench"
LOG="$DIR/CALLER"

mkdir -p "$DIR"
if [[ ! -f "$LOG" || $(stat -c %s "$LOG") -lt $SIZE || ! -f "$DIR/.complete" ]]; then
  echo "Generating a $((SIZE / 1048576)) MiB log in $DIR (once)..." >&2
  rm -f "$DIR/.complete"
  "$BUILD/genlog" --out "$DIR" --start 01-01-85 --calls-per-day 2000 --size "$SIZE" --seed 42 --no-flags
  touch "$DIR/.complete"
fi
ln -sf "$BUILD/koralog" "$DIR/koralog"
cd "$DIR"

now_ns() { date +%s%N; }

# median of the numbers on stdin
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# time_ms CMD...: wall milliseconds of one run, output discarded
time_ms() {
  local t0 t1
  t0=$(now_ns)
  "$@" >/dev/null 2>&1
  t1=$(now_ns)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f\n", (b - a) / 1000000 }'
}

median_ms() {
  local i
  for ((i = 0; i < RUNS; i++)); do time_ms "$@"; done | median
}

# peak resident memory in KiB of one run
peak_kib() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }

# The bytes of the day whose date (mm-dd-yy) is given: from its first header to the next
# day's first header or the end of the file.
day_bytes() {
  local d=$1 start
  start=$(LC_ALL=C grep -abm1 "^$d (" "$LOG" | cut -d: -f1)
  tail -c +"$((start + 1))" "$LOG" | LC_ALL=C awk -v d="$d" '
    /^[0-9][0-9]-[0-9][0-9]-[0-9][0-9] \(/ && substr($0, 1, 8) != d { exit }
    { n += length($0) + 1 }
    END { print n }'
}

header_date() { LC_ALL=C grep -a -m1 -oE '^[0-9]{2}-[0-9]{2}-[0-9]{2} \(' | cut -c1-8; }

FILE_SIZE=$(stat -c %s "$LOG")
FIRST=$(head -c 65536 "$LOG" | header_date)
MIDDLE=$(tail -c +$((FILE_SIZE / 2)) "$LOG" | head -c 4194304 | header_date)
LAST=$(tail -c 4194304 "$LOG" | LC_ALL=C grep -a -oE '^[0-9]{2}-[0-9]{2}-[0-9]{2} \(' | tail -1 | cut -c1-8)

cat "$LOG" >/dev/null  # warm the page cache: every figure below is for a cached file
CAT_MS=$(median_ms cat "$LOG")

row() {  # name ms bytes-read day-bytes peak
  printf "%-22s %10s %8s %14s %14s %10s\n" "$1" "$2" "$(awk -v a="$2" -v b="$CAT_MS" 'BEGIN { printf "%.3f", a / b }')" "$3" "$4" "$5"
}

echo "Log: $LOG, $FILE_SIZE bytes, $FIRST to $LAST; median of $RUNS runs, page cache warm"
printf "%-22s %10s %8s %14s %14s %10s\n" "case" "ms" "x cat" "bytes read" "day bytes" "peak KiB"
row "cat FILE >/dev/null" "$CAT_MS" "$FILE_SIZE" "-" "$(peak_kib cat "$LOG")"
row "wc -l FILE" "$(median_ms wc -l "$LOG")" "$FILE_SIZE" "-" "$(peak_kib wc -l "$LOG")"
row "koralog --scan" "$(median_ms ./koralog --scan)" \
  "$(KORALOG_STATS=1 ./koralog --scan 2>&1 >/dev/null | awk '/bytes read/ {print $3}')" "-" \
  "$(peak_kib ./koralog --scan)"
for which in LAST MIDDLE FIRST; do
  d=${!which}
  word=${d//-//}
  read_bytes=$(KORALOG_STATS=1 ./koralog --print=day "$word" 2>&1 >/dev/null | awk '/bytes read/ {print $3}')
  row "--print=day $word" "$(median_ms ./koralog --print=day "$word")" "$read_bytes" \
    "$(day_bytes "$d")" "$(peak_kib ./koralog --print=day "$word")"
done
