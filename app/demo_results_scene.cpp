// Review scenes of the end of a Survival match in arena 0: the screen manager, the arena form and a
// field of standing fighters as the lobby review has them, Play pressed, then the match ends as
// the match code ends it. The save record lives in a memory store (the player's own save is
// neither read nor written); the ad network fills, so the video buttons show their ready look.
//   DemoResultsWin       the last man standing: gold, the next zone unlocked, the tripling video
//   DemoResultsKilledBy  killed by a named opponent at placing 7 of 20, with the two placing bars
//   DemoResultsDayLost   a lost Vazodo Rero day with the stage's day cards
//   DemoRevive           the player's death: the revive offer counting down
//   DemoShare            the win's results with the share picture taken and shown over them
//   DemoShareLost        the same after a death: the fighter poses standing for the picture
#include <memory>
#include <optional>
#include <string>

#include "app/demo_match_stage.h"
#include "app/review_arena.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "game/combat/character_base.h"
#include "game/combat/fighter_prefab.h"
#include "game/combat/player_controller.h"
#include "game/data/data_loader.h"
#include "game/data/game_mode_save.h"
#include "game/data/game_save.h"
#include "game/match/arena_builder.h"
#include "game/match/arena_requirements.h"
#include "game/match/game_manager.h"
#include "game/presentation/cam_follower.h"
#include "game/presentation/character_model.h"
#include "game/presentation/indicator.h"
#include "game/screens/form_game_play.h"
#include "game/screens/form_game_play_builder.h"
#include "game/screens/gui_manager.h"
#include "game/screens/gui_manager_prefab.h"
#include "game/screens/popup_registry.h"
#include "game/screens/touch_rotate_single.h"
#include "game/services/ad_screen.h"
#include "game/services/ads_manager.h"
#include "game/shop/popup_share_image.h"

namespace vantorel {

namespace {

enum class Ending { Win, KilledBy, DayLost, Revive, Share, ShareLost };

class ResultsStage : public Component {
  public:
    ReviewArena arena;
    Ending ending = Ending::Win;

    void Start() override {
        GameManager::instance->isFirstOpen_FormMainMenu = true;  // the form shows at once
        if (AdsManager::Ins) AdsManager::Ins->OnStart();
        Dress();
        StartCoroutine(PlayAndEnd());
    }
    int executionOrder() const override { return -600; }

  private:
    void Dress() { arena.DressField(7); }

    Routine PlayAndEnd() {
        co_await WaitForSeconds{1.0f};
        GUIManager* gui = GUIManager::instance;
        GameManager* gm = GameManager::instance;
        if (!gui || !gm || !gui->formGamePlay) co_return;
        gui->formGamePlay->BtnStart();
        co_await WaitForSeconds{1.0f};
        PlayerController* p = gui->playerInstance;
        if (!p) co_return;
        gm->isGameEnded = false;
        gm->isGameRunning = true;
        if (ending == Ending::DayLost) DataLoader::gameSave->idMode = 2;  // Play started Survival
        switch (ending) {
            case Ending::Win:
            case Ending::Share:
                p->point_gold = 14;
                gm->stopGameByWin();
                break;
            case Ending::KilledBy:
            case Ending::DayLost:
            case Ending::ShareLost:
                p->point_gold = 9;
                p->Hp = 0;
                p->topPlayerSurrvival = 6;
                p->idCharKillBy = 3;
                gm->StopGameByPlayerDead();
                break;
            case Ending::Revive:
                p->Hp = 0;  // the death routine opens the offer 1.5 s later
                break;
        }
        if (ending == Ending::Share || ending == Ending::ShareLost) {
            co_await WaitForSeconds{2.5f};  // the results are up
            Popup_ShareImage::Open();
        }
    }
};

void Build(Scene& scene, Ending ending) {
    const Catalogue* cat = DemoMatchStage::catalogue();
    if (!cat) return;
    std::shared_ptr<GameSave> save = ReviewArena::ReviewSave();
    (*save->gameMode)[1].top = 4;
    save->gold = 1250;
    save->exp = 190;
    save->starRate = 0;  // asked before: the rating prompt stays away
    save->idMode = ending == Ending::DayLost ? 2 : 1;
    save->zombie_level = save->zombie_level_old = 7;
    ReviewArena::UseSave(save);

    std::optional<ReviewArena> arena = ReviewArena::Build(scene, *cat);
    if (!arena) return;
    arena->BuildLobbyServices(scene, *cat);

    auto* stage = scene.CreateGameObject("Stage")->AddComponent<ResultsStage>();
    stage->arena = *arena;
    stage->ending = ending;
}

const bool registered =
    (SceneManager::RegisterScene("DemoResultsWin", [](Scene& s) { Build(s, Ending::Win); }),
     SceneManager::RegisterScene("DemoResultsKilledBy", [](Scene& s) { Build(s, Ending::KilledBy); }),
     SceneManager::RegisterScene("DemoResultsDayLost", [](Scene& s) { Build(s, Ending::DayLost); }),
     SceneManager::RegisterScene("DemoRevive", [](Scene& s) { Build(s, Ending::Revive); }),
     SceneManager::RegisterScene("DemoShare", [](Scene& s) { Build(s, Ending::Share); }),
     SceneManager::RegisterScene("DemoShareLost", [](Scene& s) { Build(s, Ending::ShareLost); }), true);

}  // namespace

}  // namespace vantorel
