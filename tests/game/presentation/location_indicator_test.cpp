// Name tags: where the locator puts a tag over its fighter or at the screen edge, and what the tag
// shows.
#include "game/presentation/location_indicator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/presentation/edge_tag_spreader.h"
#include "game/presentation/indicator.h"
#include "game/presentation/indicator_pool.h"
#include "game/screens/ui_kit.h"
#include "tests/engine/core/drawn_frames.h"
#include "tests/game/combat/combat_fixture.h"

namespace vantorel {
namespace {

using testing::CombatFixture;

// The edge rule on a 540 x 960 screen (32 pixels in from each edge): straight up, the mirror of
// a point behind the camera, the sides, the diagonals, and the banner strip at the bottom.
TEST(LocationIndicatorEdge, PushesTheTagToTheEdgeTowardTheFighter) {
    const Vector2 screen(540, 960);
    const float banner = LocationIndicator::BannerHeight(540, 960);
    EXPECT_NEAR(banner, 960.0f / 2560 * 207, 1e-3f);
    struct Case {
        const char* what;
        Vector2 s;
        bool inFront;
        float bottom;
        Vector2 want;
        float angle;  // the arrow's turn, degrees
    };
    const Case cases[] = {
        {"above the top edge", {270, 1500}, true, 0, {270, 928}, 0},
        {"the same point behind the camera", {270, 1500}, false, 0, {270, 32}, 180},
        {"behind the camera, with the banner", {270, 1500}, false, banner, {270, banner + 32}, 180},
        {"below the screen, with the banner", {270, -500}, true, banner, {270, banner + 32}, 180},
        {"far right", {2000, 480}, true, 0, {508, 480}, -90},
        {"far left", {-2000, 480}, true, 0, {32, 480}, 90},
        {"up and right at 45 degrees", {1270, 1480}, true, 0, {508, 718}, -45},
        {"down and left at 45 degrees", {-730, -520}, true, 0, {32, 242}, -225},
        {"up and left, steep: the top edge", {170, 1480}, true, 0, {270 - 448.0f / 10, 928}, 5.71f},
        // Steeply down to the right the right edge is met low; the banner strip stays clear.
        {"down and right into the banner's corner",
         {1270, -1220},
         true,
         banner,
         {508, banner + 32},
         -149.53f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float angle = 999;
        const Vector3 q =
            LocationIndicator::EdgePoint(Vector3(c.s, 5), c.inFront, screen, 1.0f, c.bottom, &angle);
        EXPECT_NEAR(q.x, c.want.x, 0.05f);
        EXPECT_NEAR(q.y, c.want.y, 0.05f);
        EXPECT_EQ(q.z, 0);
        // Straight down is a half turn either way.
        const float turn = std::fabs(c.angle) == 180 ? std::fabs(angle) : angle;
        EXPECT_NEAR(turn, c.angle, 0.05f);
    }
    // A screen twice as high keeps the arrow twice as far in.
    const Vector3 q =
        LocationIndicator::EdgePoint(Vector3(540, 3000, 5), true, {1080, 1920}, 2.0f, 0, nullptr);
    EXPECT_NEAR(q.x, 540, 0.05f);
    EXPECT_NEAR(q.y, 1920 - 64, 0.05f);
    // Screens taller than 11:6 measure the banner from a 16:9 height.
    EXPECT_NEAR(LocationIndicator::BannerHeight(1080, 2400), 1080.0f * 16 / 9 / 2560 * 207, 1e-3f);
    EXPECT_NEAR(LocationIndicator::BannerHeight(1080, 1920), 1920.0f / 2560 * 207, 1e-3f);
}

// Live tags on fighters seen by a camera that looks along +Z.
class LocationIndicatorTest : public CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        gm().isGameRunning = false;  // nobody moves or throws
        frames = &engine().AddSystem(std::make_unique<testing::DrawnFrames>());
        GameObject* cam = CreateGameObject("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        Canvas* tags = UiKit::MakeCanvas("Tags", 10);
        tags->mode = Canvas::Mode::ScreenPixels;  // as the screen manager's tag canvas
        canvas = tags->transform();
    }

    Indicator* Tag(CharacterBase* fighter) {
        Indicator* tag = IndicatorPool::BuildTag(canvas, slot_++);
        fighter->indicator = tag;
        tag->setUpIndicator(fighter);
        return tag;
    }
    // Moves the camera so that the fighter's tag anchor is seen at screen point `at` (pixels),
    // `depth` metres in front (negative: behind); then runs a physics step or two.
    void SeeAnchorAt(CharacterBase* fighter, Vector2 at, float depth = 12) {
        camera->transform()->SetPosition(Vector3(0.0f));
        const Vector3 offset = camera->ScreenToWorldPoint(Vector3(at, std::fabs(depth)));
        Vector3 from = fighter->obj_CenterIndicator->transform()->position() - offset;
        if (depth < 0) {
            // Seen from the other side: the camera in front of the anchor by the same distance.
            from = fighter->obj_CenterIndicator->transform()->position() + offset;
        }
        camera->transform()->SetPosition(from);
        engine().RunFrames(3);
    }
    static Vector2 Where(const Ref<Transform>& node) {
        const Vector3 p = node->localPosition();
        return {p.x, p.y};
    }

    Camera* camera = nullptr;
    Transform* canvas = nullptr;
    testing::DrawnFrames* frames = nullptr;

  private:
    int slot_ = 0;
};

// The box rises over the anchor by the level difference to the player, and by the player's own
// level on the player's tag, scaled with the screen height.
TEST_F(LocationIndicatorTest, TheBoxRisesWithTheLevelOverThePlayers) {
    PlayerController* p = Player();
    testing::TestBot* even = Bot({3, 0, 0});
    testing::TestBot* higher = Bot({-3, 0, 0});
    p->level = 2;
    even->level = 2;
    higher->level = 5;
    struct Case {
        CharacterBase* fighter;
        float raise;  // at 960 pixels high
    };
    for (int height : {960, 1920}) {
        Screen::SetSize(height * 9 / 16, height);
        const float rate = static_cast<float>(height) / 960;
        for (Case c : {Case{even, 30}, Case{higher, 33}, Case{p, 32}}) {
            SCOPED_TRACE(::testing::Message() << height << " high, level " << c.fighter->level);
            Indicator* tag = c.fighter->indicator ? c.fighter->indicator.get() : Tag(c.fighter);
            LocationIndicator& locator = *tag->locationIndicator;
            SeeAnchorAt(c.fighter, {static_cast<float>(height) * 0.28f, static_cast<float>(height) * 0.5f});
            ASSERT_TRUE(locator.isOnScreen);
            EXPECT_FLOAT_EQ(locator.rateResolution, rate);
            EXPECT_NEAR(locator.pos.y, height * 0.5f, 0.5f);
            EXPECT_NEAR(Where(locator.UiStational).x, locator.pos.x, 1e-3f);
            EXPECT_NEAR(Where(locator.UiStational).y - locator.pos.y, c.raise * rate, 1e-3f);
            EXPECT_NEAR(locator.UiStational->localScale().x, rate, 1e-6f);
            EXPECT_FALSE(locator.UiRotational->gameObject()->activeSelf());
            EXPECT_TRUE(tag->txt_NamePlayer->gameObject()->activeSelf());
        }
    }
}

// Off screen the arrow shows at the edge, turned toward the fighter, and the name hides; the
// banner's strip counts as off screen while a banner is shown.
TEST_F(LocationIndicatorTest, OffScreenTheArrowShowsAtTheEdgeAndTheBannerStripCountsAsOff) {
    Player()->level = 0;
    testing::TestBot* bot = Bot({4, 0, 0});
    Indicator* tag = Tag(bot);
    LocationIndicator& locator = *tag->locationIndicator;
    Transform* arrow = locator.UiRotational;

    SeeAnchorAt(bot, {1200, 500});
    EXPECT_FALSE(locator.isOnScreen);
    EXPECT_TRUE(arrow->gameObject()->activeSelf());
    EXPECT_FALSE(tag->txt_NamePlayer->gameObject()->activeSelf());
    const Vector3 edge =
        LocationIndicator::EdgePoint(Vector3(locator.pos_Display.x, locator.pos_Display.y, 1), true,
                                     {540, 960}, 1, locator.highBanner, nullptr);
    EXPECT_NEAR(Where(arrow).x, 508, 1e-3f);
    EXPECT_NEAR(Where(arrow).y, edge.y, 1e-3f);
    // The box shows whole just inside its arrow, which points out of the screen beside it.
    const Rect box = tag->img_BGKill->rectTransform()->worldRect();
    const Rect pointer =
        arrow->Find("Art")->Find("Arrow")->gameObject()->GetComponent<RectTransform>()->worldRect();
    EXPECT_LE(box.max().x, pointer.min().x);
    EXPECT_GT(box.max().x, pointer.min().x - 6);
    EXPECT_NEAR(box.center().y, edge.y, 2) << "backed off along the arrow";
    const float toward =
        std::atan2(locator.pos_Display.y - 480, locator.pos_Display.x - 270) * Mathf::Rad2Deg - 90;
    EXPECT_NEAR(Mathf::DeltaAngle(arrow->localEulerAngles().z, toward), 0, 0.05f);

    // At the left edge the rank badge sticks out beyond the box: it shows whole, clear of the arrow.
    SeeAnchorAt(bot, {-900, 500});
    EXPECT_NEAR(Where(arrow).x, 32, 1e-3f);
    ASSERT_TRUE(tag->img_Rank->gameObject()->activeInHierarchy());
    const Rect badge = tag->img_Rank->rectTransform()->worldRect();
    EXPECT_GE(
        badge.min().x,
        arrow->Find("Art")->Find("Arrow")->gameObject()->GetComponent<RectTransform>()->worldRect().max().x);

    // Back on screen: the arrow hides and rests at a half turn, the name shows.
    SeeAnchorAt(bot, {270, 500});
    EXPECT_TRUE(locator.isOnScreen);
    EXPECT_FALSE(arrow->gameObject()->activeSelf());
    EXPECT_NEAR(Mathf::DeltaAngle(arrow->localEulerAngles().z, 180), 0, 1e-3f);
    EXPECT_TRUE(tag->txt_NamePlayer->gameObject()->activeSelf());

    // The box would sit inside the banner's strip: off screen, the arrow lifted above it.
    SeeAnchorAt(bot, {270, 20});
    ASSERT_GT(locator.pos_Display.y, 0);
    ASSERT_LT(locator.pos_Display.y, locator.highBanner);
    EXPECT_FALSE(locator.isOnScreen);
    EXPECT_NEAR(Where(arrow).y, locator.highBanner + 32, 1e-3f);
    gm().isNoBanner = true;
    engine().RunFrames(3);
    EXPECT_TRUE(locator.isOnScreen);

    // Behind the camera the point is mirrored: a fighter "above" the screen points down.
    gm().isNoBanner = false;
    SeeAnchorAt(bot, {270, 700}, -12);
    EXPECT_LT(locator.pos.z, 0);
    EXPECT_FALSE(locator.isOnScreen);
    EXPECT_NEAR(Where(arrow).y, locator.highBanner + 32, 1e-3f);
}

// The tag wears the fighter's colour and name, and its score box widens with the digits; in
// Vazodo Rero only the player's own box shows.
TEST_F(LocationIndicatorTest, TheTagShowsNameAndScoreInTheFightersColourAndHidesOthersBoxesInZombieCity) {
    PlayerController* p = Player();
    testing::TestBot* bot = Bot({4, 0, 0});
    bot->namePlayer = "Kira";
    bot->color = Color(0.9f, 0.2f, 0.1f, 1);
    Indicator* tag = Tag(bot);
    EXPECT_EQ(tag->txt_NamePlayer->text, "Kira");
    EXPECT_FLOAT_EQ(tag->txt_NamePlayer->color.r, 0.9f);
    for (const Ref<Graphic>& g : tag->imageRenders) EXPECT_FLOAT_EQ(g->color.g, 0.2f);
    struct Case {
        int score;
        const char* text;
        float width;
    };
    for (Case c : {Case{0, "0", 340}, Case{9, "9", 340}, Case{10, "10", 385}, Case{99, "99", 385},
                   Case{100, "100", 430}, Case{2500, "2500", 430}}) {
        bot->point_gold = c.score;
        tag->UpdateText();
        EXPECT_EQ(tag->txt_KillCount->text, c.text);
        EXPECT_EQ(tag->img_BGKill->rectTransform()->sizeDelta().x, c.width) << c.score;
    }

    Indicator* own = Tag(p);
    SeeAnchorAt(bot, {270, 480});
    EXPECT_TRUE(tag->locationIndicator->UiStational->gameObject()->activeSelf());
    save().idMode = 2;
    engine().RunFrames(3);
    EXPECT_FALSE(tag->locationIndicator->UiStational->gameObject()->activeSelf());
    EXPECT_TRUE(own->locationIndicator->UiStational->gameObject()->activeSelf());
}

// Placing tags is for the eye: frames that are not drawn leave them where they are, and the
// next drawn frame places them, a frame without a physics step (the game paused) as well.
TEST_F(LocationIndicatorTest, TagsArePlacedOnDrawnFramesOnly) {
    testing::TestBot* bot = Bot({3, 0, 0});
    Indicator* tag = Tag(bot);
    LocationIndicator& locator = *tag->locationIndicator;
    SeeAnchorAt(bot, {200, 500});
    const Vector2 placed = Where(locator.UiStational);
    frames->drawing = false;
    SeeAnchorAt(bot, {350, 300});
    EXPECT_EQ(Where(locator.UiStational), placed);
    Time::SetTimeScale(0);  // no more physics steps
    frames->drawing = true;
    engine().RunFrame();
    EXPECT_NEAR(locator.pos.x, 350, 0.5f);
    EXPECT_NEAR(Where(locator.UiStational).x, 350, 0.5f);
    Time::SetTimeScale(1);
}

// Spreading along one edge: apart tags stay, a pile opens round where it stood, never past the
// ends of the band while it fits there, and spread tags stay spread.
TEST(EdgeTagSpreading, MovesOnlyOverlappingTagsAsLittleAsItTakes) {
    using Span = EdgeTagSpreader::Span;
    struct Case {
        const char* what;
        std::vector<Span> spans;
        std::vector<float> offsets;
    };
    const Case cases[] = {
        {"apart", {{100, 120}, {130, 150}}, {0, 0}},
        {"touching within the gap", {{100, 120}, {121, 141}}, {-1.5f, 1.5f}},
        {"two on one spot", {{100, 120}, {100, 120}}, {-12, 12}},
        {"a pile and a loner", {{100, 120}, {104, 124}, {300, 320}}, {-10, 10, 0}},
        {"against the top", {{470, 490}, {475, 495}}, {-14, 5}},
        {"against the bottom", {{0, 20}, {2, 22}}, {10, 32}},
        {"a chain that meets its neighbour", {{100, 120}, {110, 130}, {135, 155}}, {-9, 5, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<float> got = EdgeTagSpreader::Spread(c.spans, 10, 500, 4);
        ASSERT_EQ(got.size(), c.offsets.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.offsets[i], 1e-3f) << i;
        std::vector<Span> moved = c.spans;
        for (size_t i = 0; i < moved.size(); ++i) moved[i] = {moved[i].lo + got[i], moved[i].hi + got[i]};
        for (float again : EdgeTagSpreader::Spread(moved, 10, 500, 4)) EXPECT_NEAR(again, 0, 1e-3f);
    }
}

// Fighters seen in nearly one direction: their edge tags stack along the edge without covering
// one another, in the order they stood, inside the band, and hold still frame after frame.
TEST_F(LocationIndicatorTest, EdgeTagsOfFightersInOneDirectionDoNotCoverOneAnother) {
    Player()->level = 0;
    canvas->gameObject()->AddComponent<EdgeTagSpreader>();
    auto* spreader = canvas->gameObject()->GetComponent<EdgeTagSpreader>();
    std::vector<LocationIndicator*> locators;
    for (float z : {0.0f, 0.2f, 0.4f}) {
        Indicator* tag = Tag(Bot({4, 0, z}));
        spreader->tags.push_back(tag->locationIndicator);
        locators.push_back(tag->locationIndicator.get());
    }
    SeeAnchorAt(locators[0]->indicator->data, {-900, 500});
    struct Placed {
        float lo, hi, standing;
    };
    auto placed = [&] {
        std::vector<Placed> all;
        for (LocationIndicator* l : locators) {
            Vector2 lo, hi;
            EXPECT_EQ(l->edgeSide(), LocationIndicator::EdgeSide::Left);
            EXPECT_TRUE(l->EdgeBounds(lo, hi));
            // Where its arrow would stand alone.
            const Vector3 edge = LocationIndicator::EdgePoint(
                Vector3(l->pos_Display.x, l->pos_Display.y, l->pos.z), true,
                {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                l->rateResolution, l->edgeFloor(), nullptr);
            all.push_back({lo.y, hi.y, edge.y});
        }
        return all;
    };
    std::vector<Placed> tags = placed();
    std::sort(tags.begin(), tags.end(), [](const Placed& a, const Placed& b) { return a.lo < b.lo; });
    for (size_t i = 1; i < tags.size(); ++i) {
        EXPECT_GE(tags[i].lo, tags[i - 1].hi) << "tag " << i << " covers the one below it";
        EXPECT_GE(tags[i].standing, tags[i - 1].standing) << "the stack keeps the arrows' order";
    }
    EXPECT_GE(tags.front().lo, locators[0]->edgeFloor());
    EXPECT_LE(tags.back().hi, locators[0]->edgeCeiling());
    engine().RunFrames(2);
    std::vector<Placed> again = placed();
    std::sort(again.begin(), again.end(), [](const Placed& a, const Placed& b) { return a.lo < b.lo; });
    for (size_t i = 0; i < tags.size(); ++i) EXPECT_NEAR(again[i].lo, tags[i].lo, 1e-3f);
}

}  // namespace
}  // namespace vantorel
