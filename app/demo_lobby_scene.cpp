// Review scenes of the arena form, before the arena scenes and the match lifecycle exist: arena 0
// with the screen manager, the lobby form and its name tags, the player's fighter and a field of
// plain fighters placed by hand on a start group (names, colours, weapons, skins, ranks and scores
// as a match would give them), the ad network for "Start Bigger", and a save record held in a
// memory store (nothing of the player's own save is read or written).
//   DemoLobby       the lobby as a returning player sees it (Vazodo Rero counting down)
//   DemoLobbyMatch  Play pressed: the HUD, the name tags, and edge arrows for fighters off screen
//                   (one far ahead, one behind the camera)
#include <memory>
#include <optional>
#include <string>

#include "app/demo_match_stage.h"
#include "app/review_arena.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/combat/character_base.h"
#include "game/combat/fighter_prefab.h"
#include "game/combat/player_controller.h"
#include "game/common/date_time.h"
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

namespace vantorel {

namespace {

// Dresses the field at the first frame, then (in the match view) presses Play.
class LobbyStage : public Component {
  public:
    ReviewArena arena;
    bool match = false;
    bool unlockOffer = false;  // presses the locked Vazodo Rero entry

    void Start() override {
        GameManager& gm = *GameManager::instance;
        gm.isFirstOpen_FormMainMenu = true;  // the form shows at once, as in any later scene
        if (AdsManager::Ins) AdsManager::Ins->OnStart();
        Dress();
        if (match) StartCoroutine(PressPlay());
        if (unlockOffer) StartCoroutine(PressZombieCity());
    }
    // Before the screen manager's start-up gate shows the form.
    int executionOrder() const override { return -600; }

  private:
    void Dress() {
        PlayerController* p = arena.DressField(9);
        GUIManager& gui = *GUIManager::instance;
        if (p && match && gui.listAllChar.size() >= 3) {
            // One far ahead (past the top edge) and one behind the camera.
            const Vector3 at = p->transform()->position();
            gui.listAllChar[1]->transform()->SetPosition(at + Vector3(-9, 0, 34));
            gui.listAllChar[2]->transform()->SetPosition(at + Vector3(6, 0, -22));
        }
    }

    Routine PressZombieCity() {
        co_await WaitForSeconds{1.2f};
        if (GUIManager* gui = GUIManager::instance; gui && gui->formGamePlay)
            gui->formGamePlay->BtnZombieCity(false);
    }

    Routine PressPlay() {
        co_await WaitForSeconds{1.2f};
        GUIManager* gui = GUIManager::instance;
        if (!gui || !gui->formGamePlay) co_return;
        gui->formGamePlay->BtnStart();
        // What the bot driver writes once a match runs.
        if (Text* alive = gui->formGamePlay->txt_alive)
            alive->text = "Alive: " + std::to_string(gui->listAllChar.size());
    }
};

void Build(Scene& scene, bool match, bool unlockOffer = false) {
    const Catalogue* cat = DemoMatchStage::catalogue();
    if (!cat) return;
    std::shared_ptr<GameSave> save = ReviewArena::ReviewSave();
    (*save->gameMode)[1].top = 3;
    (*save->gameMode)[1].idMap = 1;
    save->gold = 1250;
    save->exp = 190;
    save->zombie_level_old = 4;
    save->timeCompletedTutorial = DateTime::Now().AddSeconds(-5 * 60).ToText();
    ReviewArena::UseSave(save);

    std::optional<ReviewArena> arena = ReviewArena::Build(scene, *cat);
    if (!arena) return;
    arena->BuildLobbyServices(scene, *cat);

    auto* stage = scene.CreateGameObject("Stage")->AddComponent<LobbyStage>();
    stage->arena = *arena;
    stage->match = match;
    stage->unlockOffer = unlockOffer;
}

const bool registered =
    (SceneManager::RegisterScene("DemoLobby", [](Scene& s) { Build(s, false); }),
     SceneManager::RegisterScene("DemoLobbyMatch", [](Scene& s) { Build(s, true); }),
     SceneManager::RegisterScene("DemoLobbyUnlockZombieCity", [](Scene& s) { Build(s, false, true); }), true);

}  // namespace

}  // namespace vantorel
