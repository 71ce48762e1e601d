// The lobby's skin offer on the real arena scene and services: when the lobby makes it, which
// skin it offers, the decline that appears late, and the video that gives the skin for good.
#include "game/shop/popup_offer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "game/shop/wardrobe_lookup.h"
#include "tests/game/shop/skin_lobby_fixture.h"

namespace vantorel {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;
using Outcome = AdShowScript::Outcome;

class PopupOfferTest : public testing::SkinLobbyFixture {
  protected:
    Popup_Offer* offer() { return gui().popup_Offer.get(); }
    bool LobbyFighterShown() { return player().characterModel->gameObject()->activeSelf(); }
    // Every skin but `keep` given to the player, so that `keep` is the only one left to offer.
    void OwnAllBut(int keep) {
        for (size_t i = 1; i < save().listCharSkin->size(); ++i)
            if (static_cast<int>(i) != keep) Own(static_cast<int>(i), true);
    }
    void WaitForVideo() {
        const double end = Now() + 5;
        while (!AdsManager::Ins->isRewardedVideoAvailable() && Now() < end) engine().RunFrame();
        ASSERT_TRUE(AdsManager::Ins->isRewardedVideoAvailable());
    }
};

// Back in the lobby two minutes after the last offer, once Play has been pressed, the player is
// offered a locked skin that videos unlock; the lobby fighter hides behind it, nothing is recorded
// until a button is pressed, and "No, thanks" comes after two seconds and closes it.
TEST_F(PopupOfferTest, TheLobbyOffersALockedVideoSkinAndTheDeclineComesLate) {
    BootToLobby();
    save().amountClick_BtnPlay = 1;
    gm().timeOffer = FormGamePlay::kOfferSeconds + 1;
    const size_t before = Events().size();
    ReloadLobby();
    ASSERT_TRUE(Shown(offer()));
    Popup_Offer& p = *offer();
    const Data_CharSkin& skin = gm().listCharSkin[static_cast<size_t>(p.idCharSkin)];
    EXPECT_FALSE(Record(p.idCharSkin).isUnlock);
    EXPECT_GE(skin.amountVideoAds, 1);
    EXPECT_FALSE(p.isSkinWeapon);
    EXPECT_EQ(TextOf(p.txt_Des), WardrobeLookup::BonusText(skin));
    EXPECT_THAT(
        p.character->characterModel->listSkinModel[static_cast<size_t>(skin.listComponent[0].skeleton)]
            .obj_3D->gameObject()
            ->name,
        skin.listComponent[0].obj_3D.mesh3D);
    EXPECT_FALSE(LobbyFighterShown());
    const auto shown = EventsFrom(before);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                            [](const auto& e) { return e["name"] == "show_skin_offer"; }));
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const auto& e) {
        return e["name"] == "ads_reward_click" && e["params"]["type"] == Popup_Offer::kPlacement;
    }));

    // Shown a little under 2 s ago (the lobby's arrival took 1.1 s): the decline is still to come.
    EXPECT_FALSE(Active(p.obj_BtnLoseIt));
    engine().RunFor(1.0);
    EXPECT_TRUE(Active(p.obj_BtnLoseIt));
    EXPECT_EQ(p.img_BtnVideoAds->sprite,
              AdsManager::Ins->isRewardedVideoAvailable() ? p.sprite_BtnOn : p.sprite_BtnOff);
    const size_t pressed = Events().size();
    Press(p.obj_BtnLoseIt);
    EXPECT_FALSE(Shown(offer()));
    EXPECT_TRUE(LobbyFighterShown());
    EXPECT_TRUE(EventsFrom(pressed).empty());
    EXPECT_FALSE(StoredRecord(p.idCharSkin).isUnlock);
    EXPECT_LT(gm().timeOffer, 5) << "the two minutes start again";
}

// Only locked skins that videos unlock are offered (on iOS not the sets hidden there); with none
// left nothing is shown and no popup is made.
TEST_F(PopupOfferTest, OnlyALockedVideoSkinIsOfferedAndNoneLeftShowsNothing) {
    BootToLobby();
    const int santa = static_cast<int>(gm().listCharSkin.size()) - 1;
    ASSERT_TRUE(gm().listCharSkin[static_cast<size_t>(santa)].HideOnIOS);
    OwnAllBut(santa);
    gm().isIOS = true;
    gui().ShowPopup_Offer();
    EXPECT_FALSE(gui().popup_Offer) << "the only skin left is not offered on iOS";
    EXPECT_TRUE(LobbyFighterShown());

    gm().isIOS = false;
    gui().ShowPopup_Offer();
    ASSERT_TRUE(Shown(offer()));
    EXPECT_EQ(offer()->idCharSkin, santa);
    EXPECT_EQ(TextOf(offer()->txt_Des), "60% Gold");
    offer()->Close(true);

    Own(santa, false);
    gui().ShowPopup_Offer();
    EXPECT_FALSE(Shown(offer()));
}

// The video button closes the offer at once, reporting its first press only; a video watched to the
// end gives the skin for good and puts it on the player, one that fails leaves it locked.
TEST_F(PopupOfferTest, TheVideoGivesTheSkinForGoodAndAFailureGivesNothing) {
    struct Case {
        const char* what;
        Outcome outcome;
        bool given;
    };
    BootToLobby();
    const int id = 21;  // the camo pants
    OwnAllBut(id);
    DataLoader::SaveGame();
    for (const Case c : {Case{"the video fails", Outcome::DisplayFailure, false},
                         Case{"watched", Outcome::WatchToEnd, true}}) {
        SCOPED_TRACE(c.what);
        WaitForVideo();
        ads().ScriptShow(AdFormat::Rewarded, {c.outcome});
        const int videos = save().amountVideo;
        gui().ShowPopup_Offer();
        ASSERT_TRUE(Shown(offer()));
        ASSERT_EQ(offer()->idCharSkin, id);
        const size_t before = Events().size();
        Press(offer()->obj_BtnVideoAds);
        EXPECT_FALSE(Shown(offer()));
        offer()->BtnVideoAds_Unlock();  // a second press of the same opening cannot happen
        while (ads().fullScreenAd()) engine().RunFrame();
        engine().RunFrame();
        EXPECT_EQ(StoredRecord(id).isUnlock, c.given);
        EXPECT_EQ(StoredRecord(id).isBuy, c.given);
        EXPECT_EQ(Stored().idCharSkin, c.given ? id : 0);
        EXPECT_EQ(Stored().amountVideo, videos + (c.given ? 1 : 0));
        EXPECT_EQ(Worn().empty(), !c.given);
        if (c.given) {
            EXPECT_THAT(Worn(), UnorderedElementsAreArray(PiecesOf(id)));
        }
        std::vector<std::string> names = EventNamesFrom(before);
        EXPECT_EQ(std::count(names.begin(), names.end(), "show_skin_offer_click_ads"), 1);
        const auto fails = EventsNamed("ads_reward_fail");
        if (!c.given) {
            EXPECT_TRUE(std::any_of(fails.begin(), fails.end(), [](const auto& e) {
                return e["params"]["type"] == Popup_Offer::kPlacement;
            }));
        } else {
            const auto unlocks = EventsNamed("skin_char_unlock");
            ASSERT_FALSE(unlocks.empty());
            EXPECT_EQ(unlocks.back()["params"]["type"], "Offer");
        }
    }
    // Given for good: still worn after a match and the next lobby.
    PlayAMatch();
    ReloadLobby();
    EXPECT_EQ(Stored().idCharSkin, id);
    EXPECT_TRUE(StoredRecord(id).isUnlock);
}

}  // namespace
}  // namespace vantorel
