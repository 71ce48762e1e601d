// The interface never puts a control under the ad banner: the screens and popups of a player's
// first matches, walked on the real arena scene with the banner up, at every phone shape the game
// supports, each screen in the states that bring their buttons (a locked and an owned item in the
// shops, a lost and a won match).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/screens/popup_end_game.h"
#include "game/screens/popup_pause.h"
#include "game/screens/popup_rank_up.h"
#include "game/services/ad_screen.h"
#include "game/services/ads_manager.h"
#include "game/shop/popup_character_skin.h"
#include "game/shop/popup_offer.h"
#include "game/shop/popup_weapon.h"
#include "game/zombie_city/popup_unlock_zombie_city.h"
#include "tests/game/screens/lobby_fixture.h"

namespace vantorel::testing {
namespace {

struct Shape {
    const char* name;
    int width, height;
};

class BannerSafe : public LobbyFixture, public ::testing::WithParamInterface<Shape> {
  protected:
    void SetUp() override {
        settleAfterArrival = 1.1;
        LobbyFixture::SetUp();
        Screen::SetSize(GetParam().width, GetParam().height);
    }
    void TearDown() override {
        LobbyFixture::TearDown();
        Screen::SetSize(540, 960);
    }

    // The banner strip on screen, in pixels; waits for the banner to load and show.
    Rect Banner() {
        const AdScreen* ads = AdsManager::Ins ? AdsManager::Ins->GetComponent<AdScreen>() : nullptr;
        EXPECT_TRUE(ads);
        if (!ads) return {};
        const double end = Now() + 5;
        while (!ads->obj_Banner->activeInHierarchy() && Now() < end) engine().RunFrame();
        EXPECT_TRUE(ads->obj_Banner->activeInHierarchy()) << "the banner never showed";
        return ads->obj_Banner->GetComponent<RectTransform>()->worldRect();
    }

    // Every button a finger could press on `screen` that reaches into the banner strip: active,
    // interactable and, inside a scroll view, the part its viewport shows.
    void Check(const std::string& screen) {
        engine().RunFor(0.8);  // slides and pop-ins done
        const Rect banner = Banner();
        const AdScreen* ads = AdsManager::Ins->GetComponent<AdScreen>();
        // What a finger meets at a point, the banner lifted away: a button slid off the screen or
        // covered by a popup's veil is out of reach, whatever its rect says.
        GameObject* adCanvas = ads->obj_Banner->transform()->parent()->gameObject();
        adCanvas->SetActive(false);
        auto reachable = [&](Button* b, const Rect& r) {
            const Vector2 c(r.x + r.width / 2, r.y + r.height / 2);
            if (c.x < 0 || c.y < 0 || c.x > Screen::width() || c.y > Screen::height()) return false;
            GameObject* top = EventSystem::current() ? EventSystem::current()->RaycastTopmost(c) : nullptr;
            return top && top->transform()->IsChildOf(b->transform());
        };
        for (Scene* scene : {&engine().activeScene(), &engine().persistentScene()})
            for (GameObject* root : scene->GetRootGameObjects()) {
                std::vector<Button*> buttons;
                root->GetComponentsInChildren<Button>(buttons);
                for (Button* b : buttons) {
                    if (!b->isActiveAndEnabled() || !b->interactable) continue;
                    if (b->transform()->IsChildOf(ads->transform())) continue;  // the ad's own
                    Rect r = b->GetComponent<RectTransform>()->worldRect();
                    if (ScrollRect* scroll = b->GetComponentInParent<ScrollRect>())
                        if (RectTransform* view = scroll->viewport ? scroll->viewport.get()
                                                                   : scroll->GetComponent<RectTransform>())
                            r = Intersect(r, view->worldRect());
                    if (r.width <= 0 || r.height <= 0 || !reachable(b, r)) continue;
                    const float over = banner.y + banner.height - r.y;
                    if (over > 0.5f)
                        offenders.push_back(screen + ": " + Path(b->transform()) + " reaches " +
                                            std::to_string(static_cast<int>(over)) + " px into the banner");
                }
            }
        adCanvas->SetActive(true);
        ++screens;
    }
    static Rect Intersect(const Rect& a, const Rect& b) {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.x + a.width, b.x + b.width),
                    y1 = std::min(a.y + a.height, b.y + b.height);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    static std::string Path(const Transform* t) {
        std::string out = t->gameObject()->name;
        for (const Transform* p = t->parent(); p && p->parent(); p = p->parent())
            out = p->gameObject()->name + "/" + out;
        return out;
    }

