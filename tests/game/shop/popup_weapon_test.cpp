// The weapon shop over the real lobby of the arena scene, on the real services (store, analytics
// file, scripted local ad network): the browsing order, the texts of each kind of weapon, buying,
// unlocking weapons and skins with videos, painting the custom skin, and the lobby fighter it
// hides and re-dresses.
#include "game/shop/popup_weapon.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_alpha.h"
#include "game/match/arena_scene.h"
#include "game/presentation/character_model.h"
#include "game/presentation/obj_3d_component.h"
#include "game/screens/form_game_play.h"
#include "game/shop/card_color.h"
#include "game/shop/card_weapon.h"
#include "tests/game/screens/popup_fixture.h"

namespace vantorel {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::PopupFixture;
using Outcome = AdShowScript::Outcome;

// Shipped weapons the tests lean on: 3 Boomerang (2 videos), 5 Shuriken (3 videos, 5 skins),
// 6 Hunting Spear and 7 Double Axe (gold only).
constexpr int kBoomerang = 3, kShuriken = 5, kSpear = 6, kDoubleAxe = 7;

class PopupWeaponTest : public PopupFixture {
  protected:
    void SetUp() override {
        settings["webTime"] = {{"dateHeaderUrl", ""}, {"worldTimeBaseUrl", ""}};
        settings["adNetwork"]["rewardedSeconds"] = 2;  // short videos: the tests watch several
        PopupFixture::SetUp();
        ArenaScene::RegisterAll(std::make_shared<Catalogue>(testing::ShippedCatalogue()));
    }

    // Launches into the arena's lobby and lets its arrival block run out.
    void BootToLobby() {
        Start();
        const double end = Now() + 15;
        while (Now() < end && !(SceneName() == "FormGamePlay_0" && GUIManager::instance && form().isOpened))
            engine().RunFrame();
        ASSERT_TRUE(gui().formGamePlay);
        engine().RunFor(1.1);
    }
    FormGamePlay& lobby() { return *gui().formGamePlay; }

    // The player owns the weapons listed (weapon 0 always) and nothing else; `equipped` is held
    // with skin `skin`. The lobby's tip badge follows.
    void Own(std::vector<int> owned, int equipped = 0, int skin = 1) {
        for (Weapon_Save& r : *save().listWeapon) {
            r.isUnlock = r.isBuy = r.id == 0 || std::find(owned.begin(), owned.end(), r.id) != owned.end();
            r.amountVideAds = 0;
        }
        DataLoader::idWeaponBest = 0;
        for (int id : owned) DataLoader::idWeaponBest = std::max(DataLoader::idWeaponBest, id);
        save().idWeapon = equipped;
        save().idSkin = skin;
        DataLoader::SaveGame();
        lobby().ReloadTips(false);
    }
    Weapon_Save& Record(int id) { return (*save().listWeapon)[static_cast<size_t>(id)]; }
    const WeaponData& Weapon(int id) { return gm().listWeapon[static_cast<size_t>(id)]; }

