// Cost of one UI frame on a popup-sized tree: layout, pointer raycast and building the draw list
// (the CPU side of drawing; GL submission is not included).
#include <benchmark/benchmark.h>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace vantorel;

// A canvas with one masked view holding a column of tiles, each with a background, an icon and a
// label. The engine is a member, so it exists before the constructor body creates objects and
// lives as long as the tree.
struct Tree {
    Engine engine;
    explicit Tree(int tiles) {
        Screen::SetSize(1080, 1920);
        GameObject* root = CreateUIObject("Canvas");
        root->AddComponent<Canvas>();
        GameObject* view = CreateUIObject("View", root->transform());
        view->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {900, 1400});
        view->AddComponent<Image>()->sprite = SpriteFactory::RoundedBox(40);
        view->AddComponent<RectMask>();
        for (int i = 0; i < tiles; ++i) {
            GameObject* tile = CreateUIObject("Tile", view->transform());
            // Tiles hang from the view's top edge, 160 units apart and 150 high, which leaves gaps
            // of 10. Tile 0 is at -100 and tile 9 at -1540, already beyond the view's height of
            // 1400, so with 40 tiles most lie outside the mask.
            tile->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -100.0f - 160.0f * i}, {860, 150});
            auto* bg = tile->AddComponent<Image>();
            bg->sprite = SpriteFactory::RoundedBox(24);
            bg->type = Image::Type::Sliced;
            GameObject* icon = CreateUIObject("Icon", tile->transform());
            icon->GetComponent<RectTransform>()->Place({0, 0.5f}, {80, 0}, {120, 120});
            icon->AddComponent<Image>()->sprite = SpriteFactory::MakeIcon(Icon::Coin, 64);
            GameObject* label = CreateUIObject("Label", tile->transform());
            label->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {60, 0}, {600, 100});
            auto* t = label->AddComponent<Text>();
            // The index makes each label's text different, and the accented letters and the bullet
            // take it beyond ASCII.
            t->text = "Vật phẩm số " + std::to_string(i) + " • 250";
        }
        // One whole frame runs before the timed loops, so that first-frame work stays out of them.
        engine.RunFrame();
    }
};

void BM_UIBuildDrawList(benchmark::State& state) {
    Tree tree(static_cast<int>(state.range(0)));
    UISystem& ui = UISystem::Get();
    // The vertex count is handed to DoNotOptimize so that the compiler cannot discard the result.
    for (auto _ : state) benchmark::DoNotOptimize(ui.BuildDrawList(1080, 1920).vertices.size());
    // Counts tiles as items, so the rate can be compared between 10 and 40 tiles.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UIBuildDrawList)->Arg(10)->Arg(40);

void BM_UIRaycast(benchmark::State& state) {
    Tree tree(static_cast<int>(state.range(0)));
    UISystem& ui = UISystem::Get();
    for (auto _ : state) benchmark::DoNotOptimize(ui.RaycastTopmost({540, 300}));
}
BENCHMARK(BM_UIRaycast)->Arg(10)->Arg(40);

void BM_UILayout(benchmark::State& state) {
    Tree tree(static_cast<int>(state.range(0)));
    UISystem& ui = UISystem::Get();
    // Nothing changes between iterations, so this times repeated passes over a tree that has
    // already been laid out.
    for (auto _ : state) ui.UpdateLayout();
}
BENCHMARK(BM_UILayout)->Arg(10)->Arg(40);

}  // namespace
