#!/usr/bin/env bash
# The Makefile's helpers: tools/deps.sh names the tools a user lacks instead of running apt,
# and passes a machine that has them; tools/configure.sh reconfigures a build folder that
# was copied with its checkout (cp -a) instead of stopping on CMake's cache error.
# Usage: make_tools_test.sh SOURCE_DIR
set -u
source_dir=$(cd "${1:?usage: make_tools_test.sh SOURCE_DIR}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/koralog-make-tools.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A user (id -u says 1000) whose PATH holds no cmake, no compiler and no apt-get.
mkdir "$work/bin"
for tool in bash mktemp rm sed; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
printf '#!/bin/sh\necho 1000\n' >"$work/bin/id"
chmod +x "$work/bin/id"
out=$(PATH="$work/bin" bash "$source_dir/tools/deps.sh" cmake ninja-build tmux 2>&1)
code=$?
[ $code -eq 1 ] || fail "deps.sh without cmake: exit $code, want 1"
for want in "cmake: CMake 3.20 or later" "ninja-build: ninja, or make" "  tmux" \
  "apt-get install cmake ninja-build tmux"; do
  [[ $out == *"$want"* ]] || fail "deps.sh does not say '$want': $out"
done
[[ $out != *Installing* ]] || fail "deps.sh installs for a user: $out"

# The same user without the ARM cross build's tools: the libraries of another architecture
# are named with it, and the architecture is added before they are installed.
out=$(PATH="$work/bin" bash "$source_dir/tools/deps.sh" qemu-user libncurses-dev:arm64 \
  libgtest-dev:armhf 2>&1)
code=$?
[ $code -eq 1 ] || fail "deps.sh without the cross tools: exit $code, want 1"
for want in "qemu-user: qemu-aarch64 and qemu-arm" "libncurses-dev:arm64: the static ncursesw" \
  "libgtest-dev:armhf: GoogleTest's static library of armhf" \
  "dpkg --add-architecture arm64; dpkg --add-architecture armhf; apt-get update; apt-get install qemu-user libncurses-dev:arm64 libgtest-dev:armhf"; do
  [[ $out == *"$want"* ]] || fail "deps.sh does not say '$want': $out"
done

# The same user with the tools: nothing to say, exit 0.
ln -s "$(command -v cmake)" "$work/bin/cmake"
ln -s "$(command -v tmux)" "$work/bin/tmux"
ln -s "$(command -v ninja || command -v make)" "$work/bin/ninja"
out=$(PATH="$work/bin" bash "$source_dir/tools/deps.sh" cmake ninja-build tmux 2>&1)
code=$?
[ $code -eq 0 ] && [ -z "$out" ] || fail "deps.sh with the tools: exit $code, '$out'"

# A checkout configured in one place, copied with its build folder to another.
mkdir "$work/first"
printf 'cmake_minimum_required(VERSION 3.20)\nproject(copied NONE)\n' >"$work/first/CMakeLists.txt"
(cd "$work/first" && bash "$source_dir/tools/configure.sh" build) >/dev/null ||
  fail "configure.sh in the first place"
cp -a "$work/first" "$work/second"
out=$(cd "$work/second" && bash "$source_dir/tools/configure.sh" build 2>&1)
code=$?
[ $code -eq 0 ] || fail "configure.sh in the copy: exit $code: $out"
[[ $out == *"configuring it anew"* ]] || fail "configure.sh does not say why it starts anew: $out"
grep -q "^CMAKE_CACHEFILE_DIR:INTERNAL=$work/second/build$" "$work/second/build/CMakeCache.txt" ||
  fail "the copy's cache is not its own"
# Configured again in place: kept as it is.
out=$(cd "$work/second" && bash "$source_dir/tools/configure.sh" build 2>&1)
[ -z "$out" ] || fail "configure.sh starts anew a folder made in place: $out"

[ $failures -eq 0 ] && echo "make tools: all passed"
exit $((failures > 0))
