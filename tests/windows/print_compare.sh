#!/usr/bin/env bash
# The Windows program under Wine against the Linux program, byte for byte, on generated logs:
# every print-mode list, the searches and the exports (threads), CR LF and LF logs, a
# KORALOG.CFG of drive letters and backslashes read beside koralog.exe (the program's
# directory from its module path) or where KORALOG_DIR names it, and the platform layer's
# own tests. Usage: print_compare.sh LINUX_BUILD WINDOWS_BUILD
set -euo pipefail
linux=$(cd "$1" && pwd)
windows=$(cd "$2" && pwd)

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
  (cd "$dir" && env "${WIN_ENV[@]}" wine "$WIN_PROGRAM" "$@") >"$work/w.out" 2>"$work/w.err" || wcode=$?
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

# One node, CR LF: KORALOG.CFG and KORALOG.FLG beside koralog.exe, found from the module path.
mkdir -p "$work/one" "$work/onelf" "$work/nodes" "$work/winone" "$work/winnodes"
"$linux/genlog" --out "$work/one" --days 20 --calls-per-day 30 --odd-names --seed 7 >/dev/null
"$linux/genlog" --out "$work/onelf" --days 9 --calls-per-day 25 --lf --seed 3 >/dev/null
"$linux/genlog" --out "$work/nodes" --nodes 3 --days 6 --calls-per-day 15 --seed 5 >/dev/null
cp "$windows/koralog.exe" "$work/winone/"
cp "$work/one/KORALOG.FLG" "$work/winone/"

WIN_PROGRAM="$work/winone/koralog.exe"
WIN_ENV=(KORALOG_DIR=)
lin_one=(KORALOG_DIR="$work/one")
for list in day errors new downloads uploads totals hours; do
  compare "one $list" "$work/one" "${lin_one[@]}" -- --print=$list
  compare "one $list 10/05/91" "$work/one" "${lin_one[@]}" -- 10/05/91 --print=$list
done
compare "one NOLOCAL" "$work/one" "${lin_one[@]}" -- NOL --print=day
compare "one user" "$work/one" "${lin_one[@]}" -- --print=user --name=MARY
compare "one text" "$work/one" "${lin_one[@]}" -- --print=text --find=GAME.ZIP --from=10/03/91
for format in text csv json; do
  compare "one export $format" "$work/one" "${lin_one[@]}" -- --print=day --from=10/01/91 --format=$format
done
compare "one missing date" "$work/one" "${lin_one[@]}" -- 01/01/99 --print=day
compare "one bad option" "$work/one" "${lin_one[@]}" -- --print=nothing

# LF line ends; KORALOG_DIR names a folder with a backslash and no separator at its end.
WIN_ENV=(KORALOG_DIR="$(winpath "$work/onelf")")
for list in day totals; do
  compare "lf $list" "$work/onelf" KORALOG_DIR="$work/onelf" -- --print=$list
done
compare "lf export csv" "$work/onelf" KORALOG_DIR="$work/onelf" -- --print=day --from=10/01/91 --format=csv

# Three node logs named in KORALOG.CFG: with drive letters and backslashes for Windows.
cp "$windows/koralog.exe" "$work/winnodes/"
cp "$work/nodes/KORALOG.FLG" "$work/winnodes/"
mkdir -p "$work/linnodes"
cp "$work/nodes/KORALOG.FLG" "$work/linnodes/"
: >"$work/linnodes/KORALOG.CFG"
: >"$work/winnodes/KORALOG.CFG"
for n in 1 2 3; do
  printf '%s\r\n' "$work/nodes/NODE$n.LOG" >>"$work/linnodes/KORALOG.CFG"
  printf '%s\r\n' "$(winpath "$work/nodes/NODE$n.LOG")" >>"$work/winnodes/KORALOG.CFG"
done
WIN_PROGRAM="$work/winnodes/koralog.exe"
WIN_ENV=(KORALOG_DIR=)
lin_nodes=(KORALOG_DIR="$work/linnodes")
compare "nodes day" "$work/nodes" "${lin_nodes[@]}" -- --print=day
compare "nodes NODE=2" "$work/nodes" "${lin_nodes[@]}" -- NODE=2 --print=day
compare "nodes VIRT" "$work/nodes" "${lin_nodes[@]}" -- VIRT --print=day
compare "nodes VIRT totals" "$work/nodes" "${lin_nodes[@]}" -- VIRT --print=totals
compare "nodes VIRT user" "$work/nodes" "${lin_nodes[@]}" -- VIRT --print=user --name=JOHN

echo "print mode: $checks comparisons, $failures failed"

# The platform layer's own tests, run by Windows.
if [ -x "$windows/platform_tests.exe" ] || [ -f "$windows/platform_tests.exe" ]; then
  (cd "$work" && wine "$windows/platform_tests.exe" --gtest_brief=1) || failures=$((failures + 1))
fi
[ "$failures" = 0 ]
