// A real Survival match with 20 fighters drawn at 540x960 on whatever GL the display gives
// (software GL under xvfb-run): the game's own frame, drawing included (glFinish). Reports the
// median and the 95th percentile of the frame times, since a phone's stutter lives in the tail.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/game_boot.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/window.h"

namespace vantorel::bench {
namespace {

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

void BM_MatchRenderFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    WindowSettings ws;
    ws.width = 540;
    ws.height = 960;
    ws.hidden = true;
    std::unique_ptr<Window> window = Window::Open(ws);
    if (!window) {
        state.SkipWithError("no GL context could be made");
        return;
    }
    {
        RenderTexture target(540, 960, 24);
        RenderSystem* rs = nullptr;
        BenchMatch match(static_cast<int>(state.range(0)), 7, [&](Engine& e) {
            rs = &e.GetOrAddSystem<RenderSystem>();
            rs->SetScreenTarget(&target);
        });
        if (!match.ready() || !rs) {
            state.SkipWithError("the arena could not be built");
            return;
        }
        match.engine().RunFrames(120);  // programs, buffers and textures made; the bots spread out
        glFinish();
        std::vector<double> ms;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            match.engine().RunFrame();
            glFinish();
            const double s = Seconds(std::chrono::steady_clock::now() - start);
            state.SetIterationTime(s);
            ms.push_back(s * 1000.0);
        }
        state.counters["p50_ms"] = Percentile(ms, 0.50);
        state.counters["p95_ms"] = Percentile(ms, 0.95);
        state.counters["fighters"] = match.fighters();
        state.counters["live"] = match.live();
        state.counters["draws"] = rs->stats().drawCalls;
        state.counters["shadow_draws"] = rs->stats().shadowDrawCalls;
        rs->SetScreenTarget(nullptr);
        if (match.ended()) state.SkipWithError("the match ended: the field did not stay full");
    }
}
BENCHMARK(BM_MatchRenderFrame)->Arg(20)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(4.0);

}  // namespace
}  // namespace vantorel::bench
