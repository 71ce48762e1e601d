#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "game/combat/character_base.h"
#include "game/combat/damage_entity.h"
#include "game/combat/fighter_prefab.h"
#include "game/combat/player_controller.h"
#include "game/data/catalogue_loader.h"
#include "game/data/data_loader.h"
#include "game/data/game_mode_save.h"
#include "game/data/game_save.h"
#include "game/match/game_manager.h"
#include "game/presentation/character_model.h"
#include "game/presentation/game_assets.h"
#include "game/screens/form_base.h"
#include "game/screens/gui_manager.h"
#include "game/screens/touch_rotate_single.h"

namespace vantorel::testing {

// The catalogue the game ships, read once.
inline const Catalogue& CombatCatalogue() {
    static const Catalogue catalogue = [] {
        Catalogue c;
        CatalogueStatus status = CatalogueLoader::Load(CatalogueLoader::DefaultDirectory(), c);
        EXPECT_TRUE(status) << status.message;
        return c;
    }();
    return catalogue;
}

// An opponent as the tests need one: a fighter without behaviour, optionally a zombie kind.
class TestBot : public CharacterBase {
  public:
    ZombieType zombieType = ZombieType::None;
    Ref<GameObject> obj_Hat;
    ZombieType GetZombieType() const override { return zombieType; }
    GameObject* GetHat() const override { return obj_Hat; }
};

// Refreshes every fighter's nearest enemy once per physics step, before the player acts (the bot
// driver's job in a match).
class TargetDriver : public Component {
  public:
    void FixedUpdate() override {
        if (GameManager::instance) GameManager::instance->ReloadAll_CharMinDistance();
    }
    int executionOrder() const override { return -60; }
};

// A headless arena on virtual time: a game manager with the shipped catalogue and a fresh save
// record, a screen manager holding the match registry, and helpers to place fighters and walls.
class CombatFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::SetHeadless(true);
        Screen::SetSize(540, 960);
        Random::InitState(11);
        DataLoader::Reset();
        DataLoader::gameSave = std::make_shared<GameSave>();
        GameSave& s = save();
        s.isNew = true;
        s.isSound = true;
        s.idMode = 1;
        s.gameMode = std::vector<GameMode_Save>{GameMode_Save::Initial(0), GameMode_Save::Initial(1),
                                                GameMode_Save::Initial(2)};
        engine_ = std::make_unique<Engine>();
        ASSERT_TRUE(GameAssets::Shared().ok());
        CreateGameObject("GameManager")->AddComponent<GameManager>(CombatCatalogue());
        ASSERT_TRUE(GameManager::instance);
        gui = CreateGameObject("GUIManager")->AddComponent<GUIManager>();
        // The arena's form, shown at once as in any scene after the start-up one.
        gm().isFirstOpen_FormMainMenu = true;
        gui->formCurrent = CreateGameObject("Form")->AddComponent<FormBase>();
        CreateGameObject("Steering")->AddComponent<TouchRotateSingle>();
        CreateGameObject("Targets")->AddComponent<TargetDriver>();
        gm().isGameRunning = true;
    }
    void TearDown() override {
        engine_.reset();
        GUIManager::isPause = false;
        DataLoader::Reset();
        TouchRotateSingle::eulerRotation = Vector3(0.0f);
        TouchRotateSingle::isHeld = false;
    }

    // A fresh arena within one test (for a table of cases).
    void Restart() {
        TearDown();
        SetUp();
    }

    GameManager& gm() { return *GameManager::instance; }
    GameSave& save() { return *DataLoader::gameSave; }
    Engine& engine() { return *engine_; }
    InputState& input() { return Input::state(); }

    // The player's fighter at `at`, facing +Z, slot 0, ready to move.
    PlayerController* Player(Vector3 at = Vector3(0.0f), int idWeapon = 0) {
        save().idWeapon = idWeapon;
        auto* p = FighterPrefab::Build<PlayerController>();
        EXPECT_TRUE(p);
        p->transform()->SetPosition(at);
        p->Hp = p->HpMax = 1;
        p->isCanMove = true;
        p->isStopUpdate = !playerActs;
        p->ScaleChar(0);
        if (gui->listAllChar.empty()) gui->listAllChar.resize(1);
        gui->listAllChar[0] = p;
        gui->playerInstance = p;
        return p;
    }
    // An opponent at `at` in the next slot, facing `yaw` degrees.
    TestBot* Bot(Vector3 at, int idWeapon = 0, float yaw = 180) {
        auto* b = FighterPrefab::Build<TestBot>();
        EXPECT_TRUE(b);
        b->transform()->SetPosition(at);
        b->tran_Rotate->SetLocalEulerAngles({0, yaw, 0});
        b->Hp = b->HpMax = 1;
        b->idGun = idWeapon;
        b->idSkin = 1;
        if (gui->listAllChar.empty()) gui->listAllChar.resize(1);
        b->idChar = static_cast<int>(gui->listAllChar.size());
        gui->listAllChar.push_back(b);
        const WeaponData& w = gm().listWeapon[static_cast<size_t>(idWeapon)];
        b->characterModel->SetWeaponModel(w.rightHandObject, nullptr, nullptr, b->color, idWeapon, 1,
                                          b->idChar);
        return b;
    }
    // A building wall: a static box tagged "MeshCollider".
    GameObject* Wall(Vector3 center, Vector3 size) {
        GameObject* g = CreateGameObject("Wall");
        g->tag = "MeshCollider";
        g->transform()->SetPosition(center);
        auto* box = g->AddComponent<BoxCollider>();
        box->size = size;
        box->isStatic = true;
        return g;
    }
    // The thrown copies that are flying now.
    std::vector<DamageEntity*> Flying() {
        std::vector<DamageEntity*> out;
        for (const Ref<DamageEntity>& w : gui->listAllWeapon)
            if (w && w->gameObject()->activeSelf()) out.push_back(w);
        return out;
    }
    // Runs frames until `done` holds or `seconds` of game time pass; the game time it took.
    template <class F>
    float RunUntil(F done, float seconds) {
        const float start = Time::time();
        while (!done() && Time::time() - start < seconds) engine().RunFrame();
        return Time::time() - start;
    }

    GUIManager* gui = nullptr;
    // Whether the player's fighter runs its own control (off: it throws only when a test says so).
    bool playerActs = true;

  private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace vantorel::testing
