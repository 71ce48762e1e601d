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
play: release
	@./scripts/play.sh build/release/vantorel

test: dev
	@ctest --preset dev -j $(JOBS)

bench: deps
	@cmake --preset release -DVANTOREL_BENCH=ON >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
