#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "game/combat/player_controller.h"
#include "game/data/catalogue_loader.h"
#include "game/data/data_loader.h"
#include "game/data/game_mode_save.h"
#include "game/data/game_save.h"
#include "game/match/all_nodes.h"
#include "game/match/arena_scene.h"
#include "game/match/energy.h"
#include "game/match/game_manager.h"
#include "game/opponents/leader.h"
#include "game/opponents/online_manager.h"
#include "game/presentation/cam_follower.h"
#include "game/presentation/game_assets.h"
#include "game/screens/gui_manager.h"
#include "game/screens/touch_rotate_single.h"

namespace vantorel::testing {

// The catalogue the game ships, read once; tests copy it to change a value.
inline const Catalogue& MatchCatalogue() {
    static const Catalogue catalogue = [] {
        Catalogue c;
        CatalogueStatus status = CatalogueLoader::Load(CatalogueLoader::DefaultDirectory(), c);
        EXPECT_TRUE(status) << status.message;
        return c;
    }();
    return catalogue;
}

// A real arena scene on virtual time: the game manager (with a catalogue the test may change
// first) and a fresh save record in memory, then the arena scene built as the game builds it.
// Boot() runs it; the helpers start a match the way the lobby's Play does.
class MatchFixture : public ::testing::Test {
  protected:
    void SetUp() override { catalogue = MatchCatalogue(); }
    void TearDown() override { Shutdown(); }

    void Shutdown() {
        parts.reset();
        engine_.reset();
        GUIManager::isPause = false;
        GUIManager::formLast = FormUI::None;
        DataLoader::Reset();
        TouchRotateSingle::eulerRotation = Vector3(0.0f);
        TouchRotateSingle::isHeld = false;
    }

    // Starts the engine with the game manager and loads `arena` (an arena scene's name).
    void Boot(const std::string& arena = "FormGamePlay_0", uint64_t seed = 11) {
        Shutdown();
        Application::SetHeadless(true);
        Screen::SetSize(540, 960);
        Random::InitState(seed);
        DataLoader::gameSave = std::make_shared<GameSave>();
        GameSave& s = save();
        s.isNew = true;
        s.isSound = false;
        s.idMode = mode;
        s.gameMode = std::vector<GameMode_Save>{GameMode_Save::Initial(0), GameMode_Save::Initial(1),
                                                GameMode_Save::Initial(2)};
        if (prepareSave) prepareSave(s);
        engine_ = std::make_unique<Engine>();
        ASSERT_TRUE(GameAssets::Shared().ok());
        CreateGameObject("GameManager")->AddComponent<GameManager>(catalogue);
        ASSERT_TRUE(GameManager::instance);
        gm().isFirstOpen_FormMainMenu = true;
        SceneManager::RegisterScene("MatchFixture", [this, arena](Scene& scene) {
            parts = ArenaScene::Build(scene, arena, gm().catalogue);
        });
        ASSERT_TRUE(SceneManager::LoadScene("MatchFixture"));
        ASSERT_TRUE(parts.has_value());
        gui = GUIManager::instance;
        ASSERT_TRUE(gui);
        engine().RunFrame();
    }

    // The lobby's set-up and Play: the arena set up, play started, the tag canvas shown, the
    // player free to move, the camera easing into the match framing.
    void StartMatch() {
        gm().StartGame();
        gm().PlayGame();
        gm().isGameRunning = true;
        if (gui->indicatorCanvas) gui->indicatorCanvas->gameObject()->SetActive(true);
        player()->isCanMove = true;
        if (camFollower* f = parts->follower) f->state = 2;
    }

    GameManager& gm() { return *GameManager::instance; }
    GameSave& save() { return *DataLoader::gameSave; }
    Engine& engine() { return *engine_; }
    PlayerController* player() { return gui->playerInstance; }
    AllNodes* nodes() { return AllNodes::Instance; }
    std::vector<Leader*> Bots() {
        std::vector<Leader*> out;
        for (size_t i = 1; i < gui->listAllChar.size(); ++i)
            if (CharacterBase* c = gui->listAllChar[i]) out.push_back(c->leader);
        return out;
    }
    // Runs frames until `done` holds or `seconds` of game time pass; the game time it took.
    template <class F>
    float RunUntil(F done, float seconds) {
        const float start = Time::time();
        while (!done() && Time::time() - start < seconds) engine().RunFrame();
        return Time::time() - start;
    }
    void RunFor(float seconds) {
        RunUntil([] { return false; }, seconds);
    }

    Catalogue catalogue;
    int mode = 1;
    std::function<void(GameSave&)> prepareSave;  // run on the fresh record before the boot
    GUIManager* gui = nullptr;
    std::optional<ArenaSceneParts> parts;

  private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace vantorel::testing
