#include "game/shop/social_sharing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/shop/canvas_screen_shot.h"
#include "game/shop/popup_share_image.h"
#include "tests/game/screens/popup_fixture.h"

namespace vantorel {
namespace {

using testing::PopupFixture;

class SocialSharingTest : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        settings["desktop"] = {
            {"opener", "true"}};  // the share hands its file to a program that does nothing
    }
    // Boots into the arena, wins a match with `kills` kill points and opens the results.
    void WinAndShowResults(int kills) {
        BootToArena();
        save().user_name = "Sunny";
        PlayerController* p = PlaceFighters(2);
        p->point_gold = kills;
        CreateGameObject("SocialSharing")->AddComponent<SocialSharing>();
        EndByWin();
    }
    Popup_ShareImage* share() {
        GameObject* popup = nullptr;
        for (Transform* t : gui().popupCanvas->transform()->children())
            if (t->gameObject()->GetComponent<Popup_ShareImage>()) popup = t->gameObject();
        return popup ? popup->GetComponent<Popup_ShareImage>() : nullptr;
    }
    SocialSharing& sharing() { return *SocialSharing::Instance(); }
    std::vector<uint8_t> ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

// The results' share button takes a picture with the caption of this match and opens on it; the
// fighter is back in its pose afterwards.
TEST_F(SocialSharingTest, TheShareButtonTakesAPictureWithTheMatchCaptionAndOpensOnIt) {
    WinAndShowResults(7);
    const Ani_State before = player().ani;
    GameObject* button = results()->obj_SurvivalMode->transform()->Find("BtnShare")->gameObject();
    Press(button);
    RunUntilShown([this] { return share(); });
    ASSERT_EQ(gm().ds.size(), 1u);
    EXPECT_EQ(gm().ds[0]->width(), sharing().pictureWidth);
    EXPECT_EQ(gm().ds[0]->height(), sharing().pictureHeight);
    EXPECT_EQ(share()->indexImg, 0);
    EXPECT_FALSE(Active(share()->btn_back));
    EXPECT_FALSE(Active(share()->btn_next));
    ASSERT_TRUE(share()->img_show->sprite);
    EXPECT_EQ(share()->img_show->sprite->texture, gm().ds[0]);
    EXPECT_EQ(TextOf(sharing().canvas_ScreenShot->txt_name), "#1 Sunny");
    EXPECT_EQ(TextOf(sharing().canvas_ScreenShot->txt_value_kill), "7");
    EXPECT_EQ(player().ani, before);
    EXPECT_FALSE(player().isStopUpdate);
}

// After a lost match the picture still shows the fighter standing: the ended match's step leaves
// the capture pose alone, and the fighter lies down again once the picture is taken.
TEST_F(SocialSharingTest, APictureAfterALostMatchShowsTheFighterStanding) {
    BootToArena();
    PlaceFighters(2);
    CreateGameObject("SocialSharing")->AddComponent<SocialSharing>();
    player().Hp = 0;
    engine().RunFor(0.2);
    EndByDeath(1);
    engine().RunFor(0.2);
    ASSERT_EQ(player().ani_Apply, Ani_State::Dead);
    sharing().TakeScreenShot();
    int posed = 0, lying = 0;
    const double end = Now() + 3;
    while (!sharing().isComplete && Now() < end) {
        engine().RunFrame();
        if (!player().isStopUpdate) continue;
        ++posed;
        lying += player().ani_Apply != Ani_State::Idle || Active(player().obj_Die) ||
                 !player().characterModel->gameObject()->activeSelf();
    }
    ASSERT_TRUE(sharing().isComplete);
    EXPECT_GT(posed, 0);
    EXPECT_EQ(lying, 0) << "of " << posed << " frames in the capture pose";
    engine().RunFor(0.1);
    EXPECT_EQ(player().ani_Apply, Ani_State::Dead);
    EXPECT_TRUE(Active(player().obj_Die));
}

// Four pictures keep the last three; browsing moves between them, and sharing writes the
// picture on show (not only the first one shared) to the share file.
TEST_F(SocialSharingTest, TheLastThreePicturesAreKeptAndTheOneOnShowIsShared) {
    WinAndShowResults(3);
    for (int i = 0; i < 3; ++i) {
        sharing().TakeScreenShot();
        engine().RunFor(0.6);
        ASSERT_TRUE(sharing().isComplete);
    }
    const std::shared_ptr<Texture> second = gm().ds[1];
    Popup_ShareImage::Open();  // its first opening takes the fourth
    RunUntilShown([this] { return share(); });
    ASSERT_EQ(gm().ds.size(), 3u);
    EXPECT_EQ(gm().ds[0], second) << "the oldest went first";
    Popup_ShareImage& p = *share();
    EXPECT_EQ(p.indexImg, 2);
    EXPECT_TRUE(Active(p.btn_back));
    EXPECT_FALSE(Active(p.btn_next));
    p.Btn_BackImg();
    p.Btn_BackImg();
    EXPECT_EQ(p.indexImg, 0);
    EXPECT_FALSE(Active(p.btn_back));
    EXPECT_TRUE(Active(p.btn_next));

    // Headless every picture is the capture camera's sky: mark the newest to tell them apart.
    gm().ds[2]->pixels()[0] = 7;
    ASSERT_NE(gm().ds[2]->EncodeToPNG(), gm().ds[0]->EncodeToPNG());
    const std::string file = dataDir() + "/cache/" + SocialSharing::kShareFileName;
    for (int index : {0, 2}) {
        p.indexImg = index;
        p.CheckEnableButton();
        p.Btn_ShareSheet();
        engine().RunFor(0.1);
        EXPECT_EQ(ReadAll(file), gm().ds[static_cast<size_t>(index)]->EncodeToPNG()) << index;
    }
    EXPECT_EQ(EventsNamed("click_share").size(), 2u);
}

TEST(Canvas_ScreenShot, TheNameLineCarriesThePlacing) {
    EXPECT_EQ(Canvas_ScreenShot::NameLine(1, "Sunny"), "#1 Sunny");
    EXPECT_EQ(Canvas_ScreenShot::NameLine(12, "Nguyễn"), "#12 Nguyễn");
}

}  // namespace
}  // namespace vantorel
