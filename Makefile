# Two commands do all set-up on a fresh Debian machine: `make play` and `make test`.
.PHONY: deps play test bench release dev fuzz format clean web web-deps serve-web web-test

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

# The browser build: build/web/ (index.html, the wasm module, the packed content) with Debian's
# Emscripten. Its libraries are built once from Debian's source packages into build/web-deps/.
# Emscripten's optimiser needs Debian's Node modules (acorn) when the machine's node is not Debian's.
WEB_ENV = NODE_PATH=$${NODE_PATH:+$$NODE_PATH:}/usr/share/nodejs
web-deps:
	@./scripts/setup-deps.sh --web
	@./scripts/build-web-deps.sh --jobs $(JOBS)

web: web-deps
	@$(WEB_ENV) cmake --preset web >/dev/null
	@$(WEB_ENV) cmake --build --preset web -j $(JOBS)
	@node web/tools/sizes.mjs build/web

# Serves build/web on loopback (WEB_HOST=0.0.0.0 to let a phone on the same network in).
WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8080
serve-web:
	@test -f build/web/vantorel.wasm || $(MAKE) --no-print-directory web
	@node web/serve.mjs --dir build/web --host $(WEB_HOST) --port $(WEB_PORT)

# The browser tests: Debian's headless Chromium driven by playwright-core (web/package-lock.json).
# WEB_TEST_ARGS go to the runner, e.g. WEB_TEST_ARGS="--soak-minutes 30".
web-test: web
	@./scripts/setup-deps.sh --web-test
	@cd web && npm ci --no-audit --no-fund --loglevel=error
	@node web/tests/run.mjs $(WEB_TEST_ARGS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
