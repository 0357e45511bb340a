# The two everyday commands: `make play` and `make test`. Both set the machine up first.
PRESET ?= default
BUILD  := build/$(PRESET)

.PHONY: play test build setup sanitize bench format clean

setup:
	@scripts/setup

build: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build $(BUILD)

play: build
	@$(BUILD)/tycoon play

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j2

sanitize:
	@$(MAKE) --no-print-directory test PRESET=sanitize

bench: build
	@$(BUILD)/bench/tycoon_bench

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	@rm -rf build
