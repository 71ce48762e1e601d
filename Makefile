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
play: release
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
