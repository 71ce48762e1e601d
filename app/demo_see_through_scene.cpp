// Review scenes of the see-through window: the lobby's Play pressed on arena 0 as in
// DemoLobbyMatch, then the player put where the arena would hide it from the match camera, with
// a few fighters round it.
//   DemoSeeThrough_0  behind a tree of the central square
//   DemoSeeThrough_1  behind the café umbrellas on the square's east side
//   DemoSeeThrough_2  behind the 14 m office block south of the east avenue
//   DemoSeeThrough_3  in the lane between the two shops south of the square: one on each side,
//                     both covering the fight at once
#include <memory>
#include <optional>
#include <string>

#include "app/demo_match_stage.h"
#include "app/review_arena.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/text.h"
#include "game/combat/player_controller.h"
#include "game/data/game_mode_save.h"
#include "game/data/game_save.h"
#include "game/match/game_manager.h"
#include "game/screens/form_game_play.h"
#include "game/screens/gui_manager.h"
#include "game/services/ads_manager.h"

namespace vantorel {

namespace {

struct Spot {
    Vector3 player;
    float facing;  // degrees about the vertical axis
};

// Where each review hides the player: just north of the thing that stands between it and the
// camera (the match camera looks north).
constexpr Spot kSpots[] = {
    {{8.5f, 0, -6.2f}, 200}, {{9.5f, 0, 3.3f}, 160}, {{46.0f, 0, -8.6f}, 210}, {{0.5f, 0, -45.0f}, 190}};

class SeeThroughStage : public Component {
  public:
    ReviewArena arena;
    int spot = 0;

    void Start() override {
        GameManager::instance->isFirstOpen_FormMainMenu = true;
        if (AdsManager::Ins) AdsManager::Ins->OnStart();
        arena.DressField(6);
        StartCoroutine(Play());
    }
    int executionOrder() const override { return -600; }

  private:
    Routine Play() {
        co_await WaitForSeconds{1.2f};
        GUIManager* gui = GUIManager::instance;
        if (!gui || !gui->formGamePlay || !gui->playerInstance) co_return;
        gui->formGamePlay->BtnStart();
        if (Text* alive = gui->formGamePlay->txt_alive)
            alive->text = "Alive: " + std::to_string(gui->listAllChar.size());
        const Spot& s = kSpots[spot];
        PlayerController* p = gui->playerInstance;
        p->transform()->SetPosition(s.player);
        p->tran_Rotate->SetEulerAngles(Vector3(0, s.facing, 0));
        // Three fighters close by, two farther off, as a fight gathers.
        const Vector3 around[] = {
            {-3.5f, 0, 2.5f}, {3.0f, 0, 3.2f}, {1.5f, 0, -4.0f}, {-7, 0, 9}, {8, 0, 10}};
        for (size_t i = 1; i < gui->listAllChar.size() && i <= std::size(around); ++i)
            if (CharacterBase* c = gui->listAllChar[i]) c->transform()->SetPosition(s.player + around[i - 1]);
    }
};

void Build(Scene& scene, int spot) {
    const Catalogue* cat = DemoMatchStage::catalogue();
    if (!cat) return;
    std::shared_ptr<GameSave> save = ReviewArena::ReviewSave();
    (*save->gameMode)[1].idMap = 0;
    ReviewArena::UseSave(save);
    std::optional<ReviewArena> arena = ReviewArena::Build(scene, *cat);
    if (!arena) return;
    arena->BuildLobbyServices(scene, *cat);
    auto* stage = scene.CreateGameObject("Stage")->AddComponent<SeeThroughStage>();
    stage->arena = *arena;
    stage->spot = spot;
}

const bool registered = [] {
    for (int i = 0; i < static_cast<int>(std::size(kSpots)); ++i)
        SceneManager::RegisterScene("DemoSeeThrough_" + std::to_string(i), [i](Scene& s) { Build(s, i); });
    return true;
}();

}  // namespace

}  // namespace vantorel
