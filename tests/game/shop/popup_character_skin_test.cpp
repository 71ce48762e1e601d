// The wardrobe over the lobby of the real arena scene, on the real services (the save store, the
// analytics file and the local ad network): its tabs, trying skins on, buying with gold, the
// videos and the one-match loan they give, and wearing or taking off an owned skin.
#include "game/shop/popup_character_skin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/mathf.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/tween_alpha.h"
#include "game/data/char_skin_save.h"
#include "game/match/arena_scene.h"
#include "game/presentation/cam_follower.h"
#include "game/presentation/character_model.h"
#include "game/screens/form_game_play.h"
#include "game/screens/ui_kit.h"
#include "game/shop/item_skin.h"
#include "tests/game/shop/skin_lobby_fixture.h"

namespace vantorel {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAreArray;
using Outcome = AdShowScript::Outcome;

class PopupCharacterSkinTest : public testing::SkinLobbyFixture {
  protected:
    Popup_CharacterSkin& wardrobe() { return *gui().popup_CharacterSkin; }
    // The lobby's SKIN button.
    void Open() {
        lobby().BtnCharSkin();
        engine().RunFrame();
        ASSERT_TRUE(Shown(gui().popup_CharacterSkin.get()));
    }

    // The tile of skin `id` (named after it) in the open wardrobe.
    Item_Skin* Tile(int id) {
        for (Item_Skin* t : wardrobe().Tiles())
            if (!t->isComming && t->idCharSkin == id) return t;
        return nullptr;
    }
    // The skin ids listed on tab `tab`, in order (-1 for a placeholder).
    std::vector<int> TabIds(int tab) {
        std::vector<int> ids;
        Transform* c = wardrobe().label_container[static_cast<size_t>(tab)]->transform();
        for (Transform* child : c->children())
            if (auto* t = child->gameObject()->GetComponent<Item_Skin>())
                ids.push_back(t->isComming ? -1 : t->idCharSkin);
        return ids;
    }
    // The catalogue ids of one type, in catalogue order.
    std::vector<int> IdsOfType(CharSkin_Type type, bool ios = false) {
        std::vector<int> ids;
        for (size_t i = 0; i < gm().listCharSkin.size(); ++i) {
            const Data_CharSkin& s = gm().listCharSkin[i];
            if (s.type == type && !(ios && s.HideOnIOS)) ids.push_back(static_cast<int>(i));
        }
        return ids;
    }
    void Tap(int id) {
        Item_Skin* t = Tile(id);
        ASSERT_TRUE(t) << "no tile for skin " << id;
        t->btn_obj->Press();
    }
};

// Every single piece and every set of the catalogue is on its tab, in catalogue order, each with
// its preview or its icon; on iOS the sets marked for hiding are left out. The wardrobe opens on
// the tab of the equipped skin and views it (the first hat when the fighter wears none).
TEST_F(PopupCharacterSkinTest, TabsListTheCatalogueAndOpenOnTheEquippedSkin) {
    struct Case {
        bool ios;
        int equipped;
        int tab;
        int viewed;
    };
    BootToLobby();
    for (const Case c : {Case{false, 0, 0, 1}, Case{true, 21, 2, 21}, Case{false, 30, 3, 30}}) {
        SCOPED_TRACE("iOS " + std::to_string(c.ios) + ", wearing " + std::to_string(c.equipped));
        gm().isIOS = c.ios;  // read when a scene's wardrobe builds its tiles
        if (c.equipped != 0) Own(c.equipped, true);
        save().idCharSkin = c.equipped;
        DataLoader::SaveGame();
        // The wardrobe of a new scene, which builds its tiles afresh.
        if (Popup_CharacterSkin* old = gui().popup_CharacterSkin) {
            old->Close(true);
            Destroy(old->gameObject());
            engine().RunFrame();
        }
        Open();
        EXPECT_THAT(TabIds(0), ElementsAreArray(IdsOfType(CharSkin_Type::Hat)));
        EXPECT_THAT(TabIds(1), ElementsAreArray(IdsOfType(CharSkin_Type::Shield)));
        EXPECT_THAT(TabIds(2), ElementsAreArray(IdsOfType(CharSkin_Type::Pants)));
        EXPECT_THAT(TabIds(3), ElementsAreArray(IdsOfType(CharSkin_Type::Set, c.ios)));
        EXPECT_EQ(IdsOfType(CharSkin_Type::Set, c.ios).size() + (c.ios ? 1 : 0),
                  IdsOfType(CharSkin_Type::Set).size());
        EXPECT_EQ(wardrobe().index, c.tab);
        EXPECT_EQ(wardrobe().idSelected, c.viewed);
        for (int tab = 0; tab < Popup_CharacterSkin::kTabCount; ++tab)
            EXPECT_EQ(Active(wardrobe().label_container[static_cast<size_t>(tab)]), tab == c.tab);
        EXPECT_THAT(Worn(), UnorderedElementsAreArray(PiecesOf(c.viewed)));
        // A piece shows its model on its tile's stage; a set with an icon shows the icon.
        for (Item_Skin* t : wardrobe().Tiles()) {
            const bool icon = !t->data()->iconSkin.empty();
            EXPECT_EQ(t->img_IconSkin->gameObject()->activeSelf(), icon) << t->idCharSkin;
            if (!icon) {
                EXPECT_EQ(t->trans_3D->children().size(), PiecesOf(t->idCharSkin).size()) << t->idCharSkin;
            }
        }
    }
}

// A tab with nothing to list shows one placeholder whose button does nothing; on it neither panel
// is shown and the fighter is viewed plain.
TEST_F(PopupCharacterSkinTest, AnEmptyTabShowsOnePlaceholderThatDoesNothing) {
    Catalogue noSets = testing::ShippedCatalogue();
    std::erase_if(noSets.listCharSkin, [](const Data_CharSkin& s) { return s.type == CharSkin_Type::Set; });
    BootToLobby({}, noSets);
    Open();
    wardrobe().PickTab(3);
    ASSERT_THAT(TabIds(3), ElementsAre(-1));
    Item_Skin* placeholder =
        wardrobe().outfit_container->children()[0]->gameObject()->GetComponent<Item_Skin>();
    EXPECT_TRUE(placeholder->comming->activeSelf());
    EXPECT_FALSE(placeholder->locked->activeSelf());
    EXPECT_FALSE(placeholder->btn_obj->IsInteractable());
    EXPECT_FALSE(Active(wardrobe().obj_label_buy));
    EXPECT_FALSE(Active(wardrobe().obj_label_select));
    EXPECT_TRUE(Worn().empty());
    placeholder->Selected();
    EXPECT_EQ(wardrobe().idSelected, 0);
}

// Tapping a tile only tries the skin on; the save keeps the equipped one, and closing puts it back
// with the lobby's framing, pose and floating texts.
TEST_F(PopupCharacterSkinTest, TryingOnLeavesTheSaveAndClosingRestoresTheLobby) {
    BootToLobby();
    Own(10, true);
    save().idCharSkin = 10;
    DataLoader::SaveGame();
    player().characterModel->SetSkinModel(10, &player());
    camFollower* rig = gui().camFollower;
    Open();
    EXPECT_EQ(rig->state, 3);
    EXPECT_EQ(player().ani, Ani_State::Dance);
    EXPECT_FALSE(gui().playerCanvas->gameObject()->activeSelf());
    EXPECT_FALSE(player().isWeaponModelShown());
    engine().RunFor(1);
    const Vector3 close = rig->transform()->position();

    wardrobe().PickTab(0);
    Tap(5);
    EXPECT_THAT(Worn(), UnorderedElementsAreArray(PiecesOf(5)));
    EXPECT_EQ(wardrobe().idSelected, 5);
    EXPECT_TRUE(Tile(5)->selected->activeSelf());
    EXPECT_FALSE(Tile(1)->selected->activeSelf());
    EXPECT_EQ(TextOf(wardrobe().txt_des), "8% Range");
    EXPECT_EQ(TextOf(wardrobe().txt_price), "90");
    EXPECT_EQ(save().idCharSkin, 10);
    EXPECT_EQ(Stored().idCharSkin, 10);

    Press(wardrobe().transform()->Find("BtnClose")->gameObject());
    EXPECT_FALSE(Shown(gui().popup_CharacterSkin.get()));
    EXPECT_THAT(Worn(), UnorderedElementsAreArray(PiecesOf(10)));
    EXPECT_TRUE(gui().playerCanvas->gameObject()->activeSelf());
    EXPECT_TRUE(player().isWeaponModelShown());
    EXPECT_EQ(rig->state, 1);
    EXPECT_EQ(player().ani, Ani_State::Idle);
    engine().RunFor(1);
    EXPECT_GT(Vec3::Distance(rig->transform()->position(), close), 1.0f) << "back to the lobby view";
    EXPECT_LT(Vec3::Distance(rig->transform()->position(), rig->targetPos), 0.01f);

    // The back key closes it the same way; the tiles are built once per scene.
    Open();
    const std::vector<Item_Skin*> tiles = wardrobe().Tiles();
    Tap(1);
    Input::state().PushKey(KeyCode::Escape, true);
    engine().RunFrame();
    Input::state().PushKey(KeyCode::Escape, false);
    engine().RunFrame();
    EXPECT_FALSE(Shown(gui().popup_CharacterSkin.get()));
    EXPECT_THAT(Worn(), UnorderedElementsAreArray(PiecesOf(10)));
    Open();
    EXPECT_EQ(wardrobe().Tiles(), tiles);
}

// With the gold for it the skin is bought for good and worn at once; a coin short, nothing is
// spent and the gold counter flashes.
TEST_F(PopupCharacterSkinTest, BuyingTakesTheGoldOnlyWhenThereIsEnough) {
    struct Case {
        int gold;
        bool bought;
    };
    BootToLobby();
    const int id = 13;  // the spiked shield, 70 gold
    const int cost = gm().listCharSkin[id].costUnlock;
    for (const Case c : {Case{cost - 1, false}, Case{cost + 5, true}}) {
        SCOPED_TRACE(c.gold);
        save().gold = c.gold;
        DataLoader::SaveGame();
        Open();
        wardrobe().PickTab(1);
        Tap(id);
        ASSERT_TRUE(Active(wardrobe().obj_label_buy));
        const size_t before = Events().size();
        Press(wardrobe().btn_buy);
        EXPECT_EQ(save().gold, c.bought ? c.gold - cost : c.gold);
        EXPECT_EQ(Stored().gold, save().gold);
        EXPECT_EQ(StoredRecord(id).isBuy, c.bought);
        EXPECT_EQ(StoredRecord(id).isUnlock, c.bought);
        EXPECT_EQ(Stored().idCharSkin, c.bought ? id : 0);
        EXPECT_EQ(player().idCharSkin, c.bought ? id : 0);
        EXPECT_EQ(gui().twn_Alpha_Gold->enabled(), !c.bought) << "the flash of a coin short";
        EXPECT_EQ(Active(wardrobe().obj_label_buy), !c.bought);
        EXPECT_EQ(Active(wardrobe().obj_label_select), c.bought);
        EXPECT_EQ(Tile(id)->unlocked->activeSelf(), c.bought);
        if (c.bought) {
            EXPECT_EQ(TextOf(lobby().txt_Gold), std::to_string(save().gold));
            EXPECT_EQ(TextOf(Tile(id)->txt_unlocked), "EQUIPPED");
            EXPECT_EQ(TextOf(wardrobe().txt_select), "Unequip");
            const auto events = EventsFrom(before);
            ASSERT_EQ(events.size(), 2u);
            EXPECT_EQ(events[0]["name"], "eco_gold_spent");
            EXPECT_EQ(events[0]["params"]["spent_for"], "Buy_CharSkin");
            EXPECT_EQ(events[1]["name"], "skin_char_unlock");
            EXPECT_EQ(events[1]["params"]["type"], "Gold");
        } else {
            EXPECT_TRUE(EventsFrom(before).empty());
        }
        wardrobe().BtnClose();
        engine().RunFor(0.6);
    }
    // Bought for good: still worn after a match and the next lobby.
    PlayAMatch();
    ReloadLobby();
    EXPECT_EQ(save().idCharSkin, id);
    EXPECT_TRUE(Record(id).isUnlock);
    EXPECT_THAT(Worn(), UnorderedElementsAreArray(PiecesOf(id)));
}

// Equip wears an owned skin and saves it; Unequip on the worn skin returns the fighter to the
// plain look in the body colour of the save (a set brings a colour of its own).
TEST_F(PopupCharacterSkinTest, EquipAndUnequipAreSaved) {
    BootToLobby();
    const int set = 28;
    Own(set, true);
    save().idMaterial = 3;
    Open();
    wardrobe().PickTab(3);
    Tap(set);
    EXPECT_EQ(TextOf(wardrobe().txt_select), "Select");
    EXPECT_EQ(wardrobe().txt_select->color, wardrobe().equip_color);
    EXPECT_EQ(player().color, gm().listColors[static_cast<size_t>(gm().listCharSkin[set].idMaterial)]);
    EXPECT_FALSE(Tile(set)->unlocked->activeSelf()) << "owned, not worn";

    Press(wardrobe().obj_label_select.get());
    EXPECT_EQ(Stored().idCharSkin, set);
    EXPECT_EQ(player().idCharSkin, set);
    EXPECT_EQ(TextOf(wardrobe().txt_select), "Unequip");
    EXPECT_EQ(wardrobe().txt_select->color, wardrobe().un_equip_color);
    EXPECT_EQ(wardrobe().bt_equip->sprite, wardrobe().unequip);
    EXPECT_EQ(TextOf(Tile(set)->txt_unlocked), "EQUIPPED");

    Press(wardrobe().obj_label_select.get());
    EXPECT_EQ(Stored().idCharSkin, 0);
    EXPECT_EQ(player().idCharSkin, 0);
    EXPECT_TRUE(Worn().empty());
    EXPECT_EQ(player().color, gm().listColors[3]);
    EXPECT_EQ(TextOf(wardrobe().txt_select), "Select");
    EXPECT_FALSE(Tile(set)->unlocked->activeSelf());

    // A locked skin cannot be worn through the equip button, nor the plain fighter offered it.
    Tap(29);
    EXPECT_FALSE(Active(wardrobe().obj_label_select));
    wardrobe().Equip();
    EXPECT_EQ(Stored().idCharSkin, 0);
}

// Every video watched counts toward its skin and is saved at once; the button stays while videos
// are owed, and the last one lends the skin, worn at once with its one-match badge. A failed video
// counts nothing.
TEST_F(PopupCharacterSkinTest, VideosCountTowardTheSkinUntilItIsLent) {
    BootToLobby();
    const int id = 3;  // the cowboy hat, two videos
    ASSERT_EQ(gm().listCharSkin[id].amountVideoAds, 2);
    Open();
    Tap(id);
    ASSERT_TRUE(Active(wardrobe().btn_ads));
    EXPECT_EQ(TextOf(wardrobe().txt_ads), "0/2");
    struct Step {
        Outcome outcome;
        int counted;
        bool lent;
    };
    const int videos = save().amountVideo;
    int watched = 0;
    for (const Step s : {Step{Outcome::CloseEarly, 0, false}, Step{Outcome::WatchToEnd, 1, false},
                         Step{Outcome::WatchToEnd, 2, true}}) {
        SCOPED_TRACE(s.counted);
        const double end = Now() + 5;
        while (!AdsManager::Ins->isRewardedVideoAvailable() && Now() < end) engine().RunFrame();
        ads().ScriptShow(AdFormat::Rewarded, {s.outcome, 1.0});
        const size_t before = Events().size();
        Press(wardrobe().btn_ads);
        while (ads().fullScreenAd()) engine().RunFrame();
        engine().RunFrame();
        if (s.outcome == Outcome::WatchToEnd) ++watched;
        EXPECT_EQ(StoredRecord(id).amountVideAds, s.counted);
        EXPECT_EQ(Stored().amountVideo, videos + watched);
        EXPECT_EQ(StoredRecord(id).isUnlock, s.lent);
        EXPECT_FALSE(StoredRecord(id).isBuy);
        EXPECT_EQ(Stored().idCharSkin, s.lent ? id : 0);
        EXPECT_EQ(Active(wardrobe().obj_1Time), s.lent);
        EXPECT_EQ(Active(wardrobe().btn_ads), !s.lent);
        std::vector<std::string> expected{"ads_reward_click", "ads_reward_show"};
        if (s.outcome == Outcome::WatchToEnd)
            expected.push_back("ads_reward_complete");
        else
            expected.push_back("ads_reward_fail");
        if (s.lent) expected.push_back("skin_char_unlock");
        EXPECT_THAT(EventNamesFrom(before), ElementsAreArray(expected));
        EXPECT_EQ(EventsFrom(before)[0]["params"]["type"], "Unlock CharSkin");
        if (s.lent) {
            EXPECT_EQ(EventsFrom(before).back()["params"]["type"], "Ads");
        }
    }
    wardrobe().BtnClose();
    EXPECT_THAT(Worn(), UnorderedElementsAreArray(PiecesOf(id)));
}

// A lent skin is worn for one match: the badge stays until that match has ended, the next lobby
// takes the skin back, and the wardrobe then offers it for gold only. Bought, it stays for good.
TEST_F(PopupCharacterSkinTest, ALentSkinGoesBackAfterOneMatchAndCanThenBeBought) {
    BootToLobby();
    const int id = 1;  // the cap, one video
    Open();
    Tap(id);
    const double end = Now() + 5;
    while (!AdsManager::Ins->isRewardedVideoAvailable() && Now() < end) engine().RunFrame();
    ads().ScriptShow(AdFormat::Rewarded, {Outcome::WatchToEnd});
    Press(wardrobe().btn_ads);
    while (ads().fullScreenAd()) engine().RunFrame();
    ASSERT_EQ(save().idCharSkin, id);
    wardrobe().BtnClose();

    // Reopened before any match: still lent, the badge on.
    engine().RunFor(0.6);
    Open();
    EXPECT_EQ(wardrobe().idSelected, id);
    EXPECT_TRUE(Active(wardrobe().obj_1Time));
    wardrobe().BtnClose();

    PlayAMatch();
    EXPECT_TRUE(StoredRecord(id).play1Game_Unlock1Time);
    ReloadLobby();
    EXPECT_EQ(Stored().idCharSkin, 0);
    EXPECT_FALSE(StoredRecord(id).isUnlock);
    EXPECT_EQ(StoredRecord(id).amountVideAds, 1);
    EXPECT_TRUE(Worn().empty());

    save().gold = 100;
    Open();
    wardrobe().PickTab(0);
    Tap(id);
    EXPECT_TRUE(Active(wardrobe().obj_label_buy));
    EXPECT_FALSE(Active(wardrobe().btn_ads)) << "a returned loan is offered for gold only";
    EXPECT_TRUE(Tile(id)->locked->activeSelf());
    Press(wardrobe().btn_buy);
    EXPECT_TRUE(StoredRecord(id).isBuy);
    EXPECT_FALSE(Active(wardrobe().obj_1Time));
    wardrobe().BtnClose();
    PlayAMatch();
    ReloadLobby();
    EXPECT_EQ(Stored().idCharSkin, id);
    EXPECT_TRUE(StoredRecord(id).isUnlock);
    EXPECT_THAT(Worn(), UnorderedElementsAreArray(PiecesOf(id)));
}

}  // namespace
}  // namespace vantorel
