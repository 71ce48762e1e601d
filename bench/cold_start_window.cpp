// Cold start to the lobby in a (hidden) window, drawing every frame: what a player waits for.
// Needs a display (xvfb-run -a works).
#include <benchmark/benchmark.h>

#include "bench/cold_start.h"

static void BM_ColdStartToLobby_Window(benchmark::State& state) {
    vantorel::bench::ReportColdStart(state, true);
}
BENCHMARK(BM_ColdStartToLobby_Window)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
