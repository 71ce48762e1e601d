// Zombie trials: one Vazodo Rero day in the zombie arena, set up and started as the day's
// countdown does, watched until it is decided. One line of results, then the app quits. Run them
// with a seed each (the seed makes the day):
//   vantorel --headless --frames 200000 --seed S --scene ZombieTrial_D        (D: day 0..14)
//   ZombieTrial_D        the player is driven through the pointer: it runs at the nearest zombie,
//                        stands to throw once it is in reach, and backs off from a close one
//                        while its weapon is away, until the day is won or the player is down
//   ZombieTrial_D_Still  the player stands on its start point (it still throws at whoever comes
//                        in reach) until it is down or the day is won
// Day 4 of each cycle (4, 9, 14) brings the boss. The line gives the outcome, the kills, the
// rebirths, the hit points and shields the player lost and whether the boss came and fell.
// The same scenes show the day in a window or a screenshot:
//   vantorel --screenshot out.png --frames 600 --seed 3 --scene ZombieTrial_4
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/demo_match_stage.h"
#include "app/finger_drag.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/nav/nav_mesh.h"
#include "game/combat/player_controller.h"
#include "game/data/catalogue.h"
#include "game/data/data_loader.h"
#include "game/data/game_mode_save.h"
#include "game/data/game_save.h"
#include "game/match/all_nodes.h"
#include "game/match/arena_scene.h"
#include "game/match/game_manager.h"
#include "game/opponents/corona.h"
#include "game/presentation/cam_follower.h"
#include "game/presentation/character_model.h"
#include "game/screens/gui_manager.h"
#include "game/zombie_city/form_zombie_city.h"
#include "platform/memory_preference_store.h"
#include "platform/preference_store.h"

namespace vantorel {

namespace {

// Game seconds a trial may take before it is called stalled.
constexpr double kTrialLimit = 900.0;
// The driven player stands to throw at a zombie inside this share of its reach, and otherwise
// backs off from one closer than this (units).
constexpr float kBackOff = 6.0f;
// Game seconds without a kill after which the driven player runs to another roaming point, and
// the longest such run.
constexpr double kStandOff = 10.0;
constexpr double kRelocate = 6.0;
constexpr float kThrowShare = 0.92f;

// Steers the player through the pointer, as a person would: finger down, drag toward where it
// should run, lift to stand and throw.
class ZombiePilot {
  public:
    void Drive(InputState& input) {
        GameManager* gm = GameManager::instance;
        GUIManager* gui = GUIManager::instance;
        PlayerController* player = gui ? gui->playerInstance.get() : nullptr;
        if (!gm || !player || !gm->isGameRunning || player->Hp <= 0 || GUIManager::isPause) {
            finger_.Lift(input);
            return;
        }
        const double t = Time::timeAsDouble();
        if (t < holdStillUntil_) {
            finger_.Lift(input);
            return;
        }
        const Vector3 me = player->transform()->position();
        CharacterBase* nearest = nullptr;
        float best = 1e9f;
        for (const Ref<CharacterBase>& ref : gui->listAllChar) {
            CharacterBase* c = ref;
            if (!c || c == player || c->Hp <= 0 || !c->gameObject()->activeInHierarchy()) continue;
            const float d = Vec3::Distance(me, c->transform()->position());
            if (d < best) best = d, nearest = c;
        }
        if (!nearest) {
            finger_.Lift(input);
            return;
        }
        // A stand-off (a zombie that cannot find a way to a corner the player squeezed into, a
        // wall between them): after a while with no kill, run to another roaming point.
        if (player->kill_Exp != lastExp_) lastExp_ = player->kill_Exp, lastKillAt_ = t;
        if (t - lastKillAt_ > kStandOff && t >= relocateUntil_) {
            const AllNodes* nodes = AllNodes::Instance;
            if (nodes && !nodes->nodes_MoveAI.empty()) {
                const size_t pick =
                    static_cast<size_t>(Random::Range(0, static_cast<int>(nodes->nodes_MoveAI.size())));
                if (const Transform* point = nodes->nodes_MoveAI[pick]) relocateTo_ = point->position();
                relocateUntil_ = t + kRelocate;
                lastKillAt_ = t;
            }
        }
        if (t < relocateUntil_ && Vec3::Distance(me, relocateTo_) > 2.0f) {
            RunTo(input, me, relocateTo_);
            return;
        }
        const Vector3 them = nearest->transform()->position();
        const bool weaponReady = player->characterModel && player->characterModel->weapon &&
                                 player->characterModel->weapon->gameObject()->activeSelf();
        if (weaponReady && best < player->AttackRange() * kThrowShare && !player->isPlayingAttackAnim) {
            // Long enough for the 0.23 s wind-up (0.36 s for the strong throw) to end in a throw.
            holdStillUntil_ = t + (player->energy > 0 ? 0.45 : 0.32);
            finger_.Lift(input);
            return;
        }
        if (best < kBackOff) {
            // Away while the weapon comes back, and a little to the side, so the chaser does not
            // stay on the heels.
            Vector3 away = me - them;
            away.y = 0;
            away = Vec3::Normalize(away);
            finger_.Steer(input, away + Vector3(away.z, 0, -away.x) * 0.4f);
            return;
        }
        RunTo(input, me, them);
    }

