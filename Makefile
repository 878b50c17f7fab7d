# Koralog: `make` builds build/koralog, `make run` shows the demo BBS, `make test` runs every
# suite under AddressSanitizer and UndefinedBehaviorSanitizer, `make fuzz` runs the fuzz
# targets, `make bench` measures speed, `make install` puts the program and its manual page
# under PREFIX.
# clang builds the fuzz targets; libclang-rt-dev brings its libFuzzer and sanitizer runtimes
# (libclang_rt.fuzzer), for the clang version the clang package installs (libclang-rt-14-dev
# on Debian 12).
PACKAGES := cmake g++ ninja-build pkg-config libncurses-dev libgtest-dev libgmock-dev tmux time \
  clang-format groff-base clang libclang-rt-dev
BUILD := build
TEST_BUILD := build/asan
FUZZ_BUILD := build/fuzz
FUZZ_SECONDS ?= 30
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: all deps release run test fuzz bench install format clean

all: release

# Installs what is missing when run as root on Debian; elsewhere only says what is missing.
deps:
	@missing=""; for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else echo "Missing packages (install them as root):$$missing"; exit 1; fi; \
	fi

release: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORALOG_TESTS=OFF >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# The program reads KORALOG.CFG and KORALOG.FLG from its own directory, so the demo runs a
# link to the binary placed in the demo BBS directory.
run: release
	ln -sf ../../$(BUILD)/koralog examples/demo/koralog
	cd examples/demo && ./koralog

test: deps
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORALOG_SANITIZE=ON >/dev/null
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# Builds the fuzz targets with clang, libFuzzer, ASan and UBSan, then runs each for
# FUZZ_SECONDS on a copy of its seed corpus, one after another.
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKORALOG_FUZZ=ON \
	  -DKORALOG_TESTS=OFF >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	bash fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: release
	bash tools/bench.sh $(BUILD)

# PREFIX/bin/koralog and PREFIX/share/man/man1/koralog.1; `make install PREFIX=/tmp/x`.
install: release
	cmake --install $(BUILD) --prefix $(PREFIX)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD)
