#include "game/services/ad_screen.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/game/services/boot_fixture.h"

namespace vantorel {
namespace {

using testing::BootFixture;

class AdScreenTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        Screen::SetSize(540, 960);
        Start();
        engine().RunFor(1);  // the ads have loaded
        screen_ = AdsManager::Ins->GetComponent<AdScreen>();
        ASSERT_TRUE(screen_);
    }
    AdScreen& S() { return *screen_; }
    bool Up() { return S().obj_FullScreen->activeSelf(); }
    // A finger down and up at a point of the screen (pixels, origin bottom-left).
    void Tap(Vector2 at) {
        Input::state().PushPointerDown(at);
        engine().RunFrame();
        Input::state().PushPointerUp(at);
        engine().RunFrame();
    }

  private:
    AdScreen* screen_ = nullptr;
};

TEST_F(AdScreenTest, AnInterstitialCountsDownAndClosesOnlyWhenAllowed) {
    EXPECT_FALSE(Up());
    int done = 0;
    AdsManager::Ins->ShowInterstitial("EndGame", [&] { ++done; });
    engine().RunFrame();
    ASSERT_TRUE(Up());
    EXPECT_EQ(S().txt_Title->text, "Advertisement");
    EXPECT_EQ(S().txt_Countdown->text, "Ends in 5 s");
    EXPECT_FALSE(S().btn_Close->interactable);
    EXPECT_EQ(S().txt_CloseIn->text, "3");
    S().btn_Close->Press();  // too early: nothing happens
    engine().RunFor(2);
    EXPECT_TRUE(Up());
    EXPECT_EQ(done, 0);
    EXPECT_NEAR(S().progress(), 2.0 / 5.0, 0.02);

    engine().RunFor(1.1);
    EXPECT_TRUE(S().btn_Close->interactable);
    EXPECT_EQ(S().txt_CloseIn->text, "");
    S().btn_Close->Press();
    engine().RunFrame();
    EXPECT_FALSE(Up());
    EXPECT_EQ(done, 1);
}

// The reward comes only with the end of the video; closing earlier is allowed and gives none.
TEST_F(AdScreenTest, ARewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
    for (bool watchToEnd : {true, false}) {
        SCOPED_TRACE(watchToEnd);
        int finished = 0, failed = 0;
        ASSERT_TRUE(AdsManager::Ins->ShowRewardedAd(
            "X3 Gold", [&] { ++finished; }, [&] { ++failed; }));
        engine().RunFrame();
        ASSERT_TRUE(Up());
        EXPECT_EQ(S().txt_Title->text, "Rewarded video");
        EXPECT_TRUE(S().btn_Close->interactable);
        EXPECT_EQ(S().txt_Hint->text, "Closing now gives no reward");
        S().BtnAd();  // the player taps the ad
        engine().RunFor(watchToEnd ? 15.1 : 4);
        EXPECT_EQ(S().txt_Countdown->text, watchToEnd ? "Reward earned!" : "Reward in 11 s");
        S().btn_Close->Press();
        engine().RunFrame();
        EXPECT_FALSE(Up());
        EXPECT_EQ(finished, watchToEnd ? 1 : 0);
        EXPECT_EQ(failed, watchToEnd ? 0 : 1);
        engine().RunFor(1);  // the next video loads
    }
    int clicks = 0;
    for (const nlohmann::ordered_json& line : Lines(LocalAttribution::kFileName))
        if (line["name"] == "event_video_reward_clicked") ++clicks;
    EXPECT_EQ(clicks, 2);
}

// The ad lies over everything and takes the player's real touches.
TEST_F(AdScreenTest, TouchesGoToTheAdAndItsCloseButton) {
    ads().ScriptShow(AdFormat::Interstitial,
                     {AdShowScript::Outcome::CloseEarly, 60.0});  // the player closes it
    int done = 0;
    AdsManager::Ins->ShowInterstitial("EndGame", [&] { ++done; });
    engine().RunFor(3.5);
    ASSERT_TRUE(Up());
    Tap({270, 300});  // on the ad
    const Rect close = S().btn_Close->GetComponent<RectTransform>()->worldRect();
    EXPECT_GT(close.x, 270);  // top-right corner of the screen
    EXPECT_GT(close.y, 480);
    Tap(close.center());
    EXPECT_FALSE(Up());
    EXPECT_EQ(done, 1);
    int clicks = 0;
    for (const nlohmann::ordered_json& line : Lines(LocalAttribution::kFileName))
        if (line["name"] == "event_interstitial_ad_clicked") ++clicks;
    EXPECT_EQ(clicks, 1);
}

TEST_F(AdScreenTest, TheBannerStripFollowsTheBanner) {
    EXPECT_TRUE(S().obj_Banner->activeSelf());  // the start-up asked for it
    ads().HideBanner(units().banner);
    engine().RunFrame();
    EXPECT_FALSE(S().obj_Banner->activeSelf());
    AdsManager::Ins->ShowBanner();
    engine().RunFrames(2);
    EXPECT_TRUE(S().obj_Banner->activeSelf());
}

}  // namespace
}  // namespace vantorel
