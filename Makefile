# The two entry points for a fresh Debian machine: `make run` and `make test`.
BUILD      ?= build
SAN_BUILD  ?= build-sanitize
JOBS       ?= $(shell nproc)
GENERATOR  ?= Ninja

.PHONY: all deps configure build run test test-sanitize bench clean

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

test: build
	cd $(BUILD) && xvfb-run -a ctest --output-on-failure -j $(JOBS)

$(SAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(SAN_BUILD) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DZM_SANITIZE=ON

test-sanitize: $(SAN_BUILD)/build.ninja
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && xvfb-run -a ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bench/zm-bench perft 5
	$(BUILD)/bench/zm-bench eval
	$(BUILD)/bench/zm-bench search

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