  private:
    // Along the nav mesh's path where there is one, straight otherwise.
    void RunTo(InputState& input, Vector3 me, Vector3 goal) {
        Vector3 next = goal;
        NavMeshPath path;
        if (NavMesh::isReady() && NavMesh::CalculatePath(me, goal, NavMesh::AllAreas, path) &&
            path.corners.size() >= 2)
            next = path.corners[1];
        finger_.Steer(input, next - me);
    }

    FingerDrag finger_;
    double holdStillUntil_ = 0.0;
    int lastExp_ = 0;
    double lastKillAt_ = 0.0;
    double relocateUntil_ = 0.0;
    Vector3 relocateTo_{0.0f};
};

class ZombieTrial : public Component {
  public:
    int day = 0;
    bool still = false;  // the player stands instead of being driven
    Ref<camFollower> follower;

    // After the game manager's start-up and before the screen manager's start-up gate, which
    // then shows the scene's form at once, as in any scene after the start-up one.
    void Awake() override {
        if (GameManager* gm = GameManager::instance) gm->isFirstOpen_FormMainMenu = true;
    }
    void Start() override { StartCoroutine(Run()); }
    void OnDestroy() override {
        if (driving_) Input::state().SetDriver(nullptr);
    }
    // After the driver's step, so that the deaths it saw are counted once.
    int executionOrder() const override { return 1000; }

    void FixedUpdate() override {
        if (!running_) return;
        GUIManager* gui = GUIManager::instance;
        GameManager* gm = GameManager::instance;
        if (!gui || !gm) return;
        Watch(*gui);
        const double t = Time::timeAsDouble() - start_;
        const PlayerController* player = gui->playerInstance;
        const bool down = player && player->Hp <= 0;
        if (gm->isGameEnded || down || t > kTrialLimit) Report(*gui, *gm, t, down);
    }

  private:
    Routine Run() {
        co_await NextFrame{};  // every fighter component awake, as after a scene load
        GameManager* gm = GameManager::instance;
        GUIManager* gui = GUIManager::instance;
        if (!gm || !gui || !gui->playerInstance) {
            std::printf("zombie trial day %d: the arena did not build\n", day);
            Application::Quit();
            co_return;
        }
        // The day's screen sets the day up and counts it in, as in the game; without a screen
        // shown in time the trial does what it would.
        const double limit = Time::timeAsDouble() + 8.0;
        co_await WaitUntil{[gm, limit] { return gm->isGameRunning || Time::timeAsDouble() > limit; }};
        if (!gm->isGameRunning) {
            FormZombieCity::haveBoss = FormZombieCity::is15Enemy = false;
            gm->StartGame();
            gm->isGameRunning = true;
        }
        PlayerController* player = gui->playerInstance;
        player->isCanMove = true;
        if (camFollower* f = follower) f->state = 2;
        if (!still) {
            Input::state().SetDriver([this](InputState& in) { pilot_.Drive(in); });
            driving_ = true;
        }
        hp_ = player->Hp;
        start_ = Time::timeAsDouble();
        running_ = true;
    }

