// Headless bot trials: one Survival match of a zone, set up and started as the lobby's Play does,
// with nobody at the controls, watched until it is decided. One line of results, then the app
// quits. Run them with a seed each (the seed makes the match):
//   vantorel --headless --frames 200000 --seed S --scene BotTrial_Z         (Z: zone 0..5)
//   BotTrial_Z        the player is out of the fight (out of reach, hits ignored): the bots fight
//                     each other until one is left
//   BotTrial_Z_Still  the player stands on its start point without input (it still throws at
//                     whoever comes in reach) until it dies
// A zone played by a beginner (the first matches: bots on the beginners' profile) is zone "B".
//   BotTrial_Mix      as BotTrial_0, but every bot life gets a profile drawn from all the arena
//                     tiers, so that the tiers meet on equal terms
// The line counts kills by the killer's profile tier (idAI) and the lives each tier had.
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/demo_match_stage.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/combat/player_controller.h"
#include "game/data/catalogue.h"
#include "game/data/data_loader.h"
#include "game/data/enums.h"
#include "game/data/game_mode_save.h"
#include "game/data/game_save.h"
#include "game/match/arena_scene.h"
#include "game/match/game_manager.h"
#include "game/opponents/leader.h"
#include "game/screens/gui_manager.h"
#include "platform/memory_preference_store.h"
#include "platform/preference_store.h"

namespace vantorel {

namespace {

// Game seconds a trial may take before it is called stalled.
constexpr double kTrialLimit = 1200.0;
// The profiles an arena bot may have (the last one of the catalogue, which never throws, aside).
constexpr int kMixedTiers = 11;

class BotTrial : public Component {
  public:
    std::string label;
    bool still = false;  // the player stands in the fight instead of out of it
    bool mixed = false;  // every bot life gets a profile drawn from the arena tiers

    void Start() override { StartCoroutine(Run()); }

    // After the driver's step, so that a bot's new life gets its drawn profile before it acts.
    int executionOrder() const override { return 1000; }

    void FixedUpdate() override {
        if (!running_) return;
        GUIManager* gui = GUIManager::instance;
        GameManager* gm = GameManager::instance;
        if (!gui || !gm) return;
        Watch(*gui);
        const double t = Time::timeAsDouble() - start_;
        PlayerController* player = gui->playerInstance;
        const bool decided =
            still ? (gm->isGameEnded || (player && player->Hp <= 0)) : gui->amountAILeft <= 1;
        if (decided || t > kTrialLimit) Report(*gui, t, decided);
    }

  private:
    Routine Run() {
        co_await NextFrame{};  // every fighter component awake, as after a scene load
        GameManager* gm = GameManager::instance;
        GUIManager* gui = GUIManager::instance;
        if (!gm || !gui || !gui->playerInstance) {
            std::printf("trial %s: the arena did not build\n", label.c_str());
            Application::Quit();
            co_return;
        }
        gm->StartGame();
        gm->PlayGame();
        gm->isGameRunning = true;
        PlayerController* player = gui->playerInstance;
        player->isCanMove = true;
        if (!still) {
            player->isStopUpdate = true;
            player->isInvincible = true;
            player->transform()->SetPosition(Vector3(400, 0, 400));
        }
        start_ = Time::timeAsDouble();
        running_ = true;
        Watch(*gui);
    }

    // Deaths since the last look, credited to the killer's tier; lives begun, by tier.
    void Watch(GUIManager& gui) {
        for (size_t i = 0; i < gui.listAllChar.size(); ++i) {
            CharacterBase* c = gui.listAllChar[i];
            if (!c) continue;
            Seen& s = seen_[i];
            const bool alive = c->Hp > 0;
            if (alive && (!s.known || !s.alive || c->isRebornCount != s.reborn) && c->leader) {
                if (mixed) c->leader->idAI = Random::Range(0, kMixedTiers);
                ++lives_[c->leader->idAI];
            }
            if (s.known && s.alive && !alive) {
                const int killer = c->idCharKillBy;
                CharacterBase* k = killer >= 0 && static_cast<size_t>(killer) < gui.listAllChar.size()
                                       ? gui.listAllChar[static_cast<size_t>(killer)].get()
                                       : nullptr;
                const int tier = !k ? kNobody : k->leader ? k->leader->idAI : kPlayer;
                ++kills_[tier];
                if (i == 0) playerKiller_ = tier;
            }
            s = {true, alive, c->isRebornCount};
        }
    }