    // Opens the shop from the lobby's button, the tip badge hidden unless `withTip`.
    Popup_Weapon& Open(bool withTip = false) {
        if (!withTip) lobby().obj_Weapon_Tip->SetActive(false);
        lobby().BtnWeapon();
        EXPECT_TRUE(gui().popup_Weapon);
        return *gui().popup_Weapon;
    }
    Popup_Weapon& shop() { return *gui().popup_Weapon; }
    // Browses from the first weapon of the order to weapon `id`.
    void BrowseTo(int id) {
        for (size_t i = 0; i < shop().listIDWeaponSort.size(); ++i) shop().BtnLeft();
        for (size_t i = 0; i < shop().listIDWeaponSort.size() && shop().idWeaponView != id; ++i)
            shop().BtnRight();
        ASSERT_EQ(shop().idWeaponView, id);
    }
    void WaitForVideo(double limit = 5) {
        const double end = Now() + limit;
        while (!AdsManager::Ins->isRewardedVideoAvailable() && Now() < end) engine().RunFrame();
        ASSERT_TRUE(AdsManager::Ins->isRewardedVideoAvailable());
    }
    // Presses `button` with the next video scripted to `outcome`, and waits until it is over.
    void Watch(const Ref<GameObject>& button, Outcome outcome = Outcome::WatchToEnd) {
        WaitForVideo();
        ads().ScriptShow(AdFormat::Rewarded, {outcome, 1.0});
        Press(button);
        while (ads().fullScreenAd()) engine().RunFrame();
    }
    size_t Clicks() {
        const std::string source = gui().audio_Click->gameObject()->name;
        size_t n = 0;
        for (const PlayRecord& r : AudioSystem::Get().nullDevice()->plays()) n += r.source == source;
        return n;
    }
    // The first node named `name` under `root` (depth first), or null.
    static Transform* Find(Transform* root, const std::string& name) {
        if (root->gameObject()->name == name) return root;
        for (Transform* c : root->children())
            if (Transform* found = Find(c, name)) return found;
        return nullptr;
    }
    // A finger down and up on the middle of `node` on screen.
    void Tap(const GameObject* node) {
        ASSERT_TRUE(node);
        const Vector2 at = node->GetComponent<RectTransform>()->worldRect().center();
        Input::state().PushPointerDown(at);
        engine().RunFrame();
        Input::state().PushPointerUp(at);
        engine().RunFrame();
    }
    bool GoldFlashing() { return gui().twn_Alpha_Gold && gui().twn_Alpha_Gold->enabled(); }
};

// Owned weapons first, then those the video can unlock (the one before is owned), then the rest,
// each in catalogue order; the shop opens on the equipped weapon.
TEST_F(PopupWeaponTest, BrowsingGoesOwnedThenByVideoThenTheRest) {
    struct Case {
        const char* name;
        std::vector<int> owned;
        int equipped;
        std::vector<int> order;
    };
    const Case cases[] = {
        {"a new player", {}, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"the shuriken's turn", {1, 2, 3, 4, 6}, 6, {0, 1, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 12, 13}},
        {"gaps in the owned ones", {1, 2, 4, 8}, 8, {0, 1, 2, 4, 8, 3, 5, 6, 7, 9, 10, 11, 12, 13}},
    };
    BootToLobby();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Own(c.owned, c.equipped);
        Popup_Weapon& p = Open();
        EXPECT_THAT(p.listIDWeaponSort, ElementsAreArray(c.order));
        EXPECT_EQ(p.idWeaponView, c.equipped);
        EXPECT_EQ(p.listIDWeaponSort[static_cast<size_t>(p.idWeaponEquippedSort)], c.equipped);
        p.BtnClose();
    }
}

// The arrows stop at both ends (only the click sounds); the equipped weapon shows its equipped
// skin, any other its default skin 1.
TEST_F(PopupWeaponTest, TheArrowsStopAtTheEndsAndPickTheSkinToShow) {
    BootToLobby();
    Own({1, 2}, 1, 3);
    Popup_Weapon& p = Open();
    ASSERT_EQ(p.idWeaponView, 1);
    ASSERT_EQ(p.idWeapon_Skin, 3);
    p.BtnLeft();
    ASSERT_EQ(p.idWeaponView, 0);
    const size_t clicks = Clicks();
    p.BtnLeft();
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(p.idWeaponView, 0);
    EXPECT_EQ(p.idWeaponEquippedSort, 0);

    std::vector<int> seen{p.idWeaponView};
    for (int i = 0; i < 20; ++i) {
        p.BtnRight();
        if (seen.back() != p.idWeaponView) seen.push_back(p.idWeaponView);
        EXPECT_EQ(p.idWeapon_Skin, p.idWeaponView == 1 ? 3 : 1) << "weapon " << p.idWeaponView;
    }
    EXPECT_THAT(seen, ElementsAreArray(p.listIDWeaponSort));
    EXPECT_EQ(p.idWeaponEquippedSort, static_cast<int>(p.listIDWeaponSort.size()) - 1);
}