    void Watch(GUIManager& gui) {
        const PlayerController* player = gui.playerInstance;
        if (player && player->Hp < hp_) hpLost_ += hp_ - player->Hp;
        if (player) hp_ = player->Hp;
        for (size_t i = 1; i < gui.listAllChar.size(); ++i) {
            const CharacterBase* c = gui.listAllChar[i];
            if (!c) continue;
            if (seen_.size() <= i) seen_.resize(i + 1, true);
            const bool alive = c->Hp > 0;
            if (seen_[i] && !alive) {
                ++kills_;
                if (c->isBoss) bossDown_ = true;
            }
            if (c->isBoss) bossSeen_ = true;
            seen_[i] = alive;
        }
        int reborn = 0;
        for (size_t i = 1; i < gui.listAllChar.size(); ++i)
            if (const CharacterBase* c = gui.listAllChar[i]) reborn += c->isRebornCount;
        reborn_ = reborn;
    }

    void Report(GUIManager& gui, GameManager& gm, double t, bool down) {
        running_ = false;
        if (driving_) Input::state().SetDriver(nullptr);
        driving_ = false;
        const PlayerController* player = gui.playerInstance;
        const bool boss = Corona::IsBossDay(day, gm.MAX_DAY);
        std::printf(
            "zombie trial day %d%s: %s after %.1f s, %d left, waiting %d | kills %d, rebirths %d | hp lost "
            "%d, shields used %d, player hp %d | boss %s\n",
            day, still ? " still" : "",
            down             ? "player down"
            : gm.isGameEnded ? "day won"
                             : "stalled",
            t, gui.amountAILeft, gm.amountAIWait, kills_, reborn_, hpLost_,
            player ? player->amountOpen_Shield : 0, player ? player->Hp : 0,
            !boss       ? "none this day"
            : bossDown_ ? "came and fell"
            : bossSeen_ ? "came"
                        : "not yet");
        std::fflush(stdout);
        Application::Quit();
    }

    ZombiePilot pilot_;
    bool driving_ = false;
    bool running_ = false;
    double start_ = 0;
    int hp_ = 0, hpLost_ = 0, kills_ = 0, reborn_ = 0;
    bool bossSeen_ = false, bossDown_ = false;
    std::vector<bool> seen_;
};

void Build(Scene& scene, int day, bool still) {
    const Catalogue* cat = DemoMatchStage::catalogue();
    if (!cat || cat->listDataLevel.empty()) return;
    PlayerPrefs::SetStore(std::make_shared<MemoryPreferenceStore>());
    auto save = std::make_shared<GameSave>();
    save->gameMode = std::vector<GameMode_Save>{GameMode_Save::Initial(0), GameMode_Save::Initial(1),
                                                GameMode_Save::Initial(2)};
    save->idMode = 2;
    save->isSound = false;
    save->isTutCompleted = true;
    save->isNew = false;
    save->unlockZombieCity = true;
    save->zombie_level = std::clamp(day, 0, cat->DayCount() - 1);
    // A player who has bought a shield charge and a little range on the way to this day.
    save->updateProperty[static_cast<size_t>(Property::ShieldTime)] = std::min(1 + day / 5, 3);
    save->updateProperty[static_cast<size_t>(Property::AttackRange)] = std::min(day / 3, 3);
    DataLoader::gameSave = save;
    GameManager* gm = GameManager::instance;
    if (!gm) gm = scene.CreateGameObject("GameManager")->AddComponent<GameManager>(*cat);
    gm->isFirstOpen_FormMainMenu = true;
    std::optional<ArenaSceneParts> parts = ArenaScene::Build(scene, "FormZombieCity", *cat);
    if (!parts) return;
    auto* trial = scene.CreateGameObject("ZombieTrial")->AddComponent<ZombieTrial>();
    trial->day = save->zombie_level;
    trial->still = still;
    trial->follower = parts->follower;
}

const bool registered = [] {
    for (int d = 0; d < 15; ++d) {
        const std::string name = "ZombieTrial_" + std::to_string(d);
        SceneManager::RegisterScene(name, [d](Scene& s) { Build(s, d, false); });
        SceneManager::RegisterScene(name + "_Still", [d](Scene& s) { Build(s, d, true); });
    }
    return true;
}();

}  // namespace

}  // namespace vantorel
