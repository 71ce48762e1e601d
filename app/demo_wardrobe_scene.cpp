// Review scenes of the wardrobe over the lobby of arena 0: the screen manager, the lobby form and a
// field of standing fighters as the lobby review has them, then the lobby's SKIN button pressed.
// The save record lives in a memory store (the player's own save is neither read nor written);
// the player owns the cap (worn) and the wooden shield, and has a shield lent for one match.
//   DemoWardrobe         the wardrobe as it opens: the hats, the worn cap viewed
//   DemoWardrobeShields  the shields tab, the lent shield viewed (its one-match badge)
//   DemoWardrobeSets     the full sets tab, a locked set viewed with its price and videos
//   DemoWardrobePants    the pants tab, scrolled to its foot, the last (dearest) pants viewed
//   DemoWardrobeBanner   the ad banner up (as after a first match), a locked hat viewed: its buy
//                        and video buttons stand clear of the banner
//   DemoOffer            the lobby's skin offer of a locked skin, its decline shown 2 s later
#include <memory>
#include <optional>
#include <string>

#include "app/demo_match_stage.h"
#include "app/review_arena.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/scroll_rect.h"
#include "game/combat/player_controller.h"
#include "game/data/char_skin_save.h"
#include "game/data/data_loader.h"
#include "game/data/game_mode_save.h"
#include "game/data/game_save.h"
#include "game/match/arena_world.h"
#include "game/match/game_manager.h"
#include "game/presentation/cam_follower.h"
#include "game/presentation/character_model.h"
#include "game/screens/form_game_play.h"
#include "game/screens/gui_manager.h"
#include "game/services/ads_manager.h"
#include "game/shop/popup_character_skin.h"

namespace vantorel {

namespace {

struct View {
    bool offer = false;  // the lobby's skin offer instead of the wardrobe
    int tab = -1;        // the tab picked after opening; -1 keeps the one the wardrobe opened on
    int skin = -1;       // the skin viewed after that; -1 keeps the tab's own choice
    bool scrollToEnd = false;
    bool banner = false;  // the ad banner shown
};

class WardrobeStage : public Component {
  public:
    ReviewArena arena;
    View view;

    void Start() override {
        GameManager::instance->isFirstOpen_FormMainMenu = true;  // the form shows at once
        // Two minutes since the last offer: the lobby makes one as it shows.
        if (view.offer) GameManager::instance->timeOffer = 121;
        if (AdsManager::Ins) AdsManager::Ins->OnStart();
        if (view.banner) StartCoroutine(ShowBanner());
        if (PlayerController* p = arena.DressField(9)) {
            p->idCharSkin = DataLoader::gameSave->idCharSkin;
            p->characterModel->SetSkinModel(p->idCharSkin, p);
        }
        StartCoroutine(OpenWardrobe());
    }
    int executionOrder() const override { return -600; }

  private:
    Routine ShowBanner() {
        co_await WaitForSeconds{0.2f};  // the ad network has started
        if (AdsManager* ads = AdsManager::Ins) ads->ShowBanner();
    }
    Routine OpenWardrobe() {
        co_await WaitForSeconds{0.5f};
        GUIManager* gui = GUIManager::instance;
        if (!gui || !gui->formGamePlay) co_return;
        if (view.offer) co_return;
        gui->formGamePlay->BtnCharSkin();
        Popup_CharacterSkin* wardrobe = gui->popup_CharacterSkin.get();
        if (!wardrobe) co_return;
        if (view.tab >= 0) wardrobe->PickTab(view.tab);
        if (view.skin >= 0) wardrobe->SelectItem(view.skin);
        if (view.scrollToEnd && wardrobe->scroll_rect) {
            co_await NextFrame{};
            if (ScrollRect* scroll = wardrobe->scroll_rect) scroll->SetNormalizedPosition({0, 0});
        }
    }
};

void Build(Scene& scene, View view) {
    const Catalogue* cat = DemoMatchStage::catalogue();
    if (!cat) return;
    std::shared_ptr<GameSave> save = ReviewArena::ReviewSave();
    save->gold = 420;
    save->unlockZombieCity = true;
    save->amountClick_BtnPlay = 1;
    std::vector<CharSkin_Save> records;
    for (size_t i = 0; i < cat->listCharSkin.size(); ++i)
        records.emplace_back(static_cast<int>(i), cat->listCharSkin[i].keyID);
    auto own = [&records](size_t id, bool bought) {
        if (id >= records.size()) return;
        records[id].isUnlock = true;
        records[id].isBuy = bought;
        if (!bought) records[id].amountVideAds = 1;
    };
    own(1, true);                                            // the cap, worn
    own(10, true);                                           // the wooden shield
    own(11, false);                                          // the round shield, lent for one match
    if (records.size() > 29) records[29].amountVideAds = 1;  // one video of the knight set's four
    save->listCharSkin = records;
    save->idCharSkin = 1;
    ReviewArena::UseSave(save);

    std::optional<ReviewArena> arena = ReviewArena::Build(scene, *cat);
    if (!arena) return;
    arena->BuildLobbyServices(scene, *cat);
    // The wardrobe framing of the arena, as the game's arena scene gives it to the rig.
    if (camFollower* rig = arena->rig) {
        rig->angle_CharSkin = arena->world->camera.angle_CharSkin;
        rig->rateXY_CharSkin = arena->world->camera.rateXY_CharSkin;
        rig->remapDistance_CharSkin = arena->world->camera.remapDistance_CharSkin;
    }
    auto* stage = scene.CreateGameObject("Stage")->AddComponent<WardrobeStage>();
    stage->arena = *arena;
    stage->view = view;
}

const bool registered = [] {
    struct Entry {
        const char* name;
        View view;
    };
    for (const Entry& e :
         {Entry{"DemoWardrobe", {}}, Entry{"DemoWardrobeShields", {false, 1, 11, false}},
          Entry{"DemoWardrobeSets", {false, 3, 29, false}}, Entry{"DemoWardrobePants", {false, 2, 27, true}},
          Entry{"DemoWardrobeBanner", {false, 0, 2, false, true}}, Entry{"DemoOffer", {true}}}) {
        const View view = e.view;
        SceneManager::RegisterScene(e.name, [view](Scene& s) { Build(s, view); });
    }
    return true;
}();

}  // namespace

}  // namespace vantorel
