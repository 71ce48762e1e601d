// The steering hint of a match start: hidden while the finger is down, gone after three touches,
// or at the first touch of a practised player.
#include "game/screens/tutorial.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "game/screens/ui_kit.h"
#include "tests/game/combat/combat_fixture.h"

namespace vantorel {
namespace {

using testing::CombatFixture;

class TutorialTest : public CombatFixture {
  protected:
    Tutorial* ShowHint() {
        Tutorial* hint = Tutorial::Build(UiKit::MakeCanvas("Form", 0)->transform());
        hint->gameObject()->SetActive(true);
        engine().RunFrame();
        return hint;
    }
    // One touch on the arena: down for a few frames, then up.
    void Touch() {
        input().PushPointerDown({270, 300});
        engine().RunFrames(3);
    }
    void Lift() {
        input().PushPointerUp({270, 300});
        engine().RunFrames(3);
    }
};

TEST_F(TutorialTest, ANewPlayersHintHidesWhileTheFingerIsDownAndGoesAfterThreeTouches) {
    Tutorial* hint = ShowHint();
    GameObject* all = hint->obj_All;
    for (int touch = 1; touch <= 3; ++touch) {
        SCOPED_TRACE(touch);
        ASSERT_TRUE(hint->gameObject()->activeSelf());
        EXPECT_TRUE(all->activeSelf());
        Touch();
        EXPECT_EQ(hint->amountRelease, touch);
        EXPECT_FALSE(all->activeSelf()) << "hidden while held";
        Lift();
    }
    EXPECT_FALSE(hint->gameObject()->activeSelf()) << "gone for good after the third touch";
}

// A Survival best above 4, or a Battle IO placing better than 6th, marks a practised player.
TEST_F(TutorialTest, APractisedPlayerLosesTheHintAtTheFirstTouch) {
    struct Case {
        int bestCore;
        int top;
        bool practised;
    };
    for (Case c : {Case{4, 6, false}, Case{5, 6, true}, Case{0, 5, true}}) {
        SCOPED_TRACE(::testing::Message() << "best " << c.bestCore << ", top " << c.top);
        Restart();
        (*save().gameMode)[1].bestCore = c.bestCore;
        (*save().gameMode)[0].top = c.top;
        EXPECT_EQ(Tutorial::isPractised(), c.practised);
        Tutorial* hint = ShowHint();
        Touch();
        EXPECT_EQ(hint->gameObject()->activeSelf(), !c.practised);
        Lift();
        EXPECT_EQ(hint->gameObject()->activeSelf(), !c.practised);
    }
}

// Outside a running match touches are not counted.
TEST_F(TutorialTest, TouchesOutsideAMatchAreNotCounted) {
    gm().isGameRunning = false;
    Tutorial* hint = ShowHint();
    for (int i = 0; i < 4; ++i) {
        Touch();
        Lift();
    }
    EXPECT_EQ(hint->amountRelease, 0);
    EXPECT_TRUE(hint->gameObject()->activeSelf());
}

}  // namespace
}  // namespace vantorel
