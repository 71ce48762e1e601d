// Fixed cost of the frame loop: how much a frame costs with many live components that do little.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

using namespace vantorel;

namespace {

struct Ticker : Component {
    int n = 0;
    void FixedUpdate() override { ++n; }
    void Update() override { ++n; }
    void LateUpdate() override { ++n; }
};

void BM_FrameWithComponents(benchmark::State& state) {
    Engine e;
    int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count / 4; ++i) {
        GameObject* root = CreateGameObject("root");
        root->AddComponent<Ticker>();
        for (int k = 0; k < 3; ++k) CreateGameObject("child", root->transform())->AddComponent<Ticker>();
    }
    e.RunFrames(2);
    for (auto _ : state) e.RunFrame();
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["components"] = static_cast<double>(e.componentCount());
}
BENCHMARK(BM_FrameWithComponents)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
