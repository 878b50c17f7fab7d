#!/usr/bin/env bash
# The report's web page in a real browser: a generated log with a caller whose name and note
# are markup, its page validated by html-validate, then opened in headless Chromium, which
# must make no request and log no error, show the markup as text, fit 360 pixels, and take
# screenshots at 1280x900 and 360x800 (left in BUILD/browser/). Skipped (77) without
# Chromium or a Node of 20 or later. html-validate is installed once into BUILD/npm, for the tests only.
# Usage: report_page_test.sh BUILD SOURCE
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
chromium=$(command -v chromium || command -v chromium-browser || true)
websocket="if (typeof WebSocket !== 'function') process.exit(1)"
if [[ -z "$chromium" ]] || ! command -v npm >/dev/null ||
  ! node --experimental-websocket --no-warnings -e "$websocket" 2>/dev/null; then
  echo "SKIP: chromium, npm or a Node with WebSocket (20 or later) missing"
  exit 77
fi
work=$(mktemp -d)
browser_pid=""
cleanup() {
  if [[ -n "$browser_pid" ]]; then kill "$browser_pid" 2>/dev/null || true; wait "$browser_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

"$build/genlog" --out "$work" --days 40 --calls-per-day 60 --seed 5 --nodes 2 >/dev/null
last=$(grep -a '^[0-9][0-9]-[0-9][0-9]-[0-9][0-9] ' "$work/NODE1.LOG" | tail -1 | cut -c1-8)
printf '%s (23:58)  <SCRIPT> NEW USER (9600)\r\n      "><img src=x onerror=alert(1)>\r\n      Registration Information Saved\r\n      Minutes Used:     5\r\n      X Off at normal logoff\r\n' \
  "$last" >>"$work/NODE1.LOG"
(cd "$work" && ln -s "$build/koralog" koralog && ./koralog --print=report --format=html VIRTUAL) \
  >"$work/report.html"

validator="$build/npm/node_modules/.bin/html-validate"
if [[ ! -x "$validator" ]]; then
  npm install --prefix "$build/npm" --no-audit --no-fund --silent html-validate@9 >/dev/null
fi
"$validator" --config "$source/tests/browser/htmlvalidate.json" "$work/report.html"

mkdir -p "$build/browser"
"$chromium" --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync \
  --user-data-dir="$work/profile" --remote-debugging-port=0 about:blank 2>"$work/chromium.log" &
browser_pid=$!
for _ in $(seq 100); do
  [[ -s "$work/profile/DevToolsActivePort" ]] && break
  sleep 0.1
done
port=$(head -1 "$work/profile/DevToolsActivePort")
node --experimental-websocket --no-warnings "$source/tests/browser/check_page.mjs" "$port" \
  "$work/report.html" "$build/browser" '<script> New User' '"><img src=x onerror=alert(1)>'
