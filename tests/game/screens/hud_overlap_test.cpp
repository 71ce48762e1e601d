// The match's interface never covers itself: the fighters' edge markers keep out of the top row of
// pills, and the floating kill and size texts neither stack on each other nor outlive the match
// into the results.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_alpha.h"
#include "game/presentation/indicator.h"
#include "game/presentation/location_indicator.h"
#include "tests/engine/core/drawn_frames.h"
#include "tests/game/screens/lobby_fixture.h"

namespace vantorel::testing {
namespace {

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class HudOverlap : public LobbyFixture {
  protected:
    void SetUp() override {
        settleAfterArrival = 1.1;
        LobbyFixture::SetUp();
    }
    // The pause button, the alive counter and the HUD's gold pill, on screen.
    std::vector<Rect> Pills() {
        std::vector<Rect> out;
        const FormGamePlay& f = lobby();
        const Transform* gold = f.txt_Gold_Gameplay->transform()->parent();
        const Transform* row[] = {f.obj_Pause_Survival->transform(), f.obj_Alive->transform(), gold};
        for (const Transform* t : row)
            out.push_back(t->gameObject()->GetComponent<RectTransform>()->worldRect());
        return out;
    }
    // The parts of a tag on screen: its arrow, its score box, its rank badge and its name.
    static std::vector<Rect> TagParts(const Indicator& tag) {
        std::vector<Rect> out;
        std::vector<Image*> images;
        tag.gameObject()->GetComponentsInChildren<Image>(images);
        for (Image* i : images)
            if (i->gameObject()->activeInHierarchy() && i->color.a > 0)
                out.push_back(i->rectTransform()->worldRect());
        if (const Text* name = tag.txt_NamePlayer; name && name->gameObject()->activeInHierarchy())
            out.push_back(NameBox(*name));
        return out;
    }
    // The box a one-line centred label's letters take: its rect's height, as wide as its text runs.
    static Rect NameBox(const Text& label) {
        const Rect r = label.rectTransform()->worldRect();
        const float wide = std::min(r.width, r.height * 0.6f * static_cast<float>(label.text.size()));
        return {r.x + (r.width - wide) / 2, r.y, wide, r.height};
    }
    // The match under way, its frames drawn as on a phone (the tags are placed on drawn frames).
    void StartTheMatch() {
        BootToLobby();
        engine().AddSystem(std::make_unique<DrawnFrames>());
        lobby().BtnStart();
        engine().RunFor(1.5);  // the HUD slid in, the camera framed
    }
    // The floating texts that show now.
    std::vector<const Text*> Floating() {
        std::vector<const Text*> out;
        for (size_t i = 0; i < gui().txt_AddKillPoint.size(); ++i)
            if (gui().twn_Alpha_Kill[i]->value() > 0.05f) out.push_back(gui().txt_AddKillPoint[i]);
        if (gui().twn_Alpha_SizeUp->value() > 0.05f) out.push_back(gui().txt_Size);
        return out;
    }
};

TEST_F(HudOverlap, EdgeMarkersKeepOutOfThePills) {
    StartTheMatch();
    const Vector3 at = player().transform()->position();
    // Far ahead straight on, to both sides, and just past the top edge, where the pills are.
    const Vector3 spots[] = {{0, 0, 60}, {-30, 0, 50}, {30, 0, 50}, {-6, 0, 16}, {6, 0, 17}, {0, 0, 14}};
    for (size_t i = 1; i < gui().listAllChar.size() && i <= std::size(spots); ++i)
        gui().listAllChar[i]->transform()->SetPosition(at + spots[i - 1]);
    engine().RunFor(0.3);
    int checked = 0;
    for (size_t i = 1; i < gui().listAllChar.size() && i <= std::size(spots); ++i) {
        const Indicator& tag = *gui().listAllChar[i]->indicator;
        for (const Rect& part : TagParts(tag)) {
            ++checked;
            for (const Rect& pill : Pills())
                EXPECT_FALSE(Overlap(part, pill)) << "the tag of fighter " << i << " lies under a pill";
        }
    }
    EXPECT_GT(checked, 6);
    int edge = 0;
    for (size_t i = 1; i < gui().listAllChar.size() && i <= std::size(spots); ++i)
        edge += !gui().listAllChar[i]->indicator->locationIndicator->isOnScreen;
    EXPECT_GE(edge, 3) << "the far fighters show as edge markers";
}

TEST_F(HudOverlap, FloatingTextsNeitherStackNorOutliveTheMatch) {
    StartTheMatch();
    for (int k = 0; k < 3; ++k) {
        gui().ShowTextWhenKill(1);
        engine().RunFor(0.15);
    }
    gui().ShowTextWhenSizeUp();
    engine().RunFor(0.1);
    const std::vector<const Text*> shown = Floating();
    ASSERT_EQ(shown.size(), 4u);
    for (size_t a = 0; a < shown.size(); ++a) {
        const Rect ra = shown[a]->rectTransform()->worldRect();
        for (size_t b = a + 1; b < shown.size(); ++b)
            EXPECT_FALSE(Overlap(ra, shown[b]->rectTransform()->worldRect())) << a << " and " << b;
        for (const Rect& part : TagParts(*player().indicator))
            EXPECT_FALSE(Overlap(ra, part)) << "text " << a << " covers the player's tag";
    }

    gm().stopGameByWin();
    RunUntilShown([this] { return results(); });
    EXPECT_TRUE(Floating().empty()) << "a floating text shows over the results";
    engine().RunFor(2.5);  // past the size text's own fade-out
    EXPECT_TRUE(Floating().empty());
}

}  // namespace
}  // namespace vantorel::testing
