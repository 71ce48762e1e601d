#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/combat/character_base.h"
#include "game/combat/fighter_prefab.h"
#include "game/combat/player_controller.h"
#include "game/match/arena_builder.h"
#include "game/match/arena_requirements.h"
#include "game/presentation/cam_follower.h"
#include "game/presentation/character_model.h"
#include "game/screens/popup_end_game.h"
#include "game/screens/popup_pause.h"
#include "game/screens/popup_rate.h"
#include "game/screens/popup_revive.h"
#include "tests/game/screens/screens_fixture.h"

namespace vantorel::testing {

// An opponent that only stands where it was put.
class StandInBot : public CharacterBase {};

// The app on its own data folder (the real store, analytics file and local ad network) booted
// into a stand-in of the Survival zone's arena scene: the scene's screen manager with its
// canvases, its form and the camera rig (with `withArena`, the arena "FormGamePlay_0" too). The
// scenes the popups switch to are stand-ins of the same kind. PlaceFighters puts the player and
// the opponents in and starts the match.
class PopupFixture : public ScreensFixture {
  protected:
    bool withArena = false;

    void SetUp() override {
        ScreensFixture::SetUp();
        for (FormUI f : {FormUI::FormGamePlay_0, FormUI::FormGamePlay_1, FormUI::FormGamePlay_2,
                         FormUI::FormZombieCity, FormUI::FormTutorial})
            SceneManager::RegisterScene(std::string(EnumName(f)),
                                        [this, f](Scene& scene) { BuildStandIn(scene, f); });
    }

    // A new install: the app stopped and its data folder emptied (for a table of cases).
    void Reinstall() {
        Stop();
        DataLoader::Reset();
        std::filesystem::remove_all(dataDir());
        std::filesystem::create_directories(dataDir());
    }

    // Boots and lets the start-up route into the arena scene of the Survival zone.
    void BootToArena(std::function<void(GameManager&)> beforeStartUp = {}) {
        Start(std::move(beforeStartUp));
        RunUntilFormShown();
        engine().RunFor(0.3);
        ASSERT_EQ(SceneName(), "FormGamePlay_0");
        ASSERT_TRUE(form().isOpened);
        engine().RunFor(1.1);  // the arrival's input block has run out
    }

    // The player at the origin and `bots` opponents around it (slots 1 …), each with a name and a
    // colour; the match runs.
    PlayerController* PlaceFighters(int bots = 3) {
        GUIManager& g = gui();
        auto* p = FighterPrefab::Build<PlayerController>();
        EXPECT_TRUE(p);
        Vector3 at = start_ ? start_->position() : Vector3(0.0f);
        p->transform()->SetPosition(at);
        p->Hp = p->HpMax = 1;
        p->isCanMove = true;
        p->ScaleChar(0);
        g.playerInstance = p;
        g.listAllChar = {p};
        for (int i = 0; i < bots; ++i) {
            auto* b = FighterPrefab::Build<StandInBot>();
            EXPECT_TRUE(b);
            const float angle = 0.7f + 1.1f * static_cast<float>(i);
            b->transform()->SetPosition(at +
                                        Vector3(std::cos(angle) * 4.0f, 0, 3.0f + std::sin(angle) * 2.0f));
            b->tran_Rotate->SetLocalEulerAngles({0, 180, 0});
            b->Hp = b->HpMax = 1;
            b->idChar = i + 1;
            b->idMaterial = (i * 3 + 1) % static_cast<int>(gm().listColors.size());
            b->color = gm().listColors[static_cast<size_t>(b->idMaterial)];
            b->namePlayer = gm().listName[static_cast<size_t>(i) % gm().listName.size()];
            b->idGun = i % static_cast<int>(gm().listWeapon.size());
            b->characterModel->SetWeaponModel(gm().listWeapon[static_cast<size_t>(b->idGun)].rightHandObject,
                                              nullptr, nullptr, b->color, b->idGun, 1, b->idChar);
            b->ChangeMaterial(false, -99);
            b->ScaleChar(0);
            g.listAllChar.push_back(b);
        }
        if (vantorel::camFollower* rig = g.camFollower) {
            rig->target = p->transform();
            if (Transform* carrier = rig->transform()->parent()) carrier->SetPosition(at);
        }
        gm().isGameEnded = false;
        gm().isGameRunning = true;
        engine().RunFrame();
        return p;
    }
    PlayerController& player() { return *gui().playerInstance; }

