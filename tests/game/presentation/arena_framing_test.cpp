// The shipped camera framings on the real arena scene, at the phone shapes the game supports: the
// match shows the player's fighter big enough to read with its whole reach ring free of the
// pills and the banner, the tags stay smaller than their fighters, the lobby and the wardrobe
// keep the fighter clear of their buttons, the results bring the camera in on it, clear of their
// layout, and every framing arrives (the rig idles again).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/see_through_window.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/data/catalogue_loader.h"
#include "game/match/arena_layout_loader.h"
#include "game/match/arena_models.h"
#include "game/match/arena_requirements.h"
#include "game/match/camera_carrier.h"
#include "game/presentation/fighter_rig.h"
#include "game/presentation/indicator.h"
#include "game/presentation/location_indicator.h"
#include "game/screens/end_tut.h"
#include "game/screens/form_base.h"
#include "game/screens/popup_end_game.h"
#include "game/shop/popup_character_skin.h"
#include "tests/engine/core/drawn_frames.h"
#include "tests/game/screens/lobby_fixture.h"

namespace vantorel::testing {
namespace {

struct ScreenShape {
    int width, height;
};

std::string ShapeName(const ::testing::TestParamInfo<ScreenShape>& i) {
    return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
}

// A box on the screen, pixels, origin bottom-left.
struct ScreenBox {
    Vector2 lo{1e9f}, hi{-1e9f};
    void Add(const Vector3& p) {
        lo = glm::min(lo, Vector2(p));
        hi = glm::max(hi, Vector2(p));
    }
    bool Overlaps(const Rect& r) const {
        return lo.x < r.x + r.width && r.x < hi.x && lo.y < r.y + r.height && r.y < hi.y;
    }
    float height() const { return hi.y - lo.y; }
};

class ArenaFraming : public LobbyFixture, public ::testing::WithParamInterface<ScreenShape> {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        Screen::SetSize(GetParam().width, GetParam().height);
    }
    void TearDown() override {
        LobbyFixture::TearDown();
        Screen::SetSize(540, 960);
    }

    // Pixels that stand for 56 of a 540-wide phone: the width fixes how much of the arena shows.
    float Px(float at540) const { return at540 * static_cast<float>(GetParam().width) / 540.0f; }
    const Camera& cam() { return *gui().camFollower->_camera; }
    PlayerController& player() { return *gui().playerInstance; }

