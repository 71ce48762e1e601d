// Review scenes of the tutorial's course, in the real tutorial scene with a new player's save in
// a memory store (the player's own save is neither read nor written):
//   DemoTutorial_1   the start: "Run to the gate", the floor sign, the arrows, the steering hint
//   DemoTutorial_2   the first gate opened: the throwing square with its two opponents
//   DemoTutorial_3   the second gate opened, the first two opponents down, the player grown
//   DemoTutorial_4   near the finish line, every opponent down but the last
//   DemoTutorial_5   the last one down: the results in their tutorial layout
#include <algorithm>
#include <memory>
#include <string>

#include "app/demo_match_stage.h"
#include "app/review_arena.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/collider.h"
#include "game/combat/player_controller.h"
#include "game/data/data_loader.h"
#include "game/data/game_save.h"
#include "game/match/arena_scene.h"
#include "game/match/game_manager.h"
#include "game/opponents/leader.h"
#include "game/screens/end_tut.h"
#include "game/screens/gui_manager.h"
#include "game/screens/popup_registry.h"
#include "game/services/ad_screen.h"
#include "game/services/ads_manager.h"

namespace vantorel {

namespace {

// Once the tutorial runs: opens the course up to the stage asked for, as the player running
// through its triggers would, puts the player where that stage is best seen and lays the
// opponents of the stages passed down.
class TutorialStage : public Component {
  public:
    int stage = 1;
    TutorialCourseParts course;

    void Start() override {
        if (GameManager* gm = GameManager::instance)
            gm->isFirstOpen_FormMainMenu = true;  // the form shows at once
        if (AdsManager::Ins) AdsManager::Ins->OnStart();
    }
    void FixedUpdate() override {
        GameManager* gm = GameManager::instance;
        GUIManager* gui = GUIManager::instance;
        PlayerController* player = gui ? gui->playerInstance.get() : nullptr;
        if (done_ || !gm || !gm->isGameRunning || !player || !player->myCollider) return;
        done_ = true;
        // Where each stage is looked at from (the street's z), and the opponents down by then.
        const float spotZ[] = {-50, -21, 11, 40, 34};
        const int down[] = {0, 0, 2, 4, 5};
        const int k = stage - 1;
        for (int t = 0; t < std::min(k, 2) && t < static_cast<int>(course.triggers.size()); ++t)
            if (EndTut* trigger = course.triggers[static_cast<size_t>(t)]; trigger && trigger->id == 0)
                trigger->OnTriggerEnter(*player->myCollider);
        for (int b = 0; b < down[k] && static_cast<size_t>(b) < course.bots.size(); ++b)
            if (Leader* bot = course.bots[static_cast<size_t>(b)]) bot->ReceiveDamage(player, bot->Hp);
        player->transform()->SetPosition(Vector3(0, 0, spotZ[k]));
    }
    int executionOrder() const override { return -600; }

  private:
    bool done_ = false;
};

void Build(Scene& scene, int stage) {
    const Catalogue* cat = DemoMatchStage::catalogue();
    if (!cat) return;
    std::shared_ptr<GameSave> save = ReviewArena::ReviewSave();
    save->isTutCompleted = false;
    save->idMode = -1;
    save->user_name = "You";
    save->rank = 0;
    ReviewArena::UseSave(save);
    GUIManager::formLast = FormUI::FormMainMenu;

    GameObject* ads = scene.CreateGameObject("AdsManager");
    ads->AddComponent<AdsManager>();
    ads->AddComponent<AdScreen>();
    scene.CreateGameObject("GameManager")->AddComponent<GameManager>(*cat);
    PopupRegistry::RegisterAll();
    std::optional<ArenaSceneParts> parts = ArenaScene::Build(scene, "FormTutorial", *cat);
    auto* driver = scene.CreateGameObject("Stage")->AddComponent<TutorialStage>();
    driver->stage = stage;
    if (parts) driver->course = parts->course;
}

const bool registered = [] {
    for (int stage = 1; stage <= 5; ++stage)
        SceneManager::RegisterScene("DemoTutorial_" + std::to_string(stage),
                                    [stage](Scene& s) { Build(s, stage); });
    return true;
}();

}  // namespace

}  // namespace vantorel
