// A running Survival match on the Downtown arena, its field kept full: one physics step, one
// whole frame, and how much faster than real time the headless game simulates it. 10 fighters is
// a normal match; 50 and 100 are stress arenas, and 123 keeps about 100 standing. "live" is the
// mean number of fighters standing (the rest are in their one-second death wait) and "ended" says
// the match ran out, which would make the figure meaningless. Budgets: a frame with 10 live
// fighters at most 16.7 us (1000x real time), 100 live fighters at most 150 us.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/game_boot.h"
#include "engine/core/engine_system.h"
#include "engine/core/time.h"

namespace vantorel::bench {
namespace {

// Times the physics world's own part of each fixed step: one system just before it (order 0)
// and one just after.
class StepClock : public EngineSystem {
  public:
    StepClock(int order, std::chrono::steady_clock::time_point& start, double* total)
        : order_(order), start_(start), total_(total) {}
    int order() const override { return order_; }
    void FixedStep(float) override {
        if (!total_)
            start_ = std::chrono::steady_clock::now();
        else {
            *total_ += Seconds(std::chrono::steady_clock::now() - start_);
            ++steps;
        }
    }
    int steps = 0;

  private:
    int order_;
    std::chrono::steady_clock::time_point& start_;
    double* total_;
};

// Counts the standing fighters every second of game time, outside the timed part's hot path
// (one count per 60 frames costs next to nothing).
class LiveSampler {
  public:
    explicit LiveSampler(const BenchMatch& match) : match_(match) {}
    void Tick() {
        if (++frames_ % 60 != 0) return;
        sum_ += match_.live();
        ++samples_;
    }
    void Report(benchmark::State& state) const {
        state.counters["fighters"] = match_.fighters();
        state.counters["live"] = samples_ ? sum_ / samples_ : match_.live();
        state.counters["ended"] = match_.ended() ? 1 : 0;
        if (match_.ended()) state.SkipWithError("the match ended: the field did not stay full");
    }

  private:
    const BenchMatch& match_;
    long frames_ = 0;
    double sum_ = 0;
    int samples_ = 0;
};

// Each iteration plays frames of the match until one physics step has run, and reports the time
// of that step: the fighters' bodies moved by the game, the flying weapons, the triggers.
void BM_MatchPhysicsStep(benchmark::State& state) {
    BenchMatch match(static_cast<int>(state.range(0)));
    if (!match.ready()) {
        state.SkipWithError("the arena could not be built");
        return;
    }
    match.engine().RunFrames(180);  // the bots spread out and start throwing
    std::chrono::steady_clock::time_point start;
    double total = 0;
    match.engine().AddSystem(std::make_unique<StepClock>(-1, start, nullptr));
    StepClock& stop = match.engine().AddSystem(std::make_unique<StepClock>(1, start, &total));
    LiveSampler live(match);
    for (auto _ : state) {
        const int before = stop.steps;
        total = 0;
        while (stop.steps == before) {
            match.engine().RunFrame();
            live.Tick();
        }
        state.SetIterationTime(total / (stop.steps - before));
    }
    live.Report(state);
}
BENCHMARK(BM_MatchPhysicsStep)->Arg(10)->Arg(50)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One whole frame of the match at 60 frames a second: game logic, bots, physics, navigation,
// animation and the interface, without drawing.
void BM_MatchFrame(benchmark::State& state) {
    BenchMatch match(static_cast<int>(state.range(0)));
    if (!match.ready()) {
        state.SkipWithError("the arena could not be built");
        return;
    }
    match.engine().RunFrames(180);
    LiveSampler live(match);
    for (auto _ : state) {
        match.engine().RunFrame();
        live.Tick();
    }
    live.Report(state);
    // Seconds of game time a wall second simulates.
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MatchFrame)->Arg(10)->Arg(50)->Arg(100)->Arg(123)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantorel::bench
