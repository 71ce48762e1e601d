// Review scenes of the Vazodo Rero day screen, in the real zombie city scene with a save in a
// memory store (the player's own save is neither read nor written):
//   DemoZombieCity          the first day ever: the countdown runs at once
//   DemoZombieCityUpgrades  a later day (day 5, a boss day) held on the upgrade panel
#include <memory>

#include "app/demo_match_stage.h"
#include "app/review_arena.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/data/data_loader.h"
#include "game/data/game_mode_save.h"
#include "game/data/game_save.h"
#include "game/match/arena_scene.h"
#include "game/match/game_manager.h"
#include "game/screens/gui_manager.h"
#include "game/screens/popup_registry.h"
#include "game/services/ad_screen.h"
#include "game/services/ads_manager.h"

namespace vantorel {

namespace {

class ZombieCityStage : public Component {
  public:
    void Start() override {
        if (GameManager* gm = GameManager::instance)
            gm->isFirstOpen_FormMainMenu = true;  // the form shows at once
        if (AdsManager::Ins) AdsManager::Ins->OnStart();
    }
    int executionOrder() const override { return -600; }
};

void Build(Scene& scene, bool later) {
    const Catalogue* cat = DemoMatchStage::catalogue();
    if (!cat) return;
    std::shared_ptr<GameSave> save = ReviewArena::ReviewSave();
    save->gold = later ? 1250 : 60;
    save->idMode = 2;
    save->unlockZombieCity = true;
    save->zombie_level = save->zombie_level_old = later ? 4 : 0;
    save->playTime_ZombieCity = later ? 3 : 0;
    save->updateProperty = later ? std::vector<int>{2, 1, 0, 3} : std::vector<int>{0, 0, 0, 0};
    ReviewArena::UseSave(save);

    GameObject* ads = scene.CreateGameObject("AdsManager");
    ads->AddComponent<AdsManager>();
    ads->AddComponent<AdScreen>();
    scene.CreateGameObject("GameManager")->AddComponent<GameManager>(*cat);
    PopupRegistry::RegisterAll();
    ArenaScene::Build(scene, "FormZombieCity", *cat);
    scene.CreateGameObject("Stage")->AddComponent<ZombieCityStage>();
}

const bool registered =
    (SceneManager::RegisterScene("DemoZombieCity", [](Scene& s) { Build(s, false); }),
     SceneManager::RegisterScene("DemoZombieCityUpgrades", [](Scene& s) { Build(s, true); }), true);

}  // namespace

}  // namespace vantorel
