// The zombie driver on virtual time: the player's target, the count of zombies left and the won
// day, the name tags of the last fifteen, and the states outside the running day.
#include "game/opponents/offline_manager.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/presentation/indicator.h"
#include "tests/game/opponents/zombie_fixture.h"

namespace vantorel {
namespace {

using testing::ZombieFixture;

class OfflineManagerTest : public ZombieFixture {
  protected:
    // The form's counter, which the bare form of the scene does not carry yet.
    Text& AttachCounter() {
        FormZombieCity* form = gui->formZombieCity;
        EXPECT_TRUE(form);
        Text* text = CreateGameObject("txt_RemainingZombie", form->transform())->AddComponent<Text>();
        form->txt_RemainingZombie = text;
        return *text;
    }
    // Holds every zombie where the test puts it: no agent moves it while it keeps its state.
    void Freeze() {
        for (Corona* z : Zombies())
            if (z->thisAgent) z->thisAgent->SetEnabled(false);
    }
    void Place(Corona& z, Vector3 offset) {
        z.transform()->SetPosition(player()->transform()->position() + offset);
    }
};

TEST_F(OfflineManagerTest, ThePlayersTargetIsTheNearestLivingZombieTheEarlierOnATie) {
    StartDay(3, 20);
    std::vector<Corona*> z = Zombies();
    Freeze();
    PlayerController& p = *player();
    struct Case {
        const char* what;
        float d0, d1, d2;
        bool dead0;
        int target;  // index into z, -1 for none
    };
    const Case cases[] = {
        {"a tie keeps the earlier", 20, 20, 25, false, 0},
        {"the nearest", 30, 22, 18, false, 2},
        {"the dead are no target", 16, 22, 25, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place(*z[0], Vector3(c.d0, 0, 0));
        Place(*z[1], Vector3(-c.d1, 0, 0));
        Place(*z[2], Vector3(0, 0, c.d2));
        if (c.dead0) z[0]->Hp = 0;
        Step();
        ASSERT_EQ(p.charMinDistance.get(), z[static_cast<size_t>(c.target)]);
        EXPECT_NEAR(p.minDistance, c.target == 0 ? c.d0 : c.target == 1 ? c.d1 : c.d2, 1e-3f);
        EXPECT_NEAR(z[2]->distanceUser, c.d2, 1e-3f);
    }
    z[1]->Hp = z[2]->Hp = 0;
    Step();
    EXPECT_FALSE(p.charMinDistance);
    EXPECT_EQ(p.minDistance, -1);
}

TEST_F(OfflineManagerTest, TheCountHoldsThePoolAndTheRebornAndTheDayIsWonWhenNoneIsLeft) {
    StartDay(2, 1);
    Text& counter = AttachCounter();
    std::vector<Corona*> z = Zombies();
    Step();
    EXPECT_EQ(gui->amountAILeft, 3);
    EXPECT_EQ(counter.text, "3");

    Kill(*z[0]);
    Kill(*z[1]);
    Step();
    EXPECT_EQ(counter.text, "1") << "the waiting zombie still counts";
    EXPECT_FALSE(gm().isGameEnded);
    RunFor(2.1f);
    EXPECT_GT(z[0]->Hp, 0) << "the first to die took the waiting place";
    EXPECT_FALSE(z[1]->gameObject()->activeSelf());
    EXPECT_EQ(counter.text, "1");
    EXPECT_FALSE(gm().isGameEnded);

    Kill(*z[0]);
    Step();
    EXPECT_EQ(gui->amountAILeft, 0);
    EXPECT_EQ(counter.text, "0");
    EXPECT_TRUE(gm().isGameEnded);
    EXPECT_FALSE(gm().isGameRunning);
}

TEST_F(OfflineManagerTest, OutsideTheRunningDayZombiesWalkBeforeAndCelebrateAfter) {
    struct Case {
        bool ended;
        Ani_State living;
    };
    for (const Case& c : {Case{false, Ani_State::Walk}, Case{true, Ani_State::Win}}) {
        SCOPED_TRACE(c.ended);
        StartDay(2, 20);
        std::vector<Corona*> z = Zombies();
        Kill(*z[0]);  // the player has scored
        gm().isGameRunning = false;
        gm().isGameEnded = c.ended;
        player()->isInvincible = true;
        PlayerNear(*z[1], 1.0f);  // in biting distance: no matter
        Step();
        EXPECT_EQ(z[0]->ani, Ani_State::Dead);
        EXPECT_EQ(z[1]->ani, c.living);
        EXPECT_GT(player()->kill_Exp, 0);
    }
}

TEST_F(OfflineManagerTest, TheLastFifteenGetTagsOnceTheBossNone) {
    StartDay(6, 12);  // 18 in all
    std::vector<Corona*> z = Zombies();
    z[2]->isBoss = true;
    Step();
    EXPECT_FALSE(FormZombieCity::is15Enemy);
    Kill(*z[0]);
    Kill(*z[1]);
    Step();
    EXPECT_EQ(gui->amountAILeft, 16);
    EXPECT_FALSE(FormZombieCity::is15Enemy);
    for (Corona* each : z) EXPECT_FALSE(each->indicator);

    Kill(*z[5]);
    Step();
    EXPECT_EQ(gui->amountAILeft, 15);
    EXPECT_TRUE(FormZombieCity::is15Enemy);
    // The living in slot order, past the boss: slots 1 and 2 of the pool.
    EXPECT_FALSE(z[2]->indicator);
    ASSERT_TRUE(z[3]->indicator);
    ASSERT_TRUE(z[4]->indicator);
    EXPECT_EQ(z[3]->indicator.get(), gui->listIndicator[1].get());
    EXPECT_EQ(z[4]->indicator.get(), gui->listIndicator[2].get());
    EXPECT_EQ(z[3]->indicator->data.get(), z[3]);
    for (size_t dead : {0u, 1u, 5u}) EXPECT_FALSE(z[dead]->indicator);

    // A tagged zombie keeps its tag through death and rebirth; those reborn later stay bare.
    Indicator* tag = z[3]->indicator;
    Kill(*z[3]);
    RunFor(2.5f);
    ASSERT_GT(z[3]->Hp, 0);
    EXPECT_EQ(z[3]->indicator.get(), tag);
    ASSERT_GT(z[0]->Hp, 0);
    EXPECT_FALSE(z[0]->indicator);
    EXPECT_FALSE(z[5]->indicator);
}

}  // namespace
}  // namespace vantorel
