# Two commands do all set-up on a fresh Debian machine: `make play` and `make test`.
.PHONY: deps play test bench release dev fuzz format clean

JOBS ?= $(shell nproc 2>/dev/null || echo 2)

deps:
	@./scripts/setup-deps.sh

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

dev: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

# Plays in a window; without a display it simulates one match headless and prints its result.
# PLAY_ARGS go to the game, e.g. `make play PLAY_ARGS=--autoplay` to watch the autopilot play.
# Builds only the game itself (not the benchmarks that share the release build).
play: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target vantorel
	@./scripts/play.sh build/release/app/vantorel $(PLAY_ARGS)

test: dev
	@ctest --preset dev -j $(JOBS)

bench: deps
	@cmake --preset release -DVANTOREL_BENCH=ON >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

# Builds every libFuzzer target with clang (preset "fuzz": address and undefined-behaviour checks)
# and runs each for FUZZ_RUNS inputs, FUZZ_JOBS processes at a time (0 = only replay the corpus).
# New inputs go to build/fuzz/corpus, not into the repo. The figure each target must reach without
# a fault is 10 M inputs: make fuzz FUZZ_RUNS=10000000 FUZZ_CHUNK=2500000 FUZZ_JOBS=6
FUZZ_RUNS ?= 100000
FUZZ_CHUNK ?= 0
FUZZ_JOBS ?= 4
fuzz:
	@./scripts/setup-deps.sh --fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@./scripts/fuzz.sh -r $(FUZZ_RUNS) -c $(FUZZ_CHUNK) -j $(FUZZ_JOBS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
