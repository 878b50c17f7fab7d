# Koralog: `make` builds build/koralog, `make run` shows the demo BBS, `make test` runs every
# suite under AddressSanitizer and UndefinedBehaviorSanitizer, `make fuzz` runs the fuzz
# targets, `make bench` measures speed, `make install` puts the program and its manual page
# under PREFIX; `make windows`, `make aarch64` and `make armhf` cross-build for Windows and for
# Linux on ARM, whose `-test` targets run their tests under Wine or qemu-user.
# What each target needs, as Debian package names. tools/deps.sh checks each by what it gives
# (a command, a header), so a machine that has the tools builds without root; as root on
# Debian it installs what is missing, elsewhere it names it. A new target adds its own list.
# clang builds the fuzz targets; libclang-rt-dev brings its libFuzzer and sanitizer runtimes
# (libclang_rt.fuzzer), for the clang version the clang package installs (libclang-rt-14-dev
# on Debian 12).
PACKAGES_build := cmake g++ ninja-build libncurses-dev
# chromium and nodejs (with npm) run the report page's browser test; npm installs
# html-validate into the test build's folder.
PACKAGES_test := $(PACKAGES_build) libgtest-dev libgmock-dev tmux groff-base chromium nodejs
PACKAGES_fuzz := $(PACKAGES_build) clang libclang-rt-dev
PACKAGES_bench := $(PACKAGES_build) time tmux
PACKAGES_libcxx := cmake clang libc++-dev libc++abi-dev ninja-build libncurses-dev libgtest-dev
PACKAGES_ci := clang-format
# `make deps` (CI): every target's packages.
PACKAGES := $(sort $(PACKAGES_build) $(PACKAGES_test) $(PACKAGES_fuzz) $(PACKAGES_bench) \
  $(PACKAGES_libcxx) $(PACKAGES_ci))
# `make windows`: the native Windows program, cross-built with mingw-w64 and tested under Wine
# (Wine's recommended packages, for graphics, sound and fonts, serve no console program).
PACKAGES_windows := $(PACKAGES_build) libgtest-dev g++-mingw-w64-x86-64-posix wine64 wine
# `make aarch64`, `make armhf`: Linux on 64- and 32-bit ARM (a Raspberry Pi), cross-built with
# Debian's cross compilers against the target's static ncurses and GoogleTest (multiarch:
# NAME:ARCH), and tested under qemu-user (its recommended qemu-user-binfmt would run ARM
# programs behind the tests' back; they go through qemu by name). The host build is the
# reference of the print-mode comparison.
PACKAGES_aarch64 := $(PACKAGES_build) g++-aarch64-linux-gnu qemu-user libncurses-dev:arm64 \
  libgtest-dev:arm64
PACKAGES_armhf := $(PACKAGES_build) g++-arm-linux-gnueabihf qemu-user libncurses-dev:armhf \
  libgtest-dev:armhf
DEPS := bash tools/deps.sh
CONFIGURE := bash tools/configure.sh
BUILD := build
WINDOWS_BUILD := build/windows
# The ARM builds: build/aarch64 and build/armhf, each with its toolchain file and the tests of
# the layers below the viewer.
TOOLCHAIN_aarch64 := cmake/aarch64-linux-gnu.cmake
TOOLCHAIN_armhf := cmake/arm-linux-gnueabihf.cmake
ARM_TEST_SUITES := platform;kit;log;lists;search
TEST_BUILD := build/asan
RELEASE_TEST_BUILD := build/release-tests
LIBCXX_BUILD := build/libcxx
FUZZ_BUILD := build/fuzz
FUZZ_SECONDS ?= 30
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: all deps release run test fuzz bench install format clean windows windows-test \
  aarch64 aarch64-test armhf armhf-test libcxx release-tests

all: release

# Installs what is missing when run as root on Debian; elsewhere only says what is missing.
deps:
	@$(DEPS) $(PACKAGES)
	@APT_OPTIONS=--no-install-recommends $(DEPS) $(sort $(PACKAGES_aarch64) $(PACKAGES_armhf))