// What the shop says and offers for each kind of weapon.
TEST_F(PopupWeaponTest, EachKindOfWeaponShowsItsTextsAndButtons) {
    struct Case {
        const char* name;
        int weapon;
        const char* nameText;
        bool locked, buy, buyEnabled, video;
        const char* lockText;
        const char* videoCount;
        const char* select;  // "" when the select button is hidden
    };
    const Case cases[] = {
        {"equipped", 2, "CLAW HAMMER", false, false, false, false, "(Lock)", "0/0", "Equipped"},
        {"owned", 1, "THROWING KNIFE", false, false, false, false, "(Lock)", "0/0", "Select"},
        {"next, by gold or video", kBoomerang, "BOOMERANG", true, true, true, true, "(Lock)", "1/2", ""},
        {"next, gold only", kSpear, "HUNTING SPEAR", true, true, true, false, "(Lock)", "0/0", ""},
        {"after a locked one", kDoubleAxe, "DOUBLE AXE", true, true, false, false,
         "(Unlock Hunting Spear First)", "0/0", ""},
    };
    BootToLobby();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Own({1, 2, 4, 5}, 2);
        Record(kBoomerang).amountVideAds = 1;
        Popup_Weapon& p = Open();
        BrowseTo(c.weapon);
        EXPECT_EQ(TextOf(p.txt_NameWeapon), c.nameText);
        EXPECT_EQ(TextOf(p.txt_Info), Weapon(c.weapon).info);
        EXPECT_EQ(Active(p.obj_TextLock), c.locked);
        EXPECT_EQ(Active(p.obj_ListSkin), !c.locked);
        EXPECT_EQ(Active(p.obj_BtnBuy), c.buy);
        if (c.buy) {
            EXPECT_EQ(TextOf(p.txt_CostUnlock), std::to_string(Weapon(c.weapon).costUnlock));
            EXPECT_EQ(p.img_BtnBuy->sprite, c.buyEnabled ? p.sprite_BtnOn_Buy : p.sprite_BtnOff_Buy);
            EXPECT_EQ(p.txt_CostUnlock->color, c.buyEnabled ? p.color_TextOn_Buy : p.color_TextOff_Buy);
        }
        EXPECT_EQ(Active(p.obj_BtnVideoAds), c.video);
        EXPECT_EQ(TextOf(p.txt_UnlockByAds), c.lockText);
        EXPECT_EQ(TextOf(p.txt_AmountVideoAds), std::to_string(Record(c.weapon).amountVideAds) + "/" +
                                                    std::to_string(Weapon(c.weapon).amountVideoAds));
        EXPECT_EQ(TextOf(p.txt_AmountVideoAds), c.videoCount);
        EXPECT_EQ(Active(p.obj_BtnSelect), *c.select != '\0');
        if (*c.select) {
            EXPECT_EQ(TextOf(p.txt_Select), c.select);
        }
        EXPECT_FALSE(Active(p.obj_BtnUnlockSkin));
        // The big card and one card per skin show this weapon's model.
        EXPECT_EQ(p.weaponMain->idWeapon, c.weapon);
        EXPECT_TRUE(p.weaponMain->weapon);
        for (size_t i = 0; i < p.list_SkinWeapon.size(); ++i)
            EXPECT_EQ(p.list_SkinWeapon[i]->gameObject()->activeSelf(), i < Weapon(c.weapon).listSkin.size());
        p.BtnClose();
    }
}