    // The screen's rect of a node.
    static Rect RectOf(const Transform* t) {
        return t->gameObject()->GetComponent<RectTransform>()->worldRect();
    }
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    // The parts of a top row keep apart at this phone's width.
    void ExpectApart(const std::string& row, const std::vector<const Transform*>& parts) {
        for (size_t a = 0; a < parts.size(); ++a)
            for (size_t b = a + 1; b < parts.size(); ++b)
                if (Overlap(RectOf(parts[a]), RectOf(parts[b])))
                    offenders.push_back(row + ": " + parts[a]->gameObject()->name + " runs into " +
                                        parts[b]->gameObject()->name);
    }

    std::vector<std::string> offenders;
    int screens = 0;
};

TEST_P(BannerSafe, NoButtonOfAnyScreenReachesIntoTheBanner) {
    BootToLobby([](GameManager&) {});
    save().gold = 60;  // enough for some things, not all
    Check("lobby");
    ExpectApart("lobby's top row", {lobby().obj_AllMainMenu->transform()->Find("Top/Profile"),
                                    lobby().txt_Gold->transform()->parent()});

    Popup_Weapon* shop = gui().ShowPopup_Weapon();
    ASSERT_TRUE(shop);
    Check("weapon shop, the owned weapon");
    shop->BtnRight();
    Check("weapon shop, a locked weapon");
    shop->BtnClose();

    gui().ShowPopup_CharacterSkin();
    Popup_CharacterSkin* wardrobe = gui().popup_CharacterSkin;
    ASSERT_TRUE(wardrobe);
    Check("wardrobe, the equipped skin");
    for (int tab = 0; tab < 4; ++tab) {
        wardrobe->PickTab(tab);
        Check("wardrobe tab " + std::to_string(tab));
    }
    wardrobe->SelectItem(2);  // a locked hat: buy and video
    Check("wardrobe, a locked skin");
    (*save().listCharSkin)[1].isUnlock = (*save().listCharSkin)[1].isBuy = true;
    wardrobe->SelectItem(1);  // an owned one: equip, then unequip
    Check("wardrobe, an owned skin");
    wardrobe->Equip();
    Check("wardrobe, the owned skin worn");
    wardrobe->BtnClose();

    gui().ShowPopup_Pause(false, false, true);
    Check("settings");
    gui().popup_Pause->BtnClose();
    gui().ShowPopup_UnlockZombieCity();
    Check("Vazodo Rero unlock");
    gui().popup_UnlockZombieCity->BtnClose();
    GameManager::instance->timeOffer = 0;
    gui().ShowPopup_Offer();
    ASSERT_TRUE(Shown(gui().popup_Offer.get()));
    Check("skin offer");
    gui().popup_Offer->BtnClose();

    lobby().BtnStart();
    Check("match");
    ExpectApart("match's top row", {lobby().obj_Pause_Survival->transform(), lobby().obj_Alive->transform(),
                                    lobby().txt_Gold_Gameplay->transform()->parent()});
    gui().ShowPopup_Pause(false, true, false);
    Check("pause");
    gui().popup_Pause->BtnContinue();
    gui().ShowPopup_Revive();
    Check("revive offer");
    player().idCharKillBy = 1;
    gui().popup_Revive->BtnClose();  // declined: the match ends by the fall
    RunUntilShown([this] { return results(); });
    Check("results, killed");
    gui().ShowPopup_Rate();
    Check("rating");
    gui().popup_Rate->BtnClose();
    gui().ShowPopup_RankUp(0, 1);
    Check("rank up");
    gui().popup_RankUp->BtnClose();

    ReloadLobby();
    lobby().BtnStart();
    engine().RunFor(0.5);
    EndByWin();
    Check("results, won");

    EXPECT_GE(screens, 20);
    for (const std::string& o : offenders) ADD_FAILURE() << o;
}

INSTANTIATE_TEST_SUITE_P(Phones, BannerSafe,
                         ::testing::Values(Shape{"9x16", 540, 960}, Shape{"9x18", 540, 1080},
                                           Shape{"9x19_5", 540, 1170}, Shape{"9x21", 540, 1260},
                                           Shape{"3x4", 768, 1024}),
                         [](const ::testing::TestParamInfo<Shape>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace vantorel::testing
