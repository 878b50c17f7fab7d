#!/usr/bin/env bash
# A cross-built Linux program (ARM) under its emulator against the host's program, byte for
# byte, on generated logs: every case of tests/cli/print_outputs.sh (each print-mode list,
# search, export and report, LF and CR LF logs, node logs named in KORALOG.CFG, and a log
# whose calls lie past 4 GiB: 64-bit offsets on a 32-bit system).
# Usage: print_compare.sh HOST_BUILD CROSS_BUILD EMULATOR...  (e.g. build build/armhf qemu-arm)
set -euo pipefail
host=$(cd "$1" && pwd)
cross=$(cd "$2" && pwd)
shift 2
outputs="$(cd "$(dirname "$0")/.." && pwd)/cli/print_outputs.sh"
# Node-log paths are cut at 40 characters, so the logs live in a short folder.
work=$(mktemp -d /tmp/klc.XXXXXX)
trap 'rm -rf "$work"' EXIT

bash "$outputs" logs "$host/genlog" "$work/logs" far
bash "$outputs" run "$work/logs" "$work/host" "$host/koralog"
if ! grep -q '^0 far --print=text' "$work/host"/*.code; then
  echo "FAIL: the host program wrote no answers to compare"
  exit 1
fi
bash "$outputs" run "$work/logs" "$work/cross" "$@" "$cross/koralog"
bash "$outputs" compare "$work/host" "$work/cross"
