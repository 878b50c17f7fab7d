#!/usr/bin/env bash
# The Windows program under Wine against the Linux program, byte for byte, on generated logs:
# every case of tests/cli/print_outputs.sh (each list, search, export with its threads and
# report, CR LF and LF logs, a log past 4 GiB) with KORALOG_DIR given as a Windows path (a
# drive, backslashes, no separator at its end); then what is Windows' own: KORALOG.CFG and
# KORALOG.FLG read beside koralog.exe (the program's directory from its module path), node
# logs named in KORALOG.CFG with drive letters and backslashes; and the platform layer's own
# tests. Usage: print_compare.sh LINUX_BUILD WINDOWS_BUILD
set -euo pipefail
linux=$(cd "$1" && pwd)
windows=$(cd "$2" && pwd)
outputs="$(cd "$(dirname "$0")/.." && pwd)/cli/print_outputs.sh"

# Wine's first start makes its prefix, which is slow: it is kept in the Windows build. No
# Mono or Gecko is wanted (nor could one be fetched), and Wine's own messages stay quiet.
export WINEPREFIX="$windows/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
# Node-log paths are cut at 40 characters, so the logs live in a short folder.
work=$(mktemp -d /tmp/klw.XXXXXX)
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
wineserver -p >/dev/null 2>&1 || true  # one server for every run below
# A new prefix is made by the first start, which says so on standard error: that start is
# this one, before any output is compared.
wine "$windows/koralog.exe" --version >/dev/null 2>&1 || true

# The folder's name as Windows sees it through Wine's drive Z:.
winpath() { printf 'Z:%s' "${1//\//\\}"; }

status=0
bash "$outputs" logs "$linux/genlog" "$work/logs" far
bash "$outputs" run "$work/logs" "$work/linux" "$linux/koralog"
# KORALOG_DIR, which each case sets to its folder, as Windows writes it.
bash "$outputs" run "$work/logs" "$work/windows" bash -c \
  'KORALOG_DIR="Z:${KORALOG_DIR//\//\\}" exec wine "$0" "$@"' "$windows/koralog.exe"
bash "$outputs" compare "$work/linux" "$work/windows" || status=1

failures=0
checks=0
# compare NAME DIR LINUX_ENV... -- ARGS...: runs both programs in DIR with ARGS and compares
# standard output, standard error and the exit code.
compare() {
  local name=$1 dir=$2
  shift 2
  local lin_env=()
  while [ "$1" != "--" ]; do
    lin_env+=("$1")
    shift
  done
  shift
  local lcode=0 wcode=0
  (cd "$dir" && env "${lin_env[@]}" "$linux/koralog" "$@") >"$work/l.out" 2>"$work/l.err" || lcode=$?
  (cd "$dir" && env KORALOG_DIR= wine "$WIN_PROGRAM" "$@") >"$work/w.out" 2>"$work/w.err" || wcode=$?
  checks=$((checks + 1))
  if [ "$lcode" != "$wcode" ] || ! cmp -s "$work/l.out" "$work/w.out" || ! cmp -s "$work/l.err" "$work/w.err"; then
    failures=$((failures + 1))
    echo "FAIL $name: exit $lcode (Linux) / $wcode (Windows)"
    diff <(od -c "$work/l.out") <(od -c "$work/w.out") | head -10 || true
    diff "$work/l.err" "$work/w.err" | head -5 || true
  elif [ ! -s "$work/l.out" ] && [ ! -s "$work/l.err" ]; then
    failures=$((failures + 1))
    echo "FAIL $name: no output to compare"
  fi
}

# KORALOG.FLG beside koralog.exe, found from the module path (an empty KORALOG_DIR is unset).
one=$work/logs/one
mkdir -p "$work/winone" "$work/winnodes" "$work/linnodes"
cp "$windows/koralog.exe" "$one/KORALOG.FLG" "$work/winone/"
WIN_PROGRAM="$work/winone/koralog.exe"
compare "beside day" "$one" KORALOG_DIR="$one" -- --print=day
compare "beside user" "$one" KORALOG_DIR="$one" -- --print=user --name=MARY
compare "beside export csv" "$one" KORALOG_DIR="$one" -- --print=day --from=10/01/91 --format=csv

# Three node logs named in a KORALOG.CFG beside koralog.exe: with drive letters and
# backslashes for Windows.
nodes=$work/logs/nodes
cp "$windows/koralog.exe" "$nodes/KORALOG.FLG" "$work/winnodes/"
cp "$nodes/KORALOG.FLG" "$work/linnodes/"
: >"$work/linnodes/KORALOG.CFG"
: >"$work/winnodes/KORALOG.CFG"
for n in 1 2 3; do
  printf '%s\r\n' "$nodes/NODE$n.LOG" >>"$work/linnodes/KORALOG.CFG"
  printf '%s\r\n' "$(winpath "$nodes/NODE$n.LOG")" >>"$work/winnodes/KORALOG.CFG"
done
WIN_PROGRAM="$work/winnodes/koralog.exe"
lin_nodes=(KORALOG_DIR="$work/linnodes")
compare "nodes day" "$nodes" "${lin_nodes[@]}" -- --print=day
compare "nodes NODE=2" "$nodes" "${lin_nodes[@]}" -- NODE=2 --print=day
compare "nodes VIRT" "$nodes" "${lin_nodes[@]}" -- VIRT --print=day
compare "nodes VIRT totals" "$nodes" "${lin_nodes[@]}" -- VIRT --print=totals
compare "nodes VIRT user" "$nodes" "${lin_nodes[@]}" -- VIRT --print=user --name=JOHN
echo "Windows' own: $((checks - failures)) passed, $failures failed"
[ "$failures" = 0 ] || status=1

# The platform layer's own tests, run by Windows.
if [ -f "$windows/platform_tests.exe" ]; then
  (cd "$work" && wine "$windows/platform_tests.exe" --gtest_brief=1) || status=1
fi
exit $status