// Gold buys the next weapon and equips it with skin 1; too little gold flashes the gold counter;
// a weapon whose previous one is not owned cannot be bought at any price.
TEST_F(PopupWeaponTest, BuyingWithGold) {
    struct Case {
        const char* name;
        int weapon, gold;
        bool sold, flash;
    };
    const Case cases[] = {
        {"enough gold", kSpear, 230, true, false},
        {"too little gold", kSpear, 229, false, true},
        {"the one before is locked", kDoubleAxe, 1000, false, false},
        {"locked before, too little gold", kDoubleAxe, 10, false, true},
    };
    BootToLobby();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Own({1, 2, 3, 4, 5}, 2);
        save().gold = c.gold;
        lobby().Reload_Gold();
        Popup_Weapon& p = Open();
        BrowseTo(c.weapon);
        gui().twn_Alpha_Gold->SetEnabled(false);
        const size_t before = Events().size();
        Press(p.obj_BtnBuy);
        EXPECT_EQ(GoldFlashing(), c.flash);
        const GameSave stored = Stored();
        if (!c.sold) {
            EXPECT_EQ(save().gold, c.gold);
            EXPECT_FALSE(Record(c.weapon).isUnlock);
            EXPECT_EQ(save().idWeapon, 2);
            EXPECT_THAT(EventNamesFrom(before), ElementsAre());
            p.BtnClose();
            continue;
        }
        EXPECT_EQ(stored.gold, 0);
        EXPECT_TRUE((*stored.listWeapon)[kSpear].isUnlock);
        EXPECT_TRUE((*stored.listWeapon)[kSpear].isBuy);
        EXPECT_EQ(stored.idWeapon, kSpear);
        EXPECT_EQ(stored.idSkin, 1);
        EXPECT_EQ(DataLoader::idWeaponBest, kSpear);
        EXPECT_EQ(TextOf(lobby().txt_Gold), "0");
        EXPECT_EQ(TextOf(p.txt_Gold), "0");
        const auto events = EventsFrom(before);
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[0]["name"], "eco_gold_spent");
        EXPECT_EQ(events[0]["params"]["spent_for"], "Buy_Weapon");
        EXPECT_EQ(events[0]["params"]["amount"], 230);
        EXPECT_EQ(events[1]["name"], "weapon_unlock");
        EXPECT_EQ(events[2]["name"], "weapon_purchase");
        // Now the player's: equipped, and the shop shows it so.
        EXPECT_FALSE(Active(p.obj_BtnBuy));
        EXPECT_TRUE(Active(p.obj_ListSkin));
        EXPECT_EQ(TextOf(p.txt_Select), "Equipped");
        p.BtnClose();
    }
}

// Each watched video counts toward the weapon and is kept at once; the last one unlocks it and
// equips it with skin 1; a video closed early counts nothing.
TEST_F(PopupWeaponTest, VideosUnlockAWeaponWhenTheCountIsReached) {
    BootToLobby();
    Own({1, 2, 3, 4}, 2);
    Popup_Weapon& p = Open();
    BrowseTo(kShuriken);
    const int videos = save().amountVideo;

    size_t before = Events().size();
    Watch(p.obj_BtnVideoAds, Outcome::CloseEarly);
    EXPECT_THAT(EventNamesFrom(before),
                ElementsAre("ads_reward_click", "ads_reward_show", "ads_reward_fail"));
    EXPECT_EQ(Record(kShuriken).amountVideAds, 0);

    for (int watched = 1; watched <= 3; ++watched) {
        SCOPED_TRACE(watched);
        before = Events().size();
        Watch(p.obj_BtnVideoAds);
        const GameSave stored = Stored();
        EXPECT_EQ((*stored.listWeapon)[kShuriken].amountVideAds, watched);
        EXPECT_EQ(stored.amountVideo, videos + watched);
        const bool done = watched == 3;
        EXPECT_EQ((*stored.listWeapon)[kShuriken].isUnlock, done);
        EXPECT_EQ(stored.idWeapon, done ? kShuriken : 2);
        EXPECT_EQ(stored.idSkin, 1);
        EXPECT_EQ(Active(p.obj_BtnVideoAds), !done);
        if (done) {
            EXPECT_THAT(EventNamesFrom(before), ElementsAre("ads_reward_click", "ads_reward_show",
                                                            "ads_reward_complete", "weapon_unlock"));
            EXPECT_EQ(EventsNamed("weapon_unlock").back()["params"]["type"], "Ads");
            EXPECT_EQ(TextOf(p.txt_Select), "Equipped");
        } else {
            EXPECT_EQ(TextOf(p.txt_AmountVideoAds), std::to_string(watched) + "/3");
        }
    }
}

