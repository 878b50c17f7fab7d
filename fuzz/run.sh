#!/usr/bin/env bash
# Runs the fuzz targets one after another (never two at once), each for SECONDS on a copy
# of its seed corpus in a temporary directory, so the checkout is never written to. Prints
# each run's last status line (executions, coverage, features). A run that finds a crash,
# a sanitizer report, a leak or a hang fails: its log is printed with the input as a hex
# dump and base64, and the input is kept in BUILD/fuzz-artifacts/ to reproduce it with
#   BUILD/fuzz_TARGET BUILD/fuzz-artifacts/crash-...
# Usage: run.sh BUILD [SECONDS [TARGET...]]   (SECONDS defaults to 30, TARGET to all five)
set -uo pipefail
build=$(readlink -f "${1:?usage: run.sh BUILD [SECONDS [TARGET...]]}")
seconds=${2:-30}
shift $(($# < 2 ? $# : 2))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(print core config cmdline keys)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/koralog-fuzz-run.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The longest input of each target: a log of a few KiB, a few words, a script of keys.
max_len() {
  case $1 in
    cmdline) echo 256 ;;
    keys) echo 512 ;;
    *) echo 4096 ;;
  esac
}

dictionary() {
  case $1 in
    print | core | config) echo "-dict=$here/log.dict" ;;
    cmdline) echo "-dict=$here/cmdline.dict" ;;
  esac
}

# Prints the log's end and every input the run left, and keeps the inputs.
report_failure() {
  local target=$1 dir=$2
  echo "---- fuzz_$target failed; the end of its log:"
  tail -n 80 "$dir/log"
  mkdir -p "$build/fuzz-artifacts"
  for input in "$dir"/artifacts/*; do
    [ -e "$input" ] || continue
    cp "$input" "$build/fuzz-artifacts/"
    echo "---- input kept as $build/fuzz-artifacts/$(basename "$input")"
    echo "---- reproduce: $build/fuzz_$target $build/fuzz-artifacts/$(basename "$input")"
    echo "---- hex dump:"
    od -A x -t x1z -v "$input" | head -n 128
    echo "---- base64:"
    base64 "$input"
  done
}

failed=()
for target in "${targets[@]}"; do
  dir=$work/$target
  mkdir -p "$dir/corpus" "$dir/artifacts" "$dir/tmp"
  cp -r "$here/corpus/$target/." "$dir/corpus/"
  # shellcheck disable=SC2046 # the dictionary option is one word or none
  TMPDIR=$dir/tmp ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len="$(max_len "$target")" $(dictionary "$target") -print_final_stats=1 \
    -artifact_prefix="$dir/artifacts/" "$dir/corpus" >"$dir/log" 2>&1
  status=$?
  echo "fuzz_$target (${seconds}s): $(grep -E '^#[0-9]+.*cov:' "$dir/log" | tail -n 1)"
  if [ $status -ne 0 ] || [ -n "$(ls -A "$dir/artifacts")" ]; then
    report_failure "$target" "$dir"
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing failed: ${failed[*]}"
  exit 1
fi
echo "fuzzing found nothing: ${targets[*]}"
