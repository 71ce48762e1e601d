// "DemoMatch": a playable arena with the game's own player controller, camera rig and throws,
// before the match flow and the bots' behaviour exist. The player starts on the first start group
// of "FormGamePlay_0"; standing targets stand on the group's other points and come back 2 s after
// a hit. Steer with the mouse (hold and drag), the arrow keys or W A S D, or a gamepad's left
// stick; let go next to a target to throw. With --verbose the first physics step that answers each
// change of the steering input is logged.
#include <memory>
#include <optional>
#include <string>

#include "app/demo_match_stage.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/combat/character_base.h"
#include "game/combat/fighter_prefab.h"
#include "game/combat/player_controller.h"
#include "game/data/data_loader.h"
#include "game/data/game_save.h"
#include "game/match/arena_builder.h"
#include "game/match/arena_camera_rig.h"
#include "game/match/arena_requirements.h"
#include "game/match/camera_carrier.h"
#include "game/match/game_manager.h"
#include "game/presentation/cam_follower.h"
#include "game/presentation/character_model.h"
#include "game/screens/gui_manager.h"
#include "game/screens/touch_rotate_single.h"

namespace vantorel {

namespace {

// A target that stands still and comes back after a hit.
class StandingTarget : public CharacterBase {
  public:
    void FixedUpdate() override {
        if (Hp > 0 || down_) return;
        down_ = true;
        obj_Die->SetActive(true);
        characterModel->gameObject()->SetActive(false);
        myCollider->SetEnabled(false);
        StartCoroutine(Back());
    }

  private:
    Routine Back() {
        co_await WaitForSeconds{2.0f};
        Hp = HpMax;
        down_ = false;
        obj_Die->SetActive(false);
        characterModel->gameObject()->SetActive(true);
        myCollider->SetEnabled(true);
    }
    bool down_ = false;
};

// Every physics step: the nearest targets (the bot driver's job in a match), before the player.
class Targets : public Component {
  public:
    void FixedUpdate() override {
        if (GameManager::instance) GameManager::instance->ReloadAll_CharMinDistance();
    }
    int executionOrder() const override { return -60; }
};

// Logs the first physics step that answers each change of the steering input: the step whose
// input read saw the change, and the step in which the fighter moved or stood.
class InputProbe : public Component {
  public:
    Ref<PlayerController> player;
    void FixedUpdate() override {
        PlayerController* p = player;
        if (!p) return;
        ++step_;
        const bool held = TouchRotateSingle::isHeld;
        const Vector3 at = p->transform()->position();
        if (held != held_) {
            held_ = held;
            changedAt_ = step_;
            answered_ = false;
            Log::Info("input: steering {} read in physics step {} (frame {})", held ? "held" : "released",
                      step_, Time::frameCount());
        }
        const bool moved = at != last_;
        if (!answered_ && (held ? moved : !moved && p->ani != Ani_State::Run)) {
            answered_ = true;
            const Vector3 f = p->tran_Rotate->forward();
            Log::Info(
                "input: the fighter {} in physics step {} ({} step(s) after the read), facing ({:.2f}, "
                "{:.2f}) at ({:.1f}, {:.1f})",
                held ? "moved" : "stood", step_, step_ - changedAt_, f.x, f.z, at.x, at.z);
        }
        last_ = at;
    }
    int executionOrder() const override { return 50; }  // after the player

  private:
    long step_ = 0, changedAt_ = 0;
    bool held_ = false, answered_ = true;
    Vector3 last_{0.0f};
};

void Build(Scene& scene) {
    const Catalogue* cat = DemoMatchStage::catalogue();
    if (!cat) return;
    std::optional<ArenaWorld> world = ArenaBuilder::LoadAndBuild(
        "FormGamePlay_0", scene, ArenaRequirements::ForScene("FormGamePlay_0", *cat));
    if (!world || world->startGroups.empty()) return;
    auto w = std::make_shared<ArenaWorld>(*world);

    ArenaCameraRig built = ArenaCameraRig::Build(w->camera, w->sky.background, 400.0f, nullptr);
    camFollower* follower = built.follower;
    Transform* carrier = built.carrier->transform();
    follower->transform()->SetLocalPosition(w->camera.localPosition_2 * w->camera.rate21_9);
    follower->transform()->SetEulerAngles({w->camera.angle_2, 0, 0});
    scene.CreateGameObject("Targets")->AddComponent<Targets>();

    Ref<camFollower> followerRef = follower;
    Ref<Transform> carried = carrier;
    DemoMatchStage::Set(scene, [w, followerRef, carried] {
        GameManager& gm = *GameManager::instance;
        GUIManager& gui = *GUIManager::instance;
        GameSave& save = *DataLoader::gameSave;
        save.idMode = 1;
        save.idWeapon = 0;
        save.idSkin = 1;
        const Node_StartPlayer& group = w->startGroups[0];
        auto* p = FighterPrefab::Build<PlayerController>();
        if (!p) return;
        p->transform()->SetPositionAndRotation(group.node_Player->position(), Quaternion(1, 0, 0, 0));
        p->tran_Rotate->SetRotation(group.node_Player->rotation());
        p->Hp = p->HpMax = gm.maxHP;
        gui.playerInstance = p;
        gui.listAllChar = {p};
        for (size_t i = 0; i < group.node_Zombie.size() && i < 6; ++i) {
            auto* t = FighterPrefab::Build<StandingTarget>();
            if (!t) continue;
            t->transform()->SetPosition(group.node_Zombie[i]->position());
            t->tran_Rotate->SetRotation(group.node_Zombie[i]->rotation());
            t->idChar = static_cast<int>(i + 1);
            t->idMaterial = static_cast<int>(i + 4) % static_cast<int>(gm.listColors.size());
            t->idGun = static_cast<int>(i * 2) % static_cast<int>(gm.listWeapon.size());
            t->idSkin = 1;
            t->characterModel->SetWeaponModel(gm.listWeapon[static_cast<size_t>(t->idGun)].rightHandObject,
                                              nullptr, nullptr, t->color, t->idGun, 1, t->idChar);
            t->characterModel->SetSkinModel(static_cast<int>(i * 5 + 1) % gm.idMaxCharSkin_NoSet, t);
            t->ScaleChar(0);
            gui.listAllChar.push_back(t);
        }
        p->ScaleChar(0);
        p->isCanMove = true;
        gm.isGameRunning = true;
        gui.StartCoroutine(gui.CreatePooling_ThisScene());
        if (Transform* c = carried) {
            c->SetPosition(p->transform()->position());
            auto* carrierPart = c->gameObject()->GetComponent<CameraCarrier>();
            carrierPart->target = p->transform();
            carrierPart->player = p;
        }
        if (camFollower* f = followerRef) {
            f->target = p->transform();
            f->state = 2;
        }
        CreateGameObject("InputProbe")->AddComponent<InputProbe>()->player = p;
    });
}

const bool registered = (SceneManager::RegisterScene("DemoMatch", Build), true);

}  // namespace

}  // namespace vantorel