    void Report(GUIManager& gui, double t, bool decided) {
        running_ = false;
        std::string kills, lives;
        for (const auto& [tier, n] : kills_) Append(kills, Tier(tier), n);
        for (const auto& [tier, n] : lives_) Append(lives, Tier(tier), n);
        const GameManager* gm = GameManager::instance;
        std::printf("trial %s: %s after %.1f s, %d left, waiting %d | kills %s | lives %s", label.c_str(),
                    decided ? (still ? "player down" : "down to the last") : "stalled", t, gui.amountAILeft,
                    gm ? gm->amountAIWait : -1, kills.c_str(), lives.c_str());
        if (still) std::printf(" | player killed by %s", Tier(playerKiller_).c_str());
        std::printf("\n");
        std::fflush(stdout);
        Application::Quit();
    }

    // A profile tier as the line shows it.
    static std::string Tier(int tier) {
        if (tier == kPlayer) return "player";
        if (tier == kNobody) return "none";
        std::string out(1, 'p');
        out.append(std::to_string(tier));
        return out;
    }
    static void Append(std::string& out, const std::string& key, int n) {
        if (!out.empty()) out.push_back(' ');
        out.append(key);
        out.push_back(':');
        out.append(std::to_string(n));
    }

    struct Seen {
        bool known = false;
        bool alive = false;
        int reborn = 0;
    };
    std::map<size_t, Seen> seen_;
    std::map<int, int> kills_, lives_;
    static constexpr int kPlayer = -1, kNobody = -2;
    int playerKiller_ = kNobody;
    bool running_ = false;
    double start_ = 0;
};

// zone -1: the first zone, played by a beginner.
void Build(Scene& scene, int zone, bool still, bool mixed = false) {
    const Catalogue* cat = DemoMatchStage::catalogue();
    if (!cat || cat->listMap.empty()) return;
    const int map = zone < 0 ? 0 : zone % static_cast<int>(cat->listMap.size());
    PlayerPrefs::SetStore(std::make_shared<MemoryPreferenceStore>());
    auto save = std::make_shared<GameSave>();
    save->gameMode = std::vector<GameMode_Save>{GameMode_Save::Initial(0), GameMode_Save::Initial(1),
                                                GameMode_Save::Initial(2)};
    save->idMode = 1;
    save->isSound = false;
    save->isTutCompleted = true;
    (*save->gameMode)[1].idMap = map;
    if (zone >= 0) {
        // A player past the first matches: not a beginner, ranked by the zone reached.
        save->isNew = false;
        save->playTime = 10 + 5 * zone;
        (*save->gameMode)[1].bestCore = 10;
        save->rank = std::min(zone, 3);
    } else {
        save->isNew = true;
    }
    DataLoader::gameSave = save;
    // Made in the scene's load, so it wakes up with the scene (GameManager::instance comes then).
    GameManager* gm = GameManager::instance;
    if (!gm) gm = scene.CreateGameObject("GameManager")->AddComponent<GameManager>(*cat);
    gm->isFirstOpen_FormMainMenu = true;
    const std::string arena(EnumName(cat->listMap[static_cast<size_t>(map)].formUI));
    if (!ArenaScene::Build(scene, arena, *cat)) return;
    auto* trial = scene.CreateGameObject("BotTrial")->AddComponent<BotTrial>();
    trial->label = (mixed      ? std::string("Mix")
                    : zone < 0 ? std::string("B")
                               : std::to_string(zone)) +
                   (still ? " still" : "");
    trial->still = still;
    trial->mixed = mixed;
}

const bool registered = [] {
    for (int z = -1; z < 6; ++z) {
        const std::string name = "BotTrial_" + (z < 0 ? std::string("B") : std::to_string(z));
        SceneManager::RegisterScene(name, [z](Scene& s) { Build(s, z, false); });
        SceneManager::RegisterScene(name + "_Still", [z](Scene& s) { Build(s, z, true); });
    }
    SceneManager::RegisterScene("BotTrial_Mix", [](Scene& s) { Build(s, 0, false, true); });
    return true;
}();

}  // namespace

}  // namespace vantorel
