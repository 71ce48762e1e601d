/*
 * Runs the match-side duties of the GUI manager on the combat fixture: the size and kill texts,
 * and the coroutine that fills the weapon pool and brings on the zombies. The tests build just the
 * labels and fighters they need, assign them to the manager's public fields and step the game's
 * time with RunUntil. Several checks sit just before and just after a moment, so they depend on
 * the delays in the manager.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_alpha.h"
#include "game/combat/card_particle.h"
#include "game/combat/damage_entity.h"
#include "tests/game/combat/combat_fixture.h"

namespace vantorel {
namespace {

using testing::CombatFixture;
using testing::TestBot;

class GUIManagerMatchTest : public CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        // Set after the base set-up, so that no fighter launches a weapon by itself and changes
        // the pool counts checked below.
        gm().isGameRunning = false;  // the lobby: nobody throws on their own
    }
};

TEST_F(GUIManagerMatchTest, TheSizeTextRoundsHalvesToEvenAndSaysLevelUpInZombieCity) {
    PlayerController* p = Player();
    gui->txt_Size = CreateGameObject("Size")->AddComponent<Text>();
    struct Case {
        float huge;
        const char* text;
    };
    // The text is Huge times 4, to one decimal, without a trailing ".0". 1.0625 and 1.1875 are
    // exact in binary and give true halves: 4.25 goes to 4.2 and 4.75 to 4.8, where rounding
    // halves up would show 4.3 for the first.
    for (Case c : {Case{1.0f, "4 m"}, Case{1.23f, "4.9 m"}, Case{1.0625f, "4.2 m"}, Case{1.1875f, "4.8 m"},
                   Case{0.5f, "2 m"}, Case{0.55f, "2.2 m"}}) {
        SCOPED_TRACE(c.text);
        p->Huge = c.huge;
        gui->ShowTextWhenSizeUp();
        EXPECT_EQ(gui->txt_Size->text, c.text);
    }
    save().idMode = 2;
    gui->ShowTextWhenSizeUp();
    EXPECT_EQ(gui->txt_Size->text, "Level Up");
}

TEST_F(GUIManagerMatchTest, KillTextsTakeTheLabelsInTurnAndTheSizeTextFadesAfterTwoSeconds) {
    Player();
    GameObject* hud = CreateGameObject("HUD");
    for (int i = 0; i < 3; ++i)
        gui->txt_AddKillPoint.push_back(CreateGameObject("Kill", hud->transform())->AddComponent<Text>());
    // Four kills over three labels use indices 0, 1, 2 and 0 again, which leaves 1 as the next to
    // use.
    for (int k = 1; k <= 4; ++k) gui->ShowTextWhenKill(k);
    EXPECT_EQ(gui->txt_AddKillPoint[0]->text, "+ 4");  // the fourth kill reuses the first label
    EXPECT_EQ(gui->txt_AddKillPoint[1]->text, "+ 2");
    EXPECT_EQ(gui->txt_AddKillPoint[2]->text, "+ 3");
    EXPECT_EQ(gui->id_TextKillPoint, 1);
    // The label just used is drawn over the others.
    EXPECT_EQ(gui->txt_AddKillPoint[0]->transform()->GetSiblingIndex(), 2);

    gui->txt_Size = CreateGameObject("Size")->AddComponent<Text>();
    auto* fade = gui->txt_Size->gameObject()->AddComponent<TweenAlpha>();
    fade->duration = 0.2f;
    gui->twn_Alpha_SizeUp = fade;
    gui->ShowTextWhenSizeUp();
    EXPECT_EQ(fade->direction(), 1);
    // A condition that is never true makes RunUntil a plain wait. The checks at 1.9 s and 2.1 s
    // bracket the two-second hold, after which the fade turns back.
    RunUntil([] { return false; }, 1.9f);
    EXPECT_EQ(fade->direction(), 1);
    RunUntil([] { return false; }, 0.2f);
    EXPECT_EQ(fade->direction(), -1);
}

TEST_F(GUIManagerMatchTest, ThePoolIsFilledForEveryFighterAtMatchStart) {
    PlayerController* p = Player({0, 0, 0}, 0);
    TestBot* a = Bot({4, 0, 0}, 2);
    Bot({-4, 0, 0}, 2);
    gui->StartCoroutine(gui->CreatePooling_ThisScene());
    // The fill comes between 0.5 s and 0.6 s after the coroutine starts, so the pool is still
    // empty here and complete after the next wait.
    RunUntil([] { return false; }, 0.5f);
    EXPECT_TRUE(gui->listAllWeapon.empty());
    RunUntil([] { return false; }, 0.1f);
    ASSERT_EQ(gui->listAllWeapon.size(), 3u);
    for (const Ref<DamageEntity>& w : gui->listAllWeapon) EXPECT_FALSE(w->gameObject()->activeSelf());
    EXPECT_EQ(gui->listAllWeapon[0]->idWeapon, 0);
    // The pool follows the order of the fighters: the player's weapon is at 0 and the first bot's
    // at 1, each already tied to its owner.
    EXPECT_EQ(gui->listAllWeapon[1]->attacker.get(), a);
    EXPECT_EQ(gui->listAllWeapon[1]->idSkin, 1);
    ASSERT_TRUE(p->effect_GetHit);
    EXPECT_FALSE(p->effect_GetHit->gameObject()->activeSelf());
    EXPECT_EQ(p->effect_GetHit->gameObject()->prefabPath(), "Effect_GetHit");
    // A launch now takes the pooled copy instead of making one.
    gm().listWeapon[0].Launch(p, false);
    // The count stays at three and the player's own entry turns active, so the launch reused the
    // pooled weapon.
    EXPECT_EQ(gui->listAllWeapon.size(), 3u);
    EXPECT_TRUE(gui->listAllWeapon[0]->gameObject()->activeSelf());
}

TEST_F(GUIManagerMatchTest, InZombieCityOnlyThePlayersWeaponIsPooledAndTheZombiesComeInTurn) {
    save().idMode = 2;
    Player({0, 0, 0}, 0);
    std::vector<TestBot*> zombies;
    for (int i = 0; i < 3; ++i) {
        zombies.push_back(Bot({4.0f + static_cast<float>(i), 0, 0}, 0));
        // The zombies start switched off, because their activation one after another is what the
        // test times.
        zombies.back()->gameObject()->SetActive(false);
    }
    gui->StartCoroutine(gui->CreatePooling_ThisScene());
    // Just long enough for the pool to be filled but too short for the first zombie. One entry for
    // four fighters shows that the zombies get none.
    RunUntil([] { return false; }, 0.56f);
    EXPECT_EQ(gui->listAllWeapon.size(), 1u);
    // 1.5 s / 4 fighters apart.
    const float first = RunUntil([&] { return zombies[0]->gameObject()->activeSelf(); }, 1);
    // RunUntil returns the time it waited, so each value is a gap and not a total: 1.5 / 4 = 0.375
    // s, counting the player among the four. The third zombie is due one more gap later and must
    // still be off at the end.
    EXPECT_NEAR(first, 0.375f, 0.03f);
    const float second = RunUntil([&] { return zombies[1]->gameObject()->activeSelf(); }, 1);
    EXPECT_NEAR(second, 0.375f, 0.03f);
    EXPECT_FALSE(zombies[2]->gameObject()->activeSelf());
}

}  // namespace
}  // namespace vantorel
