// Cold start to the lobby without a window (a simulation or a test run starting).
#include <benchmark/benchmark.h>

#include "bench/cold_start.h"

static void BM_ColdStartToLobby_Headless(benchmark::State& state) {
    vantorel::bench::ReportColdStart(state, false);
}
BENCHMARK(BM_ColdStartToLobby_Headless)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
