#!/usr/bin/env bash
# The print mode's answers on generated logs, written to files so that two builds or two
# runs of one build can be compared byte for byte (standard output, standard error and the
# exit code of every case).
#   print_outputs.sh logs GENLOG LOG_DIR [far]
#                                             writes the logs (one node with odd names in
#                                             CR LF, one in LF, three node logs; with far,
#                                             a log whose calls lie past 4 GiB)
#   print_outputs.sh run LOG_DIR OUT_DIR COMMAND...
#                                             runs every case with COMMAND (the program,
#                                             with whatever runs it before: an emulator, env)
#   print_outputs.sh compare OUT_DIR OTHER_DIR
#                                             says which cases differ, and how many agree;
#                                             false when any differs
set -euo pipefail

make_logs() {
  local genlog=$1 dir=$2
  mkdir -p "$dir/one" "$dir/lf" "$dir/nodes"
  "$genlog" --out "$dir/one" --days 12 --calls-per-day 120 --odd-names --seed 7 >/dev/null
  "$genlog" --out "$dir/lf" --days 6 --calls-per-day 40 --lf --empty-every 3 --seed 3 >/dev/null
  "$genlog" --out "$dir/nodes" --nodes 3 --days 6 --calls-per-day 30 --seed 5 >/dev/null
  : >"$dir/nodes/KORALOG.CFG"
  for n in 1 2 3; do printf '%s\r\n' "$dir/nodes/NODE$n.LOG" >>"$dir/nodes/KORALOG.CFG"; done
  [ "${3:-}" = far ] || return 0
  # A day, a hole that takes no room on the disk (sparse) up to 4,100 MiB, and four days
  # more: the first day's last call runs on over the hole, up to the next header.
  mkdir -p "$dir/far" "$dir/far.days"
  "$genlog" --out "$dir/far" --start 09-01-91 --days 1 --calls-per-day 3 --seed 2 >/dev/null
  "$genlog" --out "$dir/far.days" --days 4 --calls-per-day 20 --odd-names --seed 9 >/dev/null
  truncate -s 4100M "$dir/far/CALLER"
  cat "$dir/far.days/CALLER" >>"$dir/far/CALLER"
  rm -rf "$dir/far.days"
}

run_cases() {
  local logs=$1 out=$2
  shift 2
  local program=("$@") count=0
  mkdir -p "$out"
  # case FOLDER ARGS...: one run in the folder, its start files found there
  case_in() {
    local folder=$1 code=0
    shift
    count=$((count + 1))
    (cd "$logs/$folder" && KORALOG_DIR="$logs/$folder" "${program[@]}" "$@") \
      >"$out/$count.out" 2>"$out/$count.err" || code=$?
    printf '%s %s\n' "$code" "$folder $*" >"$out/$count.code"
  }
  for list in day errors new downloads uploads totals hours; do
    case_in one --print=$list
    case_in one 10/05/91 --print=$list
    case_in nodes VIRT --print=$list
  done
  case_in one NOL --print=day
  case_in lf --print=day
  case_in lf --print=totals
  case_in nodes NODE=2 --print=day
  for name in "JOHN MILLER" "PETER JONES" "BOB JACKSON" SYSOP; do
    case_in one --print=user "--name=$name" --from=10/01/91
    case_in nodes VIRT --print=user "--name=$name" --from=10/01/91
  done
  for text in GAME.ZIP "MINUTES USED" CARRIER "*" X; do
    case_in one --print=text "--find=$text" --from=10/01/91
    case_in nodes VIRT --print=text "--find=$text" --from=10/01/91
  done
  for format in text csv json; do
    case_in one --print=day --from=10/01/91 --format=$format
    case_in lf --print=day --from=10/01/91 --format=$format
    case_in nodes VIRT --print=day --from=10/01/91 --format=$format
  done
  for format in text json; do
    case_in one --print=report --from=10/01/91 --format=$format
    case_in nodes VIRT --print=report --from=10/01/91 --format=$format
  done
  case_in one 01/01/99 --print=day
  case_in one --print=nothing
  [ -d "$logs/far" ] || return 0
  # 64-bit offsets (the exports show them): the last day's lists are found from the end of
  # the file; the search finds its first day by jumps and reads through the hole once, which
  # takes seconds under an emulator.
  for list in day errors new downloads uploads totals hours; do
    case_in far --print=$list
  done
  case_in far --print=day --format=csv
  case_in far --print=uploads --format=json
  case_in far --print=text --find=ZIP --from=10/04/91 --format=csv
}

# Each case's exit code (with its words), standard output and standard error.
compare_runs() {
  local one=$1 other=$2 cases=0 failed=0 code n part
  for code in "$one"/*.code; do
    n=$(basename "$code" .code)
    cases=$((cases + 1))
    for part in code out err; do
      if ! cmp -s "$one/$n.$part" "$other/$n.$part"; then
        failed=$((failed + 1))
        echo "FAIL $(cut -d' ' -f2- "$code"): the $part files differ"
        diff <(od -c "$one/$n.$part") <(od -c "$other/$n.$part") | head -10 || true
        break
      fi
    done
  done
  echo "print mode: $((cases - failed)) passed, $failed failed"
  [ "$cases" -gt 0 ] && [ "$failed" = 0 ]
}

case ${1:-} in
  logs) make_logs "$2" "$3" "${4:-}" ;;
  run)
    shift
    run_cases "$@"
    ;;
  compare) compare_runs "$2" "$3" ;;
  *)
    echo "usage: print_outputs.sh logs GENLOG LOG_DIR [far] | run LOG_DIR OUT_DIR COMMAND..." \
      "| compare OUT_DIR OTHER_DIR" >&2
    exit 2
    ;;
esac
