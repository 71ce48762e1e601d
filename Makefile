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

# Builds the save-record parser's libFuzzer target with clang and runs it for FUZZ_RUNS inputs
# (0 = only replay the corpus). New inputs it finds go to build/fuzz/corpus, not into the repo.
FUZZ_RUNS ?= 1000000
FUZZ_SOURCES = fuzz/save_record_fuzz.cpp game/data/game_save_json.cpp game/data/game_save.cpp \
	game/data/weapon_save.cpp game/data/game_mode_save.cpp game/common/date_time.cpp engine/core/application.cpp
fuzz:
	@./scripts/setup-deps.sh --fuzz
	@mkdir -p build/fuzz/corpus
	clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I. \
	  -DVANTOREL_VERSION='"$(shell awk '/^project/ {print $$3}' CMakeLists.txt)"' \
	  -DVANTOREL_APP_IDENTIFIER='"fuzz"' $(FUZZ_SOURCES) -o build/fuzz/save_record_fuzz
	build/fuzz/save_record_fuzz -runs=$(FUZZ_RUNS) -dict=fuzz/save_record.dict -max_len=8192 \
	  build/fuzz/corpus fuzz/corpus/save_record

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
