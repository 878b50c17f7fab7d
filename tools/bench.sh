#!/usr/bin/env bash
# Speed of the log access on a 1 GiB caller log (CR LF, about 2,000 calls a day), generated
# once into BUILD_DIR/bench/ and kept there. Measures, each as the median of RUNS runs:
#   --print=day for the last, a middle and the first date: wall time, the time koralog
#   reports itself (KORALOG_STATS=1, without the process start), bytes the reader
#   fetched against the size of the day itself, and peak memory;
#   --print=errors, new, downloads and uploads for the last date, the same figures;
#   one pass over every line through the reader and the header test (--scan) against
#   `cat FILE >/dev/null` and `wc -l FILE` on the same file;
#   the searches over the whole log (--print=text, --print=user), each beside
#   `LC_ALL=C grep -c -i -F` on the same text: a text that never occurs, a text whose first
#   letters start a word on about a sixth of the lines but that never matches, and a name
#   that no call has (goals: at most 2, 5 and 2 times cat);
#   the rare-text search and the CSV export with each scanning kernel forced (KORALOG_ISA).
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

# median of the numbers on stdin
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# wall_ms CMD...: wall milliseconds of one run (process start included), output discarded
wall_ms() {
  local t0=$EPOCHREALTIME
  "$@" >/dev/null 2>&1
  awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f\n", (b - a) * 1000 }'
}

median_wall() {
  local i
  for ((i = 0; i < RUNS; i++)); do wall_ms "$@"; done | median
}

# median_inner WHAT ARGS...: the median of a time koralog reports itself (KORALOG_STATS=1),
# from its command line to its last output line, without the process start: WHAT is
# "elapsed" (wall) or "cpu"
median_inner() {
  local what=$1 i
  shift
  for ((i = 0; i < RUNS; i++)); do
    KORALOG_STATS=1 ./koralog "$@" 2>&1 >/dev/null |
      awk -v w="$what" '$1 == w && $2 == "us:" {printf "%.2f\n", $3 / 1000}'
  done | median
}

bytes_read() { KORALOG_STATS=1 ./koralog "$@" 2>&1 >/dev/null | awk '/bytes read/ {print $3}'; }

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
CAT_MS=$(median_wall cat "$LOG")

FORMAT="%-28s %9s %7s %9s %8s %12s %11s %9s\n"
row() {  # name wall-ms inner-ms inner-cpu-ms bytes-read day-bytes peak
  printf "$FORMAT" "$1" "$2" \
    "$(awk -v a="$2" -v b="$CAT_MS" 'BEGIN { printf "%.3f", a / b }')" "$3" "$4" "$5" "$6" "$7"
}

echo "Log: $LOG, $FILE_SIZE bytes, $FIRST to $LAST; median of $RUNS runs, page cache warm"
echo "wall ms includes the process start (see /bin/true); inner ms and cpu ms are koralog's"
echo "own wall and processor time from its command line to its last line"
printf "$FORMAT" case "wall ms" "x cat" "inner ms" "cpu ms" "bytes read" "day bytes" "peak KiB"
row "/bin/true" "$(median_wall /bin/true)" - - - - "$(peak_kib /bin/true)"
row "cat FILE >/dev/null" "$CAT_MS" - - "$FILE_SIZE" - "$(peak_kib cat "$LOG")"
row "wc -l FILE" "$(median_wall wc -l "$LOG")" - - "$FILE_SIZE" - "$(peak_kib wc -l "$LOG")"
row "koralog --scan" "$(median_wall ./koralog --scan)" "$(median_inner elapsed --scan)" \
  "$(median_inner cpu --scan)" "$(bytes_read --scan)" - "$(peak_kib ./koralog --scan)"
