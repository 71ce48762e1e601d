// Frame time of the demo scene with 20 fighters at 540x960 on whatever GL the display gives
// (software GL under xvfb-run). Target: 16 ms or less per frame, drawing included (glFinish).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "app/demo_scene.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/window.h"

namespace {

using namespace vantorel;

// Shared body of both benchmarks. Each failed precondition reports through SkipWithError and
// returns before the timed loop.
void DemoFrame(benchmark::State& state, int fighters) {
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
        // This inner scope ends before the window is destroyed, so the engine and the render
        // target go while the window still exists.
        Engine engine;
        RenderTexture target(540, 960);
        RenderSystem& rs = engine.GetOrAddSystem<RenderSystem>();
        rs.SetScreenTarget(&target);
        Screen::SetSize(540, 960);
        SceneManager::RegisterScene("BenchDemo", [fighters](Scene& s) {
            DemoSceneOptions o;
            o.fighters = fighters;
            BuildDemoScene(s, o);
        });
        if (!SceneManager::LoadScene("BenchDemo")) {
            state.SkipWithError("the demo scene did not build");
            return;
        }
        engine.RunFrames(30);  // warm up: programs, buffers, textures
        // Waits for the warm-up's queued GL work, which would otherwise be charged to the first
        // timed frame.
        glFinish();
        for (auto _ : state) {
            engine.RunFrame();
            // GL calls may return before the drawing is done; waiting here puts the drawing inside
            // the measured time.
            glFinish();
        }
        state.counters["draws"] = rs.stats().drawCalls;
        state.counters["shadow_draws"] = rs.stats().shadowDrawCalls;
        state.counters["triangles"] = rs.stats().triangles;
        // The target is declared after the engine and so is destroyed first; the render system has
        // to drop its pointer before that.
        rs.SetScreenTarget(nullptr);
    }
}

void BM_DemoFrame_20Fighters(benchmark::State& state) {
    DemoFrame(state, 20);
}
void BM_DemoFrame_4Fighters(benchmark::State& state) {
    DemoFrame(state, 4);
}

}  // namespace

// Wall-clock time is used because CPU time of this thread would miss time spent blocked in
// glFinish.
BENCHMARK(BM_DemoFrame_20Fighters)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_DemoFrame_4Fighters)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
