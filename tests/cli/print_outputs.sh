#!/usr/bin/env bash
# The print mode's answers on generated logs, written to files so that two builds or two
# runs of one build can be compared byte for byte (standard output, standard error and the
# exit code of every case).
#   print_outputs.sh logs GENLOG LOG_DIR      writes the logs (one node with odd names in
#                                             CR LF, one in LF, three node logs)
#   print_outputs.sh run LOG_DIR OUT_DIR COMMAND...
#                                             runs every case with COMMAND (the program,
#                                             with whatever runs it before: an emulator, env)
set -euo pipefail

make_logs() {
  local genlog=$1 dir=$2
  mkdir -p "$dir/one" "$dir/lf" "$dir/nodes"
  "$genlog" --out "$dir/one" --days 12 --calls-per-day 120 --odd-names --seed 7 >/dev/null
  "$genlog" --out "$dir/lf" --days 6 --calls-per-day 40 --lf --empty-every 3 --seed 3 >/dev/null
  "$genlog" --out "$dir/nodes" --nodes 3 --days 6 --calls-per-day 30 --seed 5 >/dev/null
  : >"$dir/nodes/KORALOG.CFG"
  for n in 1 2 3; do printf '%s\r\n' "$dir/nodes/NODE$n.LOG" >>"$dir/nodes/KORALOG.CFG"; done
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
}

case ${1:-} in
  logs) make_logs "$2" "$3" ;;
  run)
    shift
    run_cases "$@"
    ;;
  *)
    echo "usage: print_outputs.sh logs GENLOG LOG_DIR | run LOG_DIR OUT_DIR COMMAND..." >&2
    exit 2
    ;;
esac