for which in LAST MIDDLE FIRST; do
  d=${!which}
  word=${d//-//}
  row "--print=day $word" "$(median_wall ./koralog --print=day "$word")" \
    "$(median_inner elapsed --print=day "$word")" "$(median_inner cpu --print=day "$word")" \
    "$(bytes_read --print=day "$word")" \
    "$(day_bytes "$d")" "$(peak_kib ./koralog --print=day "$word")"
done
# The special lists of the last day: each reads the day once, as the day list does.
word=${LAST//-//}
for list in errors new downloads uploads; do
  row "--print=$list $word" "$(median_wall ./koralog --print=$list "$word")" \
    "$(median_inner elapsed --print=$list "$word")" "$(median_inner cpu --print=$list "$word")" \
    "$(bytes_read --print=$list "$word")" \
    "$(day_bytes "$LAST")" "$(peak_kib ./koralog --print=$list "$word")"
done
# The LARGE option's jump sizes, meant for logs of this size, on the middle date.
word=${MIDDLE//-//}
row "--print=day $word LARGE" "$(median_wall ./koralog --print=day "$word" LARGE)" \
  "$(median_inner elapsed --print=day "$word" LARGE)" \
  "$(median_inner cpu --print=day "$word" LARGE)" "$(bytes_read --print=day "$word" LARGE)" \
  "$(day_bytes "$MIDDLE")" "$(peak_kib ./koralog --print=day "$word" LARGE)"
# The searches over the whole log, each beside grep on the same text. None finds anything,
# so each reads the whole file.
echo
echo "Searches over the whole log (goals: rare text and user search <= 2 x cat, word-start text <= 5 x cat)"
printf "$FORMAT" case "wall ms" "x cat" "inner ms" "cpu ms" "bytes read" - "peak KiB"
search_row() {  # name koralog-words...
  local name=$1
  shift
  row "$name" "$(median_wall ./koralog "$@")" "$(median_inner elapsed "$@")" \
    "$(median_inner cpu "$@")" "$(bytes_read "$@")" - "$(peak_kib ./koralog "$@")"
}
grep_row() {  # name text
  row "$1" "$(median_wall env LC_ALL=C grep -c -i -F "$2" "$LOG")" - - \
    "$FILE_SIZE" - "$(peak_kib env LC_ALL=C grep -c -i -F "$2" "$LOG")"
}
RARE="XYZZY"
WORDS="MINUTES USED: 99999"
NAME="JOHN NOBODY"
echo "rare text: '$RARE'; word-start text: '$WORDS'; name: '$NAME'"
search_row "--print=text rare text" --print=text "--find=$RARE"
grep_row "grep -c -i -F rare text" "$RARE"
search_row "--print=text word-start" --print=text "--find=$WORDS"
grep_row "grep -c -i -F word-start" "$WORDS"
search_row "--print=user no such name" --print=user "--name=$NAME"
grep_row "grep -c -i -F the name" "$NAME"
# The scanning kernels forced in turn (KORALOG_ISA), each the set this machine can run: the
# rare-text search (the block scan's masks) and the CSV export (the call sweep's masks).
echo
echo "The scanning kernels, each forced with KORALOG_ISA"
printf "$FORMAT" case "wall ms" "x cat" "inner ms" "cpu ms" "bytes read" - "peak KiB"
for set in scalar sse2 avx2 avx512 neon; do
  KORALOG_ISA=$set ./koralog --version >/dev/null 2>&1 || continue
  export KORALOG_ISA=$set
  search_row "$set: --print=text rare text" --print=text "--find=$RARE"
  search_row "$set: --print=day --format=csv all" --print=day --format=csv \
    "--from=${FIRST//-//}" "--to=${LAST//-//}"
  unset KORALOG_ISA
done
# Every call of the log written as records: the day list of each day from the first to the
# last date, as CSV and as JSON Lines.
echo
echo "Every call of the log exported (goal: <= 3 x cat)"
printf "$FORMAT" case "wall ms" "x cat" "inner ms" "cpu ms" "bytes read" - "peak KiB"
for format in csv json; do
  search_row "--print=day --format=$format all" --print=day --format=$format \
    "--from=${FIRST//-//}" "--to=${LAST//-//}"
done
# The report of the whole log against the CSV export of the same log in the same run, and
# of the 30 days ending at the last date (goals: at most 1.5 x the export, and 0.5 s).
echo
echo "The report (goals: whole log <= 1.5 x the CSV export above, 30 days <= 500 ms)"
printf "$FORMAT" case "wall ms" "x cat" "inner ms" "cpu ms" "bytes read" - "peak KiB"
CSV_MS=$(median_wall ./koralog --print=day --format=csv "--from=${FIRST//-//}" "--to=${LAST//-//}")
row "--print=day --format=csv all" "$CSV_MS" - - - - -
REPORT_ALL_MS=$(median_wall ./koralog --print=report --format=json "--from=${FIRST//-//}" "--to=${LAST//-//}")
row "--print=report whole log" "$REPORT_ALL_MS" \
  "$(median_inner elapsed --print=report --format=json "--from=${FIRST//-//}" "--to=${LAST//-//}")" \
  "$(median_inner cpu --print=report --format=json "--from=${FIRST//-//}" "--to=${LAST//-//}")" \
  "$(bytes_read --print=report --format=json "--from=${FIRST//-//}" "--to=${LAST//-//}")" - \
  "$(peak_kib ./koralog --print=report --format=json "--from=${FIRST//-//}" "--to=${LAST//-//}")"
awk -v a="$REPORT_ALL_MS" -v b="$CSV_MS" 'BEGIN { printf "report / CSV export: %.2f\n", a / b }'
search_row "--print=report 30 days" --print=report
search_row "--print=report 30 days html" --print=report --format=html
