#!/usr/bin/env bash
# Configures a CMake build folder, made anew when it was made for another place or with
# another generator: a checkout copied or moved with its build/ (cp -a) reconfigures instead
# of stopping on CMake's cache error. Ninja when it is here, else Makefiles.
# Usage: configure.sh BUILD_DIR [CMAKE_ARGUMENT...]
set -eu
build=${1:?usage: configure.sh BUILD_DIR [CMAKE_ARGUMENT...]}
shift
if command -v ninja >/dev/null 2>&1; then generator=Ninja; else generator="Unix Makefiles"; fi

cache=$build/CMakeCache.txt
if [ -f "$cache" ]; then
  made_in=$(sed -n 's/^CMAKE_CACHEFILE_DIR:INTERNAL=//p' "$cache")
  made_with=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$cache")
  if [ "$made_in" != "$(cd "$build" && pwd -P)" ] &&
    [ "$made_in" != "$(cd "$build" && pwd)" ] || [ "$made_with" != "$generator" ]; then
    echo "$build was made ${made_in:+in $made_in }with ${made_with:-another generator}: configuring it anew"
    rm -rf "$cache" "$build/CMakeFiles"
  fi
fi
cmake -S . -B "$build" -G "$generator" "$@" >/dev/null
