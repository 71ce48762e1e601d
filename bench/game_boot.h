#pragma once
// The game booted for a benchmark, the way the game itself boots, on virtual time.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/nav/nav_mesh.h"
#include "game/combat/player_controller.h"
#include "game/data/catalogue_loader.h"
#include "game/data/data_loader.h"
#include "game/data/game_mode_save.h"
#include "game/data/game_save.h"
#include "game/match/all_nodes.h"
#include "game/match/arena_scene.h"
#include "game/match/crowded_field.h"
#include "game/match/game_manager.h"
#include "game/presentation/cam_follower.h"
#include "game/presentation/game_assets.h"
#include "game/screens/gui_manager.h"

namespace vantorel::bench {

inline double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// A Survival match on the first arena with `fighters` fighters (the player included), started
// as the lobby's Play starts it. The player cannot be hit and stands still, and a practically
// endless queue of opponents waits to come in, so the field stays full (every bot that falls is
// reborn a second later) for as long as the benchmark wants while the bots fight it out.
// `beforeScene` runs on the new engine before the arena is built (a render system goes there).
class BenchMatch {
  public:
    // Opponents waiting to enter: far more than any benchmark kills.
    static constexpr int kEndlessQueue = 1 << 24;

    explicit BenchMatch(int fighters, uint64_t seed = 7,
                        const std::function<void(Engine&)>& beforeScene = {}) {
        Application::SetHeadless(true);
        Screen::SetSize(540, 960);
        Random::InitState(seed);
        auto catalogue = std::make_shared<Catalogue>();
        if (!CatalogueLoader::Load(CatalogueLoader::DefaultDirectory(), *catalogue) ||
            catalogue->listMap.empty())
            return;
        auto save = std::make_shared<GameSave>();
        save->isNew = true;
        save->isSound = false;
        save->idMode = 1;
        save->gameMode = std::vector<GameMode_Save>{GameMode_Save::Initial(0), GameMode_Save::Initial(1),
                                                    GameMode_Save::Initial(2)};
        DataLoader::gameSave = save;
        engine_ = std::make_unique<Engine>();
        if (beforeScene) beforeScene(*engine_);
        if (!GameAssets::Shared().ok()) return;
        CreateGameObject("GameManager")->AddComponent<GameManager>(*catalogue);
        GameManager& gm = *GameManager::instance;
        gm.isFirstOpen_FormMainMenu = true;
        ArenaScene::RegisterAll(catalogue);
        if (!SceneManager::LoadScene("FormGamePlay_0")) return;
        engine_->RunFrame();
        if (!GUIManager::instance || !GUIManager::instance->playerInstance) return;
        CrowdedField::Prepare(gm, fighters);
        gm.listMap[0].amountAI = kEndlessQueue;
        gm.StartGame();
        gm.PlayGame();
        gm.isGameRunning = true;
        if (PlayerController* p = GUIManager::instance->playerInstance) p->isInvincible = true;
        if (camFollower* f = GUIManager::instance->camFollower) f->state = 2;
        ready_ = true;
    }
    ~BenchMatch() {
        engine_.reset();
        DataLoader::Reset();
    }

    bool ready() const { return ready_; }
    Engine& engine() { return *engine_; }
    int fighters() const {
        return GUIManager::instance ? static_cast<int>(GUIManager::instance->listAllChar.size()) : 0;
    }
    // Fighters on the field with hit points left, the player included.
    int live() const {
        int n = 0;
        if (GUIManager::instance)
            for (const Ref<CharacterBase>& ref : GUIManager::instance->listAllChar)
                if (const CharacterBase* c = ref; c && c->Hp >= 1 && c->gameObject()->activeInHierarchy())
                    ++n;
        return n;
    }
    bool ended() const { return !GameManager::instance || GameManager::instance->isGameEnded; }

  private:
    std::unique_ptr<Engine> engine_;
    bool ready_ = false;
};

}  // namespace vantorel::bench
