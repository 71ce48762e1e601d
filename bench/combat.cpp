// The combat's per-step costs: the all-pairs nearest-target search of a Survival match, and a
// launch taken from a warm pool of thrown weapons (the usual case once a match has started).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/combat/character_base.h"
#include "game/combat/damage_entity.h"
#include "game/combat/fighter_prefab.h"
#include "game/data/catalogue_loader.h"
#include "game/data/data_loader.h"
#include "game/data/game_mode_save.h"
#include "game/data/game_save.h"
#include "game/match/game_manager.h"
#include "game/presentation/character_model.h"
#include "game/screens/gui_manager.h"

namespace vantorel {
namespace {

class BenchFighter : public CharacterBase {};

const Catalogue& ShippedCatalogue() {
    static const Catalogue c = [] {
        Catalogue out;
        CatalogueLoader::Load(CatalogueLoader::DefaultDirectory(), out);
        return out;
    }();
    return c;
}

// A match's fighters scattered over an arena 80 units across, with the managers.
struct Match {
    explicit Match(int fighters) {
        Application::SetHeadless(true);
        Log::SetConsoleLevel(LogLevel::Error);
        DataLoader::Reset();
        auto save = std::make_shared<GameSave>();
        save->gameMode = std::vector<GameMode_Save>{GameMode_Save::Initial(0), GameMode_Save::Initial(1),
                                                    GameMode_Save::Initial(2)};
        DataLoader::gameSave = save;
        engine = std::make_unique<Engine>();
        CreateGameObject("GameManager")->AddComponent<GameManager>(ShippedCatalogue());
        gui = CreateGameObject("GUIManager")->AddComponent<GUIManager>();
        Rng rng(3);
        for (int i = 0; i < fighters; ++i) {
            auto* f = FighterPrefab::Build<BenchFighter>();
            f->transform()->SetPosition({rng.Range(-40.0f, 40.0f), 0, rng.Range(-40.0f, 40.0f)});
            f->idChar = i;
            f->Hp = f->HpMax = i % 5 == 4 ? 0 : 1;  // a few dead, as a match has
            f->idGun = i % 4;
            f->idSkin = 1;
            const WeaponData& w = GameManager::instance->listWeapon[static_cast<size_t>(f->idGun)];
            f->characterModel->SetWeaponModel(w.rightHandObject, nullptr, nullptr, f->color, f->idGun, 1, i);
            gui->listAllChar.push_back(f);
        }
        GameManager::instance->isGameRunning = true;
    }
    ~Match() {
        engine.reset();
        DataLoader::Reset();
    }
    CharacterBase* fighter(int i) { return gui->listAllChar[static_cast<size_t>(i)]; }

    std::unique_ptr<Engine> engine;
    GUIManager* gui = nullptr;
};

void BM_ReloadAll_CharMinDistance(benchmark::State& state) {
    Match m(static_cast<int>(state.range(0)));
    GameManager& gm = *GameManager::instance;
    for (auto _ : state) {
        gm.ReloadAll_CharMinDistance();
        benchmark::DoNotOptimize(m.fighter(0)->minDistance);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReloadAll_CharMinDistance)->Arg(10)->Arg(20)->Arg(40);

// One throw of `range(0)` weapons by a fighter whose copies wait in a pool that also holds every
// other fighter's copies; after each launch the copies are put back, as their flight would.
void BM_LaunchFromWarmPool(benchmark::State& state) {
    Match m(20);
    CharacterBase* thrower = m.fighter(0);
    thrower->BulletCount = static_cast<int>(state.range(0));
    WeaponData& weapon = GameManager::instance->listWeapon[static_cast<size_t>(thrower->idGun)];
    // Warm the pool: three throws' worth for every living fighter.
    for (int round = 0; round < 3; ++round)
        for (const Ref<CharacterBase>& f : m.gui->listAllChar) {
            f->BulletCount = f.get() == thrower ? thrower->BulletCount : 1;
            GameManager::instance->listWeapon[static_cast<size_t>(f->idGun)].Launch(f, false);
        }
    for (const Ref<DamageEntity>& w : m.gui->listAllWeapon) w->gameObject()->SetActive(false);
    const size_t pooled = m.gui->listAllWeapon.size();
    for (auto _ : state) {
        weapon.Launch(thrower, false);
        state.PauseTiming();
        for (const Ref<DamageEntity>& w : m.gui->listAllWeapon)
            if (w->gameObject()->activeSelf()) w->gameObject()->SetActive(false);
        state.ResumeTiming();
    }
    if (m.gui->listAllWeapon.size() != pooled) state.SkipWithError("the launch made new copies");
    state.counters["pool"] = static_cast<double>(pooled);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LaunchFromWarmPool)->Arg(1)->Arg(3)->Arg(5);

}  // namespace
}  // namespace vantorel
