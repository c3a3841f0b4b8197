# The two entry points for a fresh Debian machine: `make run` and `make test`.
BUILD      ?= build
SAN_BUILD  ?= build-sanitize
JOBS       ?= $(shell nproc)
# Many tests wait on the X server, the window manager or a second program
# more than they compute: the test runs start two per processor.
TEST_JOBS  ?= $(shell echo $$(( 2 * $(JOBS) )))
GENERATOR  ?= Ninja
# The sanitizer build is also the fuzzers' build: one clang build with
# AddressSanitizer, UndefinedBehaviorSanitizer and the fuzzer's coverage in
# every library a fuzz target reaches, so that CI compiles the project twice
# (this and the release build), not three times. clang 14 (Debian's default
# clang) leaves some consteval calls for the linker.
SAN_CC     ?= clang-16
SAN_CXX    ?= clang++-16
FUZZ_SECONDS       ?= 60
FUZZ_SMOKE_SECONDS ?= 3
FUZZ_TARGETS := $(patsubst fuzz/%.cpp,%,$(wildcard fuzz/*_fuzzer.cpp))

.PHONY: all deps configure build run test test-release test-shuffled sanitize-configure sanitize-build test-sanitize \
        bench clean fuzz-build fuzz fuzz-smoke

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=Release

configure: $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/player/zorvanmaster

# Each test is a process of its own that connects to the X server and leaves;
# a server that resets after its last client goes refuses the next one, hence
# -noreset.
test: build
	$(MAKE) test-release
	$(MAKE) fuzz-smoke

# The floor check, the format of what the last commit changed
# (tools/check-format) and the release build's tests alone.
test-release: build
	python3 tools/check-floors
	python3 tools/check-format
	cd $(BUILD) && xvfb-run -a -s '-screen 0 1280x1024x24 -noreset' ctest --output-on-failure -j $(TEST_JOBS)

# Each test program once as one process, its tests shuffled by a seed that is
# printed (ZM_TEST_SEED=N repeats it): a test that leans on what another left
# behind fails here, whereas ctest runs every test in a process of its own.
test-shuffled: build
	bash tests/run-shuffled $(BUILD) $(TEST_JOBS)

# The compiler's own warnings are left to the release build; -O1 runs the code
# under test several times faster than -O0 and keeps every report's line (the
# tests' own code is compiled with -O0: tests/CMakeLists.txt).
$(SAN_BUILD)/build.ninja: | deps
	CC=$(SAN_CC) CXX=$(SAN_CXX) cmake -S . -B $(SAN_BUILD) -G $(GENERATOR) \
	  -DCMAKE_BUILD_TYPE= -DCMAKE_C_FLAGS="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" \
	  -DZM_SANITIZE=ON -DZM_FUZZ=ON -DZM_WERROR=OFF

sanitize-configure: $(SAN_BUILD)/build.ninja

# Two builds of one folder wait for each other: CI compiles the sanitizer
# build in the background while `make test` runs, whose fuzz smoke run then
# waits for it.
SAN_LOCK = flock $(SAN_BUILD)/.build-lock

sanitize-build: $(SAN_BUILD)/build.ninja
	$(SAN_LOCK) cmake --build $(SAN_BUILD) -j $(JOBS)

# Under the sanitizers every test runs once, in the shuffled run: each test
# alone in a process is what `make test` checks, and a process start costs
# far more under the sanitizers than the test it would run.
test-sanitize: sanitize-build
	bash tests/run-shuffled $(SAN_BUILD) $(TEST_JOBS)

bench: build
	$(BUILD)/bench/zm-bench perft 5
	$(BUILD)/bench/zm-bench eval
	$(BUILD)/bench/zm-bench search
	$(BUILD)/bench/zm-bench db

# The fuzz targets alone, in the sanitizer build.
fuzz-build: $(SAN_BUILD)/build.ninja
	$(SAN_LOCK) cmake --build $(SAN_BUILD) -j $(JOBS) --target fuzzers

# FUZZ_SECONDS per target; one target: make fuzz FUZZ_TARGETS=fen_fuzzer
fuzz: fuzz-build
	@bash fuzz/run-targets $(SAN_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

fuzz-smoke: fuzz-build
	@bash fuzz/run-targets $(SAN_BUILD) $(FUZZ_SMOKE_SECONDS) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