    Popup_EndGame* results() { return gui().popup_EndGame.get(); }
    Popup_Revive* revive() { return gui().popup_Revive.get(); }
    Popup_Pause* pause() { return gui().popup_Pause.get(); }
    Popup_Rate* rate() { return gui().popup_Rate.get(); }
    bool Shown(const PopupBase* popup) { return popup && popup->gameObject()->activeSelf(); }
    static bool Active(const Ref<GameObject>& node) { return node && node->activeInHierarchy(); }
    static std::string TextOf(const Ref<Text>& text) { return text ? text->text : std::string("<none>"); }
    // Presses the first button under `node` (the node itself or a child).
    static void Press(GameObject* node) {
        ASSERT_TRUE(node);
        Button* b = node->GetComponent<Button>();
        if (!b)
            for (Transform* child : node->transform()->children())
                if ((b = child->gameObject()->GetComponent<Button>())) break;
        ASSERT_TRUE(b) << node->name << " has no button";
        b->Press();
    }

    // Ends the match as the match code does and runs until the results are on screen.
    void EndByWin() {
        gm().stopGameByWin();
        RunUntilShown([this] { return results(); });
    }
    void EndByDeath(int killer) {
        player().idCharKillBy = killer;
        gm().StopGameByPlayerDead();
        RunUntilShown([this] { return results(); });
    }
    template <class F>
    void RunUntilShown(F popup, double limit = 3) {
        const double end = Now() + limit;
        while (!Shown(popup()) && Now() < end) engine().RunFrame();
        ASSERT_TRUE(Shown(popup())) << "the popup did not show within " << limit << " s";
    }

    // The mode record `id` of the live save.
    GameMode_Save& Mode(int id) { return (*save().gameMode)[static_cast<size_t>(id)]; }

    // Names of the events written after the first `from` (an index into EventNames()).
    std::vector<std::string> EventNamesFrom(size_t from) {
        std::vector<std::string> names = EventNames();
        return {names.begin() + static_cast<std::ptrdiff_t>(std::min(from, names.size())), names.end()};
    }
    std::vector<nlohmann::ordered_json> EventsFrom(size_t from) {
        std::vector<nlohmann::ordered_json> events = Events();
        return {events.begin() + static_cast<std::ptrdiff_t>(std::min(from, events.size())), events.end()};
    }

  private:
    void BuildStandIn(Scene& scene, FormUI id) {
        GUIManager* g = GUIManagerPrefab::Build();
        auto* f = scene.CreateGameObject("Form")->AddComponent<FormBase>();
        f->idForm = id;
        g->formCurrent = f;
        start_ = {};
        std::optional<ArenaWorld> world;
        if (withArena && GameManager::instance) {
            world = ArenaBuilder::LoadAndBuild(
                "FormGamePlay_0", scene,
                ArenaRequirements::ForScene("FormGamePlay_0", GameManager::instance->catalogue));
            if (world && !world->startGroups.empty()) start_ = world->startGroups[0].node_Player;
        }
        GameObject* carrier = scene.CreateGameObject("CameraCarrier");
        GameObject* rig = scene.CreateGameObject("camFollower", carrier->transform());
        GameObject* cam = scene.CreateGameObject("Main Camera", rig->transform());
        cam->tag = "MainCamera";
        auto* camera = cam->AddComponent<Camera>();
        auto* follower = rig->AddComponent<camFollower>();
        follower->_camera = camera;
        if (world) {
            camera->fieldOfView = world->camera.fieldOfView;
            camera->farClipPlane = 400.0f;
            camera->backgroundColor = world->sky.background;
            follower->angle_2 = world->camera.angle_2;
            follower->localPosition_2 = world->camera.localPosition_2;
        }
        rig->transform()->SetLocalPosition(follower->localPosition_2);
        rig->transform()->SetEulerAngles({follower->angle_2, 0, 0});
        g->camFollower = follower;
    }

    Ref<Transform> start_;
};

}  // namespace vantorel::testing
