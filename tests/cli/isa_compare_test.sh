#!/usr/bin/env bash
# The print mode's output under every instruction set this machine runs (KORALOG_ISA),
# byte for byte the scalar kernels' output, on generated logs. Usage: isa_compare_test.sh BUILD
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bash "$here/print_outputs.sh" logs "$build/genlog" "$work/logs"
bash "$here/print_outputs.sh" run "$work/logs" "$work/scalar" env KORALOG_ISA=scalar "$build/koralog"
if [ "$(ls "$work/scalar" | wc -l)" -lt 90 ] || ! grep -q '^0 ' "$work/scalar"/*.code; then
  echo "FAIL: the scalar run wrote no answers to compare"
  exit 1
fi
compared=0
for set in sse2 avx2 avx512 neon; do
  if ! KORALOG_ISA=$set "$build/koralog" --version >/dev/null 2>"$work/refused"; then
    echo "$set: not on this machine ($(cat "$work/refused"))"
    continue
  fi
  bash "$here/print_outputs.sh" run "$work/logs" "$work/$set" env KORALOG_ISA=$set "$build/koralog"
  if ! diff -r "$work/scalar" "$work/$set" >"$work/diff"; then
    echo "FAIL: $set differs from scalar"
    head -20 "$work/diff"
    exit 1
  fi
  echo "$set: $(ls "$work/$set" | wc -l) files as scalar"
  compared=$((compared + 1))
done
# Every 64-bit processor the program knows has a vector set.
case $(uname -m) in
  x86_64 | aarch64) [ "$compared" -gt 0 ] || { echo "FAIL: no vector set compared"; exit 1; } ;;
esac