    // The fighter standing: its feet to the top of its drawn body, as the camera sees them.
    float StandingHeight(const CharacterBase& f) {
        const Vector3 feet = f.transform()->position();
        const float top = f.mesh3D->bounds().max().y;
        return cam().WorldToScreenPoint(Vector3(feet.x, top, feet.z)).y - cam().WorldToScreenPoint(feet).y;
    }
    // Where the fighter's drawn body lies on the screen: its width across its middle, from its feet
    // to the top of its head (the corners of its box, nearer and farther, would reach beyond it).
    ScreenBox BodyBox(const CharacterBase& f) {
        const Bounds b = f.mesh3D->bounds();
        const Vector3 c = b.center;
        ScreenBox box;
        box.Add(cam().WorldToScreenPoint(Vector3(b.min().x, c.y, c.z)));
        box.Add(cam().WorldToScreenPoint(Vector3(b.max().x, c.y, c.z)));
        box.Add(cam().WorldToScreenPoint(Vector3(c.x, b.min().y, c.z)));
        box.Add(cam().WorldToScreenPoint(Vector3(c.x, b.max().y, c.z)));
        return box;
    }
    // The player's reach ring as drawn, sampled round its rim.
    ScreenBox RingBox() {
        const Transform* ring = player().twn_Scale_RangeAttack->transform();
        const float r = ring->lossyScale().x * FighterRig::kRingRadius;
        ScreenBox box;
        for (int i = 0; i < 64; ++i) {
            const float a = Mathf::PI * 2 * static_cast<float>(i) / 64;
            box.Add(cam().WorldToScreenPoint(ring->position() + Vector3(std::cos(a), 0, std::sin(a)) * r));
        }
        return box;
    }
    // The part of the screen the match leaves to the arena: below the pills (or `top`, pixels from
    // the bottom), above the banner.
    void ExpectInFreePart(const ScreenBox& b, const char* what, float top = -1) {
        const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
        EXPECT_GE(b.lo.x, 0) << what;
        EXPECT_LE(b.hi.x, w) << what;
        EXPECT_GE(b.lo.y, LocationIndicator::BannerHeight(GetParam().width, GetParam().height)) << what;
        EXPECT_LE(b.hi.y, top >= 0 ? top : h * (1 - CameraCarrier::kTopShare)) << what;
    }
    // Every fighter on screen carries a tag and a rank badge smaller than itself; how many did.
    int ExpectTagsSmallerThanTheirFighters() {
        int tagged = 0;
        for (const Ref<CharacterBase>& ref : gui().listAllChar) {
            const CharacterBase* f = ref;
            if (!f || !f->indicator || !f->indicator->locationIndicator->isOnScreen) continue;
            if (!f->indicator->gameObject()->activeInHierarchy()) continue;
            ++tagged;
            const float own = StandingHeight(*f);
            EXPECT_LT(f->indicator->img_BGKill->rectTransform()->worldRect().height, own) << f->namePlayer;
            if (f->indicator->img_Rank->gameObject()->activeInHierarchy()) {
                EXPECT_LT(f->indicator->img_Rank->rectTransform()->worldRect().height, own) << f->namePlayer;
            }
        }
        return tagged;
    }
    // Everything drawn under the fighter's turning node (body, skin parts, weapon, dead body) on
    // the screen, by the points of its meshes.
    ScreenBox DrawnBox(const CharacterBase& f) {
        std::vector<Renderer*> drawn;
        f.tran_Rotate->gameObject()->GetComponentsInChildren<Renderer>(drawn);
        ScreenBox box;
        for (const Renderer* r : drawn) {
            if (!r->isActiveAndEnabled()) continue;
            if (const auto* s = dynamic_cast<const SkinnedMeshRenderer*>(r)) {
                for (const Vertex& v : s->sharedMesh()->vertices)
                    box.Add(cam().WorldToScreenPoint(
                        Vector3(s->palette()[static_cast<size_t>(v.bone)] * Vector4(v.position, 1))));
            } else if (const auto* m = dynamic_cast<const MeshRenderer*>(r)) {
                for (const Vertex& v : m->mesh()->vertices)
                    box.Add(cam().WorldToScreenPoint(r->transform()->TransformPoint(v.position)));
            } else {
                ADD_FAILURE() << "a fighter part drawn without a mesh: " << r->gameObject()->name;
            }
        }
        return box;
    }
    // The results show the player's fighter whole on the screen and clear of everything `layout`
    // draws; how tall it shows.
    float ExpectClearOf(GameObject* layout, const char* what) {
        const ScreenBox body = DrawnBox(player());
        EXPECT_GE(body.lo.x, 0) << what;
        EXPECT_LE(body.hi.x, GetParam().width) << what;
        EXPECT_GE(body.lo.y, 0) << what;
        EXPECT_LE(body.hi.y, GetParam().height) << what;
        std::vector<Graphic*> drawn;
        layout->GetComponentsInChildren<Graphic>(drawn);
        for (const Graphic* g : drawn) {
            if (!g->isActiveAndEnabled() || g->color.a <= 0) continue;
            const Rect r = g->rectTransform()->worldRect();
            EXPECT_FALSE(body.Overlaps(r))
                << what << ": " << g->gameObject()->name << " at " << r.x << ", " << r.y
                << " covers the fighter (" << body.lo.y << " to " << body.hi.y << ")";
        }
        return body.height();
    }
    // Runs until the rig has arrived at its framing and idles (or `limit` seconds).
    void RunUntilFramed(double limit = 6) {
        const double end = Now() + limit;
        engine().RunFrame();
        while (gui().camFollower->state != 0 && Now() < end) engine().RunFrame();
        EXPECT_EQ(gui().camFollower->state, 0) << "the framing never arrived";
    }
    // Every button shown on the screen's canvases that a finger could press.
    std::vector<Rect> ShownButtons() {
        std::vector<Rect> out;
        for (GameObject* root : engine().activeScene().GetRootGameObjects()) {
            std::vector<Button*> buttons;
            root->GetComponentsInChildren<Button>(buttons);
            for (Button* b : buttons) {
                auto* rt = b->GetComponent<RectTransform>();
                if (b->isActiveAndEnabled() && rt) out.push_back(rt->worldRect());
            }
        }
        return out;
    }
};

TEST_P(ArenaFraming, TheMatchShowsTheFighterBigWithItsWholeReachAndTagsSmallerThanTheirFighters) {
    BootToLobby();
    engine().AddSystem(std::make_unique<DrawnFrames>());  // the tags are placed on drawn frames
    // The frames count as drawn: tags are placed only on frames that are.
    engine().AddSystem(std::make_unique<testing::DrawnFrames>());
    lobby().BtnStart();
    RunUntilFramed();
    engine().RunFor(0.5);  // the tags placed, the ring grown in
    ASSERT_EQ(player().level, 0);
    const float height = StandingHeight(player());
    EXPECT_GE(height, Px(56)) << "the fighter at level 0";
    ExpectInFreePart(RingBox(), "the reach ring at level 0");
    EXPECT_GE(ExpectTagsSmallerThanTheirFighters(), 1);
    // What stands in front of the fight opens over the whole reach ring and the fighters in it.
    const SeeThroughWindow window = SeeThroughWindow::For(cam().CurrentProjection());
    ASSERT_TRUE(window.active);
    const Transform* ring = player().twn_Scale_RangeAttack->transform();
    const float reach = ring->lossyScale().x * FighterRig::kRingRadius;
    const float tall = player().mesh3D->bounds().max().y - player().transform()->position().y;
    for (int i = 0; i < 32; ++i) {
        const float a = Mathf::PI * 2 * static_cast<float>(i) / 32;
        for (float up : {0.0f, tall}) {
            const Vector3 s = cam().WorldToScreenPoint(ring->position() +
                                                       Vector3(std::cos(a) * reach, up, std::sin(a) * reach));
            EXPECT_EQ(window.Keep(Vector2(s), window.depth - 2), 0.0f) << "ring point " << i << " at " << up;
        }
    }

    // Grown and holding the longest-reaching weapon, the view backs off to keep the ring whole.
    player().ScaleChar(12);
    engine().RunFor(2.5);
    ExpectInFreePart(RingBox(), "the reach ring at level 12");
    EXPECT_GT(StandingHeight(player()), height) << "a grown fighter looks bigger";
    player().idGun = static_cast<int>(gm().listWeapon.size()) - 1;
    player().ScaleChar(12);
    engine().RunFor(2.5);
    ExpectInFreePart(RingBox(), "the reach ring of the longest-reaching weapon");
}

TEST_P(ArenaFraming, TheLobbyShowsTheFighterClearOfItsButtons) {
    BootToLobby();
    engine().RunFor(1.5);  // the menu slid in
    EXPECT_GE(StandingHeight(player()), Px(56));
    const ScreenBox body = BodyBox(player());
    EXPECT_GE(body.lo.x, 0);
    EXPECT_LE(body.hi.x, GetParam().width);
    for (const Rect& r : ShownButtons())
        EXPECT_FALSE(body.Overlaps(r)) << "a button at " << r.x << ", " << r.y << " covers the fighter";
}

TEST_P(ArenaFraming, TheWardrobeShowsTheFighterLargeAboveItsPanel) {
    BootToLobby();
    gui().ShowPopup_CharacterSkin();
    RunUntilFramed();
    engine().RunFor(0.5);
    const float h = static_cast<float>(GetParam().height);
    EXPECT_GE(StandingHeight(player()), h * 0.12f);
    const ScreenBox body = BodyBox(player());
    EXPECT_GE(body.lo.x, 0);
    EXPECT_LE(body.hi.x, GetParam().width);
    EXPECT_LE(body.hi.y, h);
    for (const Rect& r : ShownButtons())
        EXPECT_FALSE(body.Overlaps(r)) << "a button at " << r.x << ", " << r.y << " covers the fighter";
    // Nor do the name and the bonus under it.
    const Popup_CharacterSkin& wardrobe = *gui().popup_CharacterSkin;
    EXPECT_FALSE(body.Overlaps(wardrobe.txt_name->rectTransform()->worldRect()));
    EXPECT_FALSE(body.Overlaps(
        wardrobe.txt_des->transform()->parent()->gameObject()->GetComponent<RectTransform>()->worldRect()));
}

// The results bring the camera in on the player's fighter, cheering or fallen, and show it bigger
// than the match did, whole on the screen and clear of everything the layout draws: titles, the
// reward pill, the panel and the buttons.
TEST_P(ArenaFraming, TheResultsShowTheFighterBigInTheClearOfTheirLayout) {
    BootToLobby();
    engine().AddSystem(std::make_unique<DrawnFrames>());  // the results frame the fighter on drawn frames
    lobby().BtnStart();
    RunUntilFramed();
    engine().RunFor(0.5);
    const float inMatch = StandingHeight(player());

    // The camera has come in after 2 s; it holds there while the fighter cheers on.
    EndByDeath(1);
    ASSERT_TRUE(Active(results()->obj_KillBy));
    for (double wait : {2.0, 1.3}) {
        engine().RunFor(wait);
        EXPECT_GE(ExpectClearOf(results()->obj_KillBy, "fallen"), inMatch * 1.6f) << "the fallen fighter";
    }

    ReloadLobby();
    lobby().BtnStart();
    RunUntilFramed();
    EndByWin();
    ASSERT_TRUE(Active(results()->obj_LastMan));
    for (double wait : {2.0, 1.3}) {
        engine().RunFor(wait);
        ExpectClearOf(results()->obj_LastMan, "cheering");
        EXPECT_GE(StandingHeight(player()), inMatch * 1.6f) << "the cheering fighter";
    }
}

// A screen taller than 16:9 pulls the camera back in the lobby and the wardrobe as well, by the
// share of the camera's place behind the rig that the tall-screen rule gives.
class TallScreenFraming : public LobbyFixture {
  protected:
    float LobbyDistance(int width, int height) {
        Reinstall();
        Screen::SetSize(width, height);
        BootToLobby();
        engine().RunFor(0.2);
        const float d = glm::length(gui().camFollower->_camera->transform()->position() -
                                    gui().playerInstance->transform()->position());
        Screen::SetSize(540, 960);
        return d;
    }
};

TEST_F(TallScreenFraming, TheLobbyIsPulledBackOnATallPhone) {
    const float standard = LobbyDistance(540, 960);
    const float tall = LobbyDistance(540, 1170);
    const float a = 1170.0f / 540.0f - 1.7888889f;
    EXPECT_GT(tall, standard * 1.03f);
    EXPECT_LT(tall, standard * (a * 0.4f + 1));
}

// A new player's first minute reads at least as well as the match: the tutorial's fighter as big,
// its reach ring whole below the course's banner card, the tags smaller than their fighters, and
// each stage's floor sign whole between the card and the banner, big enough to read.
class TutorialFraming : public ArenaFraming {
  protected:
    void SetUp() override {
        tutorialDone = false;
        ArenaFraming::SetUp();
    }
    void BootToTutorial() {
        Start();
        const double end = Now() + 15;
        while (Now() < end && !(SceneName() == "FormTutorial" && GUIManager::instance && form().isOpened))
            engine().RunFrame();
        ASSERT_EQ(SceneName(), "FormTutorial");
    }
    EndTut& StageTrigger(int k) {
        GameObject* course = engine().activeScene().Find("Course");
        Transform* t = course ? course->transform()->Find("EndTut_Stage_" + std::to_string(k)) : nullptr;
        EndTut* trigger = t ? t->gameObject()->GetComponent<EndTut>() : nullptr;
        EXPECT_NE(trigger, nullptr);
        return *trigger;
    }
    // The pixels from the bottom below which the course's banner card leaves the screen free.
    float CardBottom() { return gui().formCurrent->HudTopRowBottom(); }
    // The floor sign with this text, on the screen: its corners as the camera sees them.
    ScreenBox Sign(const std::string& text) {
        GameObject* course = engine().activeScene().Find("Course");
        std::vector<Renderer*> drawn;
        if (course) course->GetComponentsInChildren<Renderer>(drawn);
        ScreenBox box;
        for (const Renderer* r : drawn) {
            if (r->gameObject()->name != "Sign_" + text) continue;
            const Bounds b = r->bounds();
            for (float x : {b.min().x, b.max().x})
                for (float z : {b.min().z, b.max().z})
                    box.Add(cam().WorldToScreenPoint(Vector3(x, b.center.y, z)));
        }
        EXPECT_LT(box.lo.x, box.hi.x) << "no sign " << text;
        return box;
    }
    void ExpectReadable(const ScreenBox& sign, const char* what) {
        ExpectInFreePart(sign, what, CardBottom());
        // The letters fill most of the sign's depth: a third of the match fighter's height at least.
        EXPECT_GE(sign.height(), Px(20)) << what;
    }
};

TEST_P(TutorialFraming, TheFirstMinuteReadsAsTheMatchDoes) {
    BootToTutorial();
    engine().AddSystem(std::make_unique<DrawnFrames>());
    RunUntilFramed();
    engine().RunFor(1.0);  // the card slid in, the ring grown in
    ASSERT_EQ(player().level, 0);
    EXPECT_GE(StandingHeight(player()), Px(56)) << "the fighter at the start";
    ExpectInFreePart(RingBox(), "the reach ring at the start", CardBottom());
    ExpectReadable(Sign("DRAG TO RUN"), "the first stage's sign");

    // Past the first trigger, the gate sinking: the next sign ahead; then up to the throwing
    // square, its first opponent in reach, tagged.
    StageTrigger(0).OnTriggerEnter(*player().myCollider);
    player().transform()->SetPosition(Vector3(0, 0, -27));
    engine().RunFor(1.5);
    ExpectReadable(Sign("LET GO TO THROW"), "the second stage's sign");
    player().transform()->SetPosition(Vector3(0, 0, -14));
    engine().RunFor(1.0);
    ExpectInFreePart(RingBox(), "the reach ring in the throwing square", CardBottom());
    EXPECT_GE(ExpectTagsSmallerThanTheirFighters(), 2) << "the player and the opponent in reach";

    // Its results bring the camera in on the fighter as a match's do.
    EndByWin();
    ASSERT_TRUE(Active(results()->obj_TutMode));
    engine().RunFor(2);
    ExpectClearOf(results()->obj_TutMode, "the tutorial's results");
    EXPECT_GE(StandingHeight(player()), Px(56) * 1.6f) << "the tutorial's results";
}

// The tutorial is framed with the arenas' own rig values, so the two cannot drift apart again.
TEST(TutorialFramingValues, AreTheArenas) {
    Catalogue cat;
    ASSERT_TRUE(CatalogueLoader::Load(CatalogueLoader::DefaultDirectory(), cat));
    auto camera = [&](const std::string& name) {
        ArenaLayout layout;
        const ArenaStatus s =
            ArenaLayoutLoader::Load(ArenaLayoutLoader::DefaultDirectory(), name, ArenaModels::Shared(),
                                    ArenaRequirements::ForScene(name, cat), layout);
        EXPECT_TRUE(s) << s.message;
        return layout.camera;
    };
    const ArenaCameraFraming tutorial = camera("FormTutorial");
    for (const char* arena : {"FormGamePlay_0", "FormGamePlay_1", "FormGamePlay_2"}) {
        SCOPED_TRACE(arena);
        const ArenaCameraFraming a = camera(arena);
        EXPECT_EQ(tutorial.fieldOfView, a.fieldOfView);
        EXPECT_EQ(tutorial.angle_1, a.angle_1);
        EXPECT_EQ(tutorial.rateXY_1, a.rateXY_1);
        EXPECT_EQ(tutorial.remapDistance_1, a.remapDistance_1);
        EXPECT_EQ(tutorial.angle_CharSkin, a.angle_CharSkin);
        EXPECT_EQ(tutorial.rateXY_CharSkin, a.rateXY_CharSkin);
        EXPECT_EQ(tutorial.remapDistance_CharSkin, a.remapDistance_CharSkin);
        EXPECT_EQ(tutorial.angle_2, a.angle_2);
        EXPECT_EQ(tutorial.localPosition_2, a.localPosition_2);
        EXPECT_EQ(tutorial.rate21_9, a.rate21_9);
        EXPECT_EQ(tutorial.cameraBack, a.cameraBack);
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, TutorialFraming,
                         ::testing::Values(ScreenShape{540, 960}, ScreenShape{1080, 1920},
                                           ScreenShape{540, 1170}),
                         ShapeName);

INSTANTIATE_TEST_SUITE_P(Phones, ArenaFraming,
                         ::testing::Values(ScreenShape{540, 960}, ScreenShape{1080, 1920},
                                           ScreenShape{540, 1170}),
                         ShapeName);

}  // namespace
}  // namespace vantorel::testing