release:
	@$(DEPS) $(PACKAGES_build)
	$(CONFIGURE) $(BUILD) -DCMAKE_BUILD_TYPE=Release -DKORALOG_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS)

# koralog.exe (static runtime, no DLL beside it) and the tests of its platform layer.
windows:
	@APT_OPTIONS=--no-install-recommends $(DEPS) $(PACKAGES_windows)
	$(CONFIGURE) $(WINDOWS_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The Windows program under Wine against the Linux release build, byte for byte, and its
# viewer in Wine's console inside tmux.
windows-test: windows release
	bash tests/windows/print_compare.sh $(BUILD) $(WINDOWS_BUILD)
	bash tests/windows/viewer_wine_test.sh $(WINDOWS_BUILD) .

# The ARM program and its lower layers' tests, with the host's release build in build/ as the
# reference of their print-mode comparison.
aarch64 armhf:
	@APT_OPTIONS=--no-install-recommends $(DEPS) $(PACKAGES_$@)
	$(CONFIGURE) build/$@ -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=$(TOOLCHAIN_$@) \
	  "-DKORALOG_TEST_SUITES=$(ARM_TEST_SUITES)" -DKORALOG_HOST_BUILD=$(abspath $(BUILD))
	cmake --build build/$@ -j $(JOBS)

# The ARM tests under qemu-user (ctest runs each through the emulator) and the print mode
# against the host's release build, byte for byte.
aarch64-test armhf-test: %-test: % release
	cd build/$* && ctest --output-on-failure -j $(JOBS)

# The program reads KORALOG.CFG and KORALOG.FLG from its own directory, so the demo runs a
# link to the binary placed in the demo BBS directory.
run: release
	ln -sf ../../$(BUILD)/koralog examples/demo/koralog
	cd examples/demo && ./koralog

test:
	@$(DEPS) $(PACKAGES_test)
	$(CONFIGURE) $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKORALOG_SANITIZE=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# Builds the fuzz targets with clang, libFuzzer, ASan and UBSan, then runs each for
# FUZZ_SECONDS on a copy of its seed corpus, one after another.
fuzz:
	@$(DEPS) $(PACKAGES_fuzz)
	$(CONFIGURE) $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DKORALOG_FUZZ=ON -DKORALOG_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	bash fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# clang with LLVM's libc++ in place of GCC's library: the release build and its tests (but
# those of a real terminal or browser), so the code keeps to the C++ that the library of
# another system (macOS) takes. GoogleTest is built from its sources, for libc++.
libcxx:
	@CXX=clang++ $(DEPS) $(PACKAGES_libcxx)
	$(CONFIGURE) $(LIBCXX_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-stdlib=libc++ \
	  -DKORALOG_GTEST_SOURCE=/usr/src/googletest
	cmake --build $(LIBCXX_BUILD) -j $(JOBS)
	cd $(LIBCXX_BUILD) && ctest --output-on-failure -j $(JOBS) -E '^(tmux|browser)[.]'

# The release build with its tests, which GCC's optimiser checks further than the debug
# build (its warnings are errors too).
release-tests:
	@$(DEPS) $(PACKAGES_test)
	$(CONFIGURE) $(RELEASE_TEST_BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_TEST_BUILD) -j $(JOBS)
	cd $(RELEASE_TEST_BUILD) && ctest --output-on-failure -j $(JOBS) -E '^(tmux|browser)[.]'

bench: release
	@$(DEPS) $(PACKAGES_bench)
	bash tools/bench.sh $(BUILD)
	bash tools/follow_bench.sh $(BUILD)

# PREFIX/bin/koralog and PREFIX/share/man/man1/koralog.1; `make install PREFIX=/tmp/x`.
install: release
	cmake --install $(BUILD) --prefix $(PREFIX)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD)
