// Review scenes of the weapon shop over the lobby: the arena's lobby as in "DemoLobby", a save
// record held in a memory store (nothing of the player's own save is read or written) with a few
// weapons owned, and the shop opened from the lobby's weapon button.
//   DemoWeaponShop         the equipped weapon with its skins and the select button
//   DemoWeaponShopCustom   the custom skin 0 picked: the colour slots and the palette
//   DemoWeaponShopBuy      the next weapon, for gold (the tip opens it)
//   DemoWeaponShopVideo    a weapon that videos can unlock, one video of three watched
//   DemoWeaponShopLocked   a weapon whose previous weapon is not owned yet
//   DemoWeaponShopSkin     a skin that is not owned yet: the skin-unlock button
//   DemoWeaponShopClosed   the lobby again after selecting the Cleaver's skin 2: the fighter holds it
#include <memory>
#include <optional>
#include <vector>

#include "app/demo_match_stage.h"
#include "app/review_arena.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/common/date_time.h"
#include "game/data/data_loader.h"
#include "game/data/game_mode_save.h"
#include "game/data/game_save.h"
#include "game/data/weapon_save.h"
#include "game/match/game_manager.h"
#include "game/screens/form_game_play.h"
#include "game/screens/gui_manager.h"
#include "game/services/ads_manager.h"
#include "game/shop/card_color.h"
#include "game/shop/card_weapon.h"
#include "game/shop/popup_weapon.h"

namespace vantorel {

namespace {

enum class View { Equipped, Custom, Buy, Video, Locked, Skin, Closed };

// Dresses the lobby at the first frame, then presses the weapon button and walks to the view.
class WeaponShopStage : public Component {
  public:
    ReviewArena arena;
    View view = View::Equipped;

    void Start() override {
        GameManager::instance->isFirstOpen_FormMainMenu = true;  // the form shows at once
        if (AdsManager::Ins) AdsManager::Ins->OnStart();
        arena.DressField(6);
        StartCoroutine(Open());
    }
    int executionOrder() const override { return -600; }

  private:
    Routine Open() {
        co_await WaitForSeconds{0.4f};
        GUIManager* gui = GUIManager::instance;
        if (!gui || !gui->formGamePlay) co_return;
        // Only the "buy" view opens on the next weapon, as the lobby's tip badge asks.
        if (view != View::Buy && gui->formGamePlay->obj_Weapon_Tip)
            gui->formGamePlay->obj_Weapon_Tip->SetActive(false);
        gui->formGamePlay->BtnWeapon();
        Popup_Weapon* shop = gui->popup_Weapon;
        if (!shop) co_return;
        switch (view) {
            case View::Equipped:
            case View::Buy:
                break;
            case View::Custom:
                shop->BtnSelectSkin(shop->list_SkinWeapon[0]);
                shop->BtnClickColor(shop->list_ColorCur[1]);
                break;
            case View::Video:
                while (shop->idWeaponView != 5 &&
                       shop->idWeaponEquippedSort + 1 < static_cast<int>(shop->listIDWeaponSort.size()))
                    shop->BtnRight();
                break;
            case View::Locked:
                while (shop->idWeaponView != 7 &&
                       shop->idWeaponEquippedSort + 1 < static_cast<int>(shop->listIDWeaponSort.size()))
                    shop->BtnRight();
                break;
            case View::Skin:
                shop->BtnSelectSkin(shop->list_SkinWeapon[3]);
                break;
            case View::Closed:
                while (shop->idWeaponView != 4 &&
                       shop->idWeaponEquippedSort + 1 < static_cast<int>(shop->listIDWeaponSort.size()))
                    shop->BtnRight();
                shop->BtnSelectSkin(shop->list_SkinWeapon[2]);
                co_await WaitForSeconds{0.5f};
                shop->BtnSelect();
                break;
        }
    }
};

void Build(Scene& scene, View view) {
    const Catalogue* cat = DemoMatchStage::catalogue();
    if (!cat) return;
    std::shared_ptr<GameSave> save = ReviewArena::ReviewSave();
    save->gold = view == View::Buy ? 1250 : 60;
    save->timeCompletedTutorial = DateTime::Now().AddSeconds(-5 * 60).ToText();
    // Owned: the first five weapons; the Shuriken (5) takes videos, one of three watched.
    std::vector<Weapon_Save> weapons;
    for (size_t i = 0; i < cat->listWeapon.size(); ++i) {
        const WeaponData& w = cat->listWeapon[i];
        Weapon_Save r(static_cast<int>(i), w.keyID, w.listSkin.empty() ? nullptr : &w.listSkin[0].listColor);
        r.isUnlock = r.isBuy = i < 5;
        if (i == 5) r.amountVideAds = 1;
        weapons.push_back(r);
    }
    save->listWeapon = weapons;
    save->idWeapon = 2;
    save->idSkin = 2;
    ReviewArena::UseSave(save);
    DataLoader::idWeaponBest = 4;

    std::optional<ReviewArena> arena = ReviewArena::Build(scene, *cat);
    if (!arena) return;
    arena->BuildLobbyServices(scene, *cat);
    auto* stage = scene.CreateGameObject("Stage")->AddComponent<WeaponShopStage>();
    stage->arena = *arena;
    stage->view = view;
}

const bool registered =
    (SceneManager::RegisterScene("DemoWeaponShop", [](Scene& s) { Build(s, View::Equipped); }),
     SceneManager::RegisterScene("DemoWeaponShopCustom", [](Scene& s) { Build(s, View::Custom); }),
     SceneManager::RegisterScene("DemoWeaponShopBuy", [](Scene& s) { Build(s, View::Buy); }),
     SceneManager::RegisterScene("DemoWeaponShopVideo", [](Scene& s) { Build(s, View::Video); }),
     SceneManager::RegisterScene("DemoWeaponShopLocked", [](Scene& s) { Build(s, View::Locked); }),
     SceneManager::RegisterScene("DemoWeaponShopSkin", [](Scene& s) { Build(s, View::Skin); }),
     SceneManager::RegisterScene("DemoWeaponShopClosed", [](Scene& s) { Build(s, View::Closed); }), true);

}  // namespace

}  // namespace vantorel
