#include "game/zombie_city/popup_unlock_zombie_city.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/services/ads_manager.h"
#include "tests/game/shop/skin_lobby_fixture.h"

namespace vantorel {
namespace {

using testing::SkinLobbyFixture;
using Outcome = AdShowScript::Outcome;

class PopupUnlockZombieCityTest : public SkinLobbyFixture {
  protected:
    Popup_UnlockZombieCity* offer() { return gui().popup_UnlockZombieCity.get(); }
    void OpenFromTheLobby() {
        ASSERT_FALSE(save().unlockZombieCity);
        lobby().BtnZombieCity(false);
        ASSERT_TRUE(Shown(offer()));
        EXPECT_FALSE(player().characterModel->gameObject()->activeSelf());
    }
};

// A finished video opens the mode for good and the lobby's lock and timer go at once, though the
// popup closed when the video was asked for; a failed one closes it and changes nothing.
TEST_F(PopupUnlockZombieCityTest, AVideoOpensTheModeEarly) {
    BootToLobby();
    OpenFromTheLobby();
    ads().ScriptShow(AdFormat::Rewarded, {Outcome::CloseEarly});
    offer()->BtnVideoAds_Unlock();
    EXPECT_FALSE(Shown(offer()));
    EXPECT_TRUE(player().characterModel->gameObject()->activeSelf());
    while (ads().fullScreenAd()) engine().RunFrame();
    EXPECT_FALSE(save().unlockZombieCity);
    EXPECT_EQ(EventsNamed("ads_reward_fail").size(), 1u);

    const double end = Now() + 10;
    while (!AdsManager::Ins->isRewardedVideoAvailable() && Now() < end)
        engine().RunFrame();  // the next one loads
    OpenFromTheLobby();
    ads().ScriptShow(AdFormat::Rewarded, {Outcome::WatchToEnd});
    offer()->BtnVideoAds_Unlock();
    EXPECT_FALSE(Shown(offer()));
    while (ads().fullScreenAd()) engine().RunFrame();
    engine().RunFrame();
    EXPECT_TRUE(save().unlockZombieCity);
    EXPECT_TRUE(Stored().unlockZombieCity);
    EXPECT_FALSE(Active(lobby().obj_ZombieCity_Lock));
    EXPECT_TRUE(Active(lobby().obj_ZombieCity_Unlock));
    EXPECT_EQ(EventsNamed("unlock_zombie_city_by_ads").size(), 2u);  // once per showing
}

}  // namespace
}  // namespace vantorel