// A weapon whose videos were all watched before the weapon ahead of it became the player's is
// unlocked by the next opening, kept, and not equipped.
TEST_F(PopupWeaponTest, ReopeningUnlocksACompletedVideoCountWithoutEquipping) {
    BootToLobby();
    Own({1, 2}, 2);
    Record(kBoomerang).amountVideAds = 2;
    Record(kShuriken).amountVideAds = 3;  // its previous weapon (4) is not owned: it waits
    DataLoader::SaveGame();
    Popup_Weapon& p = Open();
    EXPECT_THAT(p.listIDWeaponSort, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13));
    const GameSave stored = Stored();
    EXPECT_TRUE((*stored.listWeapon)[kBoomerang].isUnlock);
    EXPECT_FALSE((*stored.listWeapon)[kShuriken].isUnlock);
    EXPECT_EQ(stored.idWeapon, 2);
    EXPECT_EQ(DataLoader::idWeaponBest, kBoomerang);
    const auto unlocks = EventsNamed("weapon_unlock");
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0]["params"]["type"], "Ads");
    EXPECT_EQ(p.idWeaponView, 2);
}

// A skin not yet owned offers its video instead of the select button; watching it makes the skin
// the player's and equips it.
TEST_F(PopupWeaponTest, AVideoUnlocksASkinAndEquipsIt) {
    BootToLobby();
    Own({1}, 1);
    Popup_Weapon& p = Open();
    Card_Weapon* card = p.list_SkinWeapon[3];
    ASSERT_TRUE(Active(card->obj_Lock));
    EXPECT_FALSE(Active(p.list_SkinWeapon[2]->obj_Lock));
    p.BtnSelectSkin(card);
    EXPECT_FALSE(Active(p.obj_BtnSelect));
    ASSERT_TRUE(Active(p.obj_BtnUnlockSkin));
    EXPECT_EQ(p.list_SkinWeapon[3]->img_BG->sprite, p.sprite_BGSkin_Active);
    EXPECT_EQ(p.list_SkinWeapon[1]->img_BG->sprite, p.sprite_BGSkin_NoActive);

    Watch(p.obj_BtnUnlockSkin, Outcome::CloseEarly);
    EXPECT_FALSE(Active(p.obj_BtnSelect));
    const size_t before = Events().size();
    Watch(p.obj_BtnUnlockSkin);
    const GameSave stored = Stored();
    EXPECT_THAT(*(*stored.listWeapon)[1].listUnlock, ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(stored.idWeapon, 1);
    EXPECT_EQ(stored.idSkin, 3);
    EXPECT_FALSE(Active(card->obj_Lock));
    EXPECT_TRUE(Active(p.obj_BtnSelect));
    EXPECT_FALSE(Active(p.obj_BtnUnlockSkin));
    EXPECT_EQ(TextOf(p.txt_Select), "Equipped");
    EXPECT_THAT(EventNamesFrom(before), ElementsAre("ads_reward_click", "ads_reward_show",
                                                    "ads_reward_complete", "skin_weapon_unlock"));
    EXPECT_EQ(EventsNamed("skin_weapon_unlock").back()["params"]["skin"], 3);
}

// The slots and palette are for the custom skin 0 only: on another skin they are hidden and do
// nothing, silently; on skin 0 a colour paints the picked slot everywhere and is saved.
TEST_F(PopupWeaponTest, PaintingWorksOnlyOnTheCustomSkinAndIsSaved) {
    BootToLobby();
    Own({1}, 1);
    Popup_Weapon& p = Open();
    ASSERT_EQ(p.idWeapon_Skin, 1);
    EXPECT_FALSE(Active(p.obj_TableColors));
    EXPECT_FALSE(Active(p.obj_ListColor));
    const float height = p.obj_BtnSelect->GetComponent<RectTransform>()->anchoredPosition().y;
    const auto colours = Record(1).listColor;
    const size_t clicks = Clicks();
    p.BtnClickColor(p.list_ColorCur[1]);
    p.BtnChooseColor(p.list_ColorCustom[8]);
    EXPECT_EQ(Clicks(), clicks);
    EXPECT_EQ(p.idWeapon_Color, 0);
    EXPECT_EQ(Record(1).listColor, colours);

    p.BtnSelectSkin(p.list_SkinWeapon[0]);
    EXPECT_TRUE(Active(p.obj_TableColors));
    EXPECT_TRUE(Active(p.obj_ListColor));
    EXPECT_EQ(p.obj_BtnSelect->GetComponent<RectTransform>()->anchoredPosition().y, height - 210);
    EXPECT_EQ(p.list_ColorCur[0]->outline->color, Color(1.0f)) << "slot 0 is picked first";
    EXPECT_EQ(p.list_ColorCur[2]->gameObject()->activeSelf(), Weapon(1).listSkin[0].listColor.size() > 2);
    p.BtnClickColor(p.list_ColorCur[1]);
    EXPECT_EQ(p.idWeapon_Color, 1);
    EXPECT_EQ(p.list_ColorCur[1]->outline->color, Color(1.0f));
    EXPECT_TRUE(Active(p.list_ColorCur[1]->obj_Arrow));
    EXPECT_EQ(p.list_ColorCur[0]->outline->color, Color(0, 0, 0, 50.0f / 255.0f));
    EXPECT_FALSE(Active(p.list_ColorCur[0]->obj_Arrow));

    // An older record without colours for every slot is filled up rather than written past.
    Record(1).listColor = std::vector<Vector3>{};
    const Color k = gm().listColors_SkinCustom[8];
    p.BtnChooseColor(p.list_ColorCustom[8]);
    const GameSave stored = Stored();
    const std::vector<Vector3>& saved = *(*stored.listWeapon)[1].listColor;
    ASSERT_EQ(saved.size(), Weapon(1).listSkin[0].listColor.size());
    EXPECT_EQ(saved[1], Vector3(k.r, k.g, k.b));
    EXPECT_EQ(Weapon(1).listSkin[0].listColor[1], k);
    EXPECT_EQ(p.list_ColorCur[1]->img_Color->color, k);
    EXPECT_EQ(p.weaponMain->weapon->listColor[1], k);
    EXPECT_EQ(p.list_SkinWeapon[0]->weapon->listColor[1], k);
    EXPECT_EQ(p.weaponMain->weapon->listColor[0], Weapon(1).listSkin[0].listColor[0]) << "slot 0 untouched";
}

// The lobby's weapon button opens the shop over a hidden lobby fighter; selecting equips the
// weapon and skin on view and brings the fighter back holding them; closing equips nothing.
TEST_F(PopupWeaponTest, TheLobbyFighterIsHiddenAndReDressedWithTheEquippedWeapon) {
    BootToLobby();
    Own({1, 2}, 0);
    PlayerController* player = gui().playerInstance;
    ASSERT_TRUE(player);
    GameObject* model = player->characterModel->gameObject();
    lobby().obj_Weapon_Tip->SetActive(false);
    Transform* button = Find(lobby().transform(), "BtnWeapon");
    ASSERT_TRUE(button);
    Press(button->gameObject());
    ASSERT_TRUE(gui().popup_Weapon);
    Popup_Weapon& p = shop();
    EXPECT_TRUE(Shown(&p));
    EXPECT_FALSE(model->activeSelf());

    p.BtnRight();
    p.BtnClose();
    EXPECT_FALSE(Shown(&p));
    EXPECT_TRUE(model->activeSelf());
    EXPECT_EQ(save().idWeapon, 0);

    Open();
    p.BtnRight();
    p.BtnRight();
    p.BtnSelectSkin(p.list_SkinWeapon[2]);
    p.BtnSelect();
    EXPECT_FALSE(Shown(&p));
    EXPECT_EQ(Stored().idWeapon, 2);
    EXPECT_EQ(Stored().idSkin, 2);
    EXPECT_TRUE(model->activeSelf());
    EXPECT_EQ(player->idGun, 2);
    EXPECT_EQ(player->idSkin, 2);
    ASSERT_TRUE(player->characterModel->weapon);
    EXPECT_EQ(player->characterModel->weapon->listColor, Weapon(2).listSkin[2].listColor);
}

// Fingers reach every kind of control of the shop through its layout: the arrows, a skin card, a
// colour slot, a palette colour, the select button.
TEST_F(PopupWeaponTest, TapsReachTheShopsControls) {
    BootToLobby();
    Own({1, 2}, 0);
    Popup_Weapon& p = Open();
    engine().RunFor(0.5);  // popped in
    Tap(Find(p.transform(), "BtnRight")->gameObject());
    EXPECT_EQ(p.idWeaponView, 1);
    Tap(p.list_SkinWeapon[0]->gameObject());
    EXPECT_EQ(p.idWeapon_Skin, 0);
    Tap(p.list_ColorCur[1]->gameObject());
    EXPECT_EQ(p.idWeapon_Color, 1);
    Tap(p.list_ColorCustom[12]->gameObject());
    EXPECT_EQ(Weapon(1).listSkin[0].listColor[1], gm().listColors_SkinCustom[12]);
    Tap(p.obj_BtnSelect.get());
    EXPECT_FALSE(Shown(&p));
    EXPECT_EQ(Stored().idWeapon, 1);
    EXPECT_EQ(Stored().idSkin, 0);
}

// With the lobby's tip up (the next weapon is within reach) the shop opens on that weapon. The
// video buttons stay grey until a video is ready, light up within the next second, and stay lit.
TEST_F(PopupWeaponTest, TheTipOpensOnTheNextWeaponAndTheVideoButtonsLightWhenReady) {
    settings["adNetwork"]["loadLatencySeconds"] = 10.0;
    BootToLobby();
    Own({1, 2}, 1);
    ASSERT_TRUE(lobby().obj_Weapon_Tip->activeSelf());
    ASSERT_FALSE(AdsManager::Ins->isRewardedVideoAvailable()) << "the first video loads 10 s after start";
    Popup_Weapon& p = Open(true);
    EXPECT_EQ(p.idWeaponView, kBoomerang);
    EXPECT_EQ(p.idWeapon_Skin, 1);
    engine().RunFor(1.1);
    EXPECT_EQ(p.img_BtnVideoAds->sprite, p.sprite_BtnOff);
    EXPECT_EQ(p.img_BtnVideoAds2->sprite, p.sprite_BtnOff);
    WaitForVideo(12);
    engine().RunFor(1.05);
    EXPECT_EQ(p.img_BtnVideoAds->sprite, p.sprite_BtnOn);
    EXPECT_EQ(p.img_BtnVideoAds2->sprite, p.sprite_BtnOn);
    Watch(p.obj_BtnVideoAds);
    EXPECT_FALSE(AdsManager::Ins->isRewardedVideoAvailable());
    EXPECT_EQ(p.img_BtnVideoAds->sprite, p.sprite_BtnOn) << "on until the next opening";
}

}  // namespace
}  // namespace vantorel
