#!/usr/bin/env bash
# Checks that the tools a make target needs are on this machine. Each argument is a Debian
# package name, NAME:ARCH for a library of another architecture (the ARM cross builds); the
# check looks for what the package gives (a command, a header, a link, a library the cross
# compiler links), so that any system with the tools passes, Debian or not, root or not.
# What is missing is installed with apt-get when run as root on Debian (another
# architecture added to dpkg's first), and otherwise named, with the commands that would
# install it, and the exit status is 1.
# Usage: deps.sh PACKAGE...  (APT_OPTIONS, e.g. --no-install-recommends, go to apt-get)
set -u

cxx=${CXX:-c++}
have() { command -v "$1" >/dev/null 2>&1; }

# True when the C++ compiler finds the header.
header() { printf '#include <%s>\n' "$1" | "$cxx" -x c++ -std=c++20 -E - >/dev/null 2>&1; }

# True when the compiler takes C++20 with the library parts the code uses.
cxx20() {
  printf '%s\n' '#include <bit>' '#include <ranges>' '#include <memory>' \
    '#if __cplusplus < 202002L || !defined(__cpp_lib_ranges)' '#error' '#endif' \
    'int main() { auto p = std::make_unique_for_overwrite<int[]>(1); (void)p; }' |
    "$cxx" -x c++ -std=c++20 -fsyntax-only - >/dev/null 2>&1
}

# True when clang links a libFuzzer target with both sanitizers.
fuzzer_links() {
  have clang++ || return 1
  local dir
  dir=$(mktemp -d "${TMPDIR:-/tmp}/koralog-deps.XXXXXX") || return 1
  printf '%s\n' 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) {' \
    '  return 0;' '}' >"$dir/f.cpp"
  clang++ -fsanitize=fuzzer,address,undefined "$dir/f.cpp" -o "$dir/f" >/dev/null 2>&1
  local linked=$?
  rm -rf "$dir"
  return $linked
}

debian() { [ -r /etc/debian_version ] && have apt-get && have dpkg; }

# The ARM cross builds' packages of another architecture (NAME:ARCH, Debian's multiarch) give
# their libraries to the cross compiler of that architecture.
triple_of() {
  case $1 in
    arm64) echo aarch64-linux-gnu ;;
    armhf) echo arm-linux-gnueabihf ;;
    *) return 1 ;;
  esac
}

# True when ARCH's cross compiler finds HEADER and links a static program with LIBRARIES.
cross_links() {
  local triple dir
  triple=$(triple_of "$1") || return 1
  have "$triple-g++" || return 1
  dir=$(mktemp -d "${TMPDIR:-/tmp}/koralog-deps.XXXXXX") || return 1
  printf '#include <%s>\nint main() { return 0; }\n' "$2" >"$dir/t.cpp"
  "$triple-g++" -std=c++20 -static "$dir/t.cpp" -o "$dir/t" "${@:3}" >/dev/null 2>&1
  local linked=$?
  rm -rf "$dir"
  return $linked
}

# The architecture of a package NAME:ARCH; nothing for a package of the machine's own.
foreign_arch() { [[ $1 == *:* ]] && echo "${1#*:}"; }

# True when what the package gives is here. A package not named below is asked of dpkg on
# Debian, and elsewhere taken for a command of its own name.
present() {
  case $1 in
    cmake) have cmake ;;
    g++) cxx20 ;;
    ninja-build) have ninja || have make ;;  # CMake writes Makefiles when ninja is missing
    libncurses-dev) header ncurses.h ;;
    libgtest-dev) header gtest/gtest.h ;;
    libgmock-dev) header gmock/gmock.h ;;
    groff-base) have groff ;;
    time) [ -x /usr/bin/time ] ;;
    clang) have clang++ ;;
    libclang-rt-dev) fuzzer_links ;;
    g++-aarch64-linux-gnu) have aarch64-linux-gnu-g++ ;;
    g++-arm-linux-gnueabihf) have arm-linux-gnueabihf-g++ ;;
    qemu-user) have qemu-aarch64 && have qemu-arm ;;
    libncurses-dev:*) cross_links "$(foreign_arch "$1")" ncurses.h -lncursesw -ltinfo ;;
    libgtest-dev:*) cross_links "$(foreign_arch "$1")" gtest/gtest.h -lgtest -pthread ;;
    *) if debian; then dpkg -s "$1" >/dev/null 2>&1; else have "$1"; fi ;;
  esac
}

# What the package gives, for a machine that names packages otherwise.
describe() {
  case $1 in
    cmake) echo "cmake: CMake 3.20 or later" ;;
    g++) echo "g++: a C++20 compiler (GCC 11, clang 14 or later; CXX names another than c++)" ;;
    ninja-build) echo "ninja-build: ninja, or make" ;;
    libncurses-dev) echo "libncurses-dev: the wide-character ncurses library and ncurses.h" ;;
    libgtest-dev) echo "libgtest-dev: GoogleTest (gtest/gtest.h)" ;;
    libgmock-dev) echo "libgmock-dev: GoogleMock (gmock/gmock.h)" ;;
    groff-base) echo "groff-base: groff" ;;
    time) echo "time: GNU time as /usr/bin/time" ;;
    clang) echo "clang: clang++" ;;
    libclang-rt-dev) echo "libclang-rt-dev: clang's libFuzzer and sanitizer runtimes" ;;
    g++-aarch64-linux-gnu) echo "g++-aarch64-linux-gnu: the C++ cross compiler for Linux on 64-bit ARM" ;;
    g++-arm-linux-gnueabihf) echo "g++-arm-linux-gnueabihf: the C++ cross compiler for Linux on 32-bit ARM (armhf)" ;;
    qemu-user) echo "qemu-user: qemu-aarch64 and qemu-arm, which run ARM Linux programs" ;;
    libncurses-dev:*) echo "$1: the static ncursesw and tinfo libraries of $(foreign_arch "$1")" ;;
    libgtest-dev:*) echo "$1: GoogleTest's static library of $(foreign_arch "$1")" ;;
    *) echo "$1" ;;
  esac
}

missing=()
for package in "$@"; do
  present "$package" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# The architectures the missing packages of another architecture need dpkg to know.
archs=()
for package in "${missing[@]}"; do
  arch=$(foreign_arch "$package") || continue
  [[ " ${archs[*]} " == *" $arch "* ]] || archs+=("$arch")
done

if [ "$(id -u 2>/dev/null)" = 0 ] && debian; then
  echo "Installing: ${missing[*]}"
  native=$(dpkg --print-architecture)
  for arch in ${archs[@]+"${archs[@]}"}; do
    if [ "$arch" != "$native" ] && ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
      dpkg --add-architecture "$arch" || exit 1
    fi
  done
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ${APT_OPTIONS:-} "${missing[@]}"
  exit
fi
echo "Missing tools (listed by their Debian packages):" >&2
for package in "${missing[@]}"; do echo "  $(describe "$package")" >&2; done
add=""
for arch in ${archs[@]+"${archs[@]}"}; do add+="dpkg --add-architecture $arch; "; done
[ -z "$add" ] || add+="apt-get update; "
echo "Install them (on Debian, as root: ${add}apt-get install ${missing[*]}), then run make again." >&2
exit 1
