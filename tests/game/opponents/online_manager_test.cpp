// The Survival driver on virtual time: the free cycle, engaging, the throw and its pacing, the
// dodge, energy, death and rebirth, the recount and the win, play after the player's death.
#include "game/opponents/online_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_alpha.h"
#include "game/presentation/indicator.h"
#include "game/screens/form_game_play.h"
#include "tests/game/opponents/bot_fixture.h"

namespace vantorel {
namespace {

using testing::BotFixture;
constexpr float kStep = 0.02f;
constexpr float kSlack = 0.045f;  // two physics steps and a frame

// The tests read the driver through the bots' public state, and they share one pattern: start
// bots, wait on virtual time for a state, then compare the times between states. The pacing tests
// chain their waits, so each measured time is the start of the next interval.
class OnlineManagerTest : public BotFixture {
  protected:
    // How long entry k lasted, taken from the start of the next entry. The last entry has no end
    // in the log and k + 1 isn't checked, so callers stop one short of it.
    static float Lasting(const std::vector<Change>& log, size_t k) { return log[k + 1].at - log[k].at; }
};

TEST_F(OnlineManagerTest, AFreeBotRunsAndStandsByTurns) {
    StartBots(1);
    Leader& bot = *Bots()[0];
    const std::vector<Change> log = Watch(bot, 5.0f);
    // A run of 1.0 s and a stand of 0.6 s make a cycle of 1.6 s, so 5 s hold about three cycles.
    // Five entries are a cautious minimum that still gives four complete durations.
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(log[0].ani, Ani_State::Free_Run);
    for (size_t k = 0; k + 1 < log.size(); ++k) {
        SCOPED_TRACE(k);
        const bool run = log[k].ani == Ani_State::Free_Run;
        EXPECT_EQ(log[k + 1].ani, run ? Ani_State::Free_Idle : Ani_State::Free_Run);
        EXPECT_NEAR(Lasting(log, k), run ? 1.0f : 0.6f, kSlack);
    }
    EXPECT_EQ(bot.charState, Char_State::Free);
}

TEST_F(OnlineManagerTest, TheAttackCycleEngagesFromARunThrowsInPaceAndDodges) {
    StartBots(1);
    Leader& bot = *Bots()[0];
    ASSERT_GT(TimeWhen([&] { return bot.ani == Ani_State::Free_Run; }, 1.0f), 0);
    engine().RunFrames(6);
    const float reach = bot.AttackReach();
    // Placing the player 2 units away only provokes a throw if the reach is longer than that, so
    // the rest of the test depends on this margin.
    ASSERT_GT(reach, 3.0f);
    PlayerInFrontOf(bot, 2.0f);

    // Run to the enemy for the delay draw, stand for the range-attack draw, then throw.
    const float engaged = TimeWhen([&] { return bot.ani == Ani_State::Attack_RunToEnemy; }, 0.2f);
    // Every later interval is measured from a time found before it, so a failed wait has to stop
    // the test here.
    ASSERT_GT(engaged, 0);
    EXPECT_EQ(bot.charState, Char_State::Attack);
    const float standing = TimeWhen([&] { return bot.ani == Ani_State::Attack_IdleDelayAttack; }, 1.0f);
    EXPECT_NEAR(standing - engaged, 0.4f, kSlack);
    PlayerInFrontOf(bot, 2.0f);  // keep it in reach whatever the short run did
    const float attack = TimeWhen([&] { return bot.ani == Ani_State::Attack_Attack; }, 1.0f);
    EXPECT_NEAR(attack - standing, 0.5f, kSlack);
    EXPECT_TRUE(bot.isAutoAttack);

    // The weapon leaves the hand 0.23 s into the attack.
    const float thrown = TimeWhen([&] { return !bot.isWeaponModelShown(); }, 1.0f);
    EXPECT_NEAR(thrown - attack, 0.23f, kSlack);
    EXPECT_EQ(FlyingCount(), 1);
    // From here the pacing is counted from the throw, not from the attack: the waiting pose after
    // 0.26 s, the weapon back in the hand after 0.4 s, and the next attack after 1.0 s.
    const float after = TimeWhen([&] { return bot.ani == Ani_State::Attack_IdleWaitAttack; }, 1.0f);
    EXPECT_NEAR(after - thrown, 0.26f, kSlack);
    const float back = TimeWhen([&] { return bot.isWeaponModelShown(); }, 1.0f);
    EXPECT_NEAR(back - thrown, 0.4f, kSlack);
    EXPECT_TRUE(bot.isAutoAttack) << "no second throw while the first is under way";
    const float cleared = TimeWhen([&] { return !bot.isAutoAttack; }, 1.0f);
    EXPECT_NEAR(cleared - thrown, 1.0f, kSlack);
    // The flag clears and the next attack starts at the same offset from the throw. Attacks
    // therefore begin about 0.23 + 1.0 = 1.23 s apart, and the 3 s draw has room for starts near
    // 0, 1.23 and 2.46 s.
    const float again = TimeWhen([&] { return bot.ani == Ani_State::Attack_Attack; }, 1.0f);
    EXPECT_NEAR(again - thrown, 1.0f, kSlack);

    // Once the 3 s attack draw is over, the bot runs off for its dodge draw, then closes in again.
    const float dodge = TimeWhen([&] { return bot.ani == Ani_State::Attack_RunToDodge; }, 4.0f);
    EXPECT_NEAR(dodge - attack, 3.0f, 0.3f);
    EXPECT_FALSE(bot.isAutoAttack) << "a run clears it";
    // The dodge moves the bot, so the player is put back within reach for it to close in on when
    // the draw ends.
    PlayerInFrontOf(bot, 2.0f);
    const float closing = TimeWhen([&] { return bot.ani == Ani_State::Attack_RunToEnemy; }, 2.0f);
    EXPECT_NEAR(closing - dodge, 1.0f, kSlack);
}

TEST_F(OnlineManagerTest, AStandingBotEngagesWithoutRunning) {
    StartBots(1);
    Leader& bot = *Bots()[0];
    ASSERT_GT(TimeWhen([&] { return bot.ani == Ani_State::Free_Idle; }, 2.0f), 0);
    PlayerInFrontOf(bot, 2.0f);
    const std::vector<Change> log = Watch(bot, 0.1f);
    ASSERT_FALSE(log.empty());
    // The first state seen is already the delay before the attack: a bot that was standing skips
    // Attack_RunToEnemy, which a running bot goes through first.
    EXPECT_EQ(log[0].ani, Ani_State::Attack_IdleDelayAttack);
    EXPECT_EQ(bot.charState, Char_State::Attack);
}

TEST_F(OnlineManagerTest, EnergyMakesTheNextThrowTheStrongOneAndTheThrowSpendsIt) {
    StartBots(1);
    Leader& bot = *Bots()[0];
    const float base = bot.AttackReach();
    bot.energy = 1;
    // Stored energy lengthens the reach by half straight away, before any throw. The plain reach
    // has to be read first, while energy is still unset by the test.
    EXPECT_FLOAT_EQ(bot.AttackReach(), base * 1.5f);
    ASSERT_GT(TimeWhen([&] { return bot.ani == Ani_State::Free_Idle; }, 2.0f), 0);
    PlayerInFrontOf(bot, 2.0f);
    const float ulti = TimeWhen([&] { return bot.ani == Ani_State::Attack_Ulti; }, 2.0f);
    ASSERT_GT(ulti, 0);
    const float thrown = TimeWhen([&] { return !bot.isWeaponModelShown(); }, 1.0f);
    // The strong throw leaves the hand later than the plain one, 0.36 s into its animation instead
    // of 0.23 s.
    EXPECT_NEAR(thrown - ulti, 0.36f, kSlack);
    EXPECT_EQ(bot.energy, 0);
    // The weapon list can hold empty references and inactive weapons, so the search checks the
    // reference before it asks for the object. The first active entry is the one in flight.
    auto flying = std::find_if(gui->listAllWeapon.begin(), gui->listAllWeapon.end(),
                               [](const Ref<DamageEntity>& w) { return w && w->gameObject()->activeSelf(); });
    ASSERT_NE(flying, gui->listAllWeapon.end());
    EXPECT_TRUE((*flying)->isGrowing);
    PlayerInFrontOf(bot, 2.0f);
    EXPECT_GT(TimeWhen([&] { return bot.ani == Ani_State::Attack_Attack; }, 2.0f), 0) << "then plain throws";
}

TEST_F(OnlineManagerTest, ADeadBotReturnsOnlyWhenItTookAWaitingPlace) {
    // One bot on the field and one place waiting, so exactly one death can be followed by a
    // return.
    StartBots(1, 1);
    EXPECT_EQ(gm().amountAIWait, 1);
    Leader& bot = *Bots()[0];
    engine().RunFrames(10);
    bot.Hp = 0;
    const float died = TimeWhen([&] { return bot.ani == Ani_State::Dead_Dead; }, 0.1f);
    ASSERT_GT(died, 0);
    // The dying bot claims the waiting place at once: the count drops from 1 to 0 as isCanReborn
    // turns true, well before the bot is back.
    EXPECT_TRUE(bot.isCanReborn);
    EXPECT_EQ(gm().amountAIWait, 0);
    EXPECT_EQ(bot.idTopPlayer, 0);
    EXPECT_FALSE(bot.myCollider->enabled());
    EXPECT_TRUE(bot.obj_Die->activeSelf());
    EXPECT_FALSE(gm().isGameEnded) << "it still counts while it may come back";
    // 1 s in an arena with its match form (2 s in a scene without one).
    const float back = TimeWhen([&] { return bot.Hp > 0; }, 3.0f);
    EXPECT_NEAR(back - died, 1.0f, kSlack);
    EXPECT_EQ(bot.isRebornCount, 1);
    EXPECT_TRUE(bot.myCollider->enabled());
    EXPECT_FALSE(bot.obj_Die->activeSelf());
    EXPECT_EQ(bot.charState, Char_State::Free);
    // A new opponent: the late entrant's tier (capped below the last profile).
    EXPECT_EQ(bot.idAI,
              std::min(catalogue.listMap[0].dataAIStart + 2, static_cast<int>(gm().listDataAI.size()) - 2));
    EXPECT_NE(bot.gameObject()->name.find("Leader_0_"), std::string::npos);
    engine().RunFrames(3);
    EXPECT_EQ(bot.ani, Ani_State::Free_Run);

    // Nobody waits now: the next death is for good, and the recount declares the win in the
    // very step that sees it, before the bot's death has been handled.
    bot.Hp = 0;
    engine().RunFrames(2);
    EXPECT_TRUE(gm().isGameEnded);
    EXPECT_FALSE(bot.isCanReborn);
    EXPECT_EQ(gui->amountAILeft, 0);
    // Longer than the 1 s a rebirth takes, so an unchanged isRebornCount shows that no return is
    // still pending.
    RunFor(2.5f);
    EXPECT_FALSE(bot.gameObject()->activeSelf());
    EXPECT_EQ(bot.isRebornCount, 1);
}

TEST_F(OnlineManagerTest, TheRecountDeclaresTheWinOnceWhenTheLastOpponentsFall) {
    StartBots(3);
    const std::vector<Leader*> bots = Bots();
    RunFor(0.5f);
    ASSERT_NE(gui->formGamePlay, nullptr);
    ASSERT_NE(gui->formGamePlay->txt_alive, nullptr);
    // The label is the opponents left plus the player: 3 + 1 here, 2 + 1 after one death, and 0 +
    // 1 at the win.
    EXPECT_EQ(gui->formGamePlay->txt_alive->text, "Alive: 4") << "three bots and the player";
    bots[0]->Hp = 0;
    RunFor(0.5f);
    EXPECT_EQ(gui->formGamePlay->txt_alive->text, "Alive: 3");
    EXPECT_FALSE(gm().isGameEnded);

    // The last two fall in one step: every bot's recount sees nobody left, the first declares.
    LogCapture log;
    bots[1]->Hp = 0;
    bots[2]->Hp = 0;
    engine().RunFrame();
    EXPECT_TRUE(gm().isGameEnded);
    EXPECT_FALSE(gm().isGameRunning);
    EXPECT_FALSE(player()->isCanMove);
    EXPECT_EQ(gui->amountAILeft, 0);
    EXPECT_EQ(gui->formGamePlay->txt_alive->text, "Alive: 1");
    RunFor(2.0f);
    // The 2 s run above gives a repeated declaration time to reach the log, so the count catches a
    // second one as well as a missing one.
    int requests = 0;
    for (const LogCapture::Line& l : log.lines())
        if (l.text.find("the match is over") != std::string::npos) {
            ++requests;
            EXPECT_NE(l.text.find("results in 0.8 s (killed by 0)"), std::string::npos) << l.text;
        }
    EXPECT_EQ(requests, 1);
    EXPECT_GT(player()->Hp, 0);
    for (const Leader* b : bots) EXPECT_FALSE(b->gameObject()->activeSelf()) << "dead for good";
}

// The last opponents falling while an earlier one lies in its death wait (whose count then
// declares the win first) each play their death: the sound, the tag fading out, the body no
// longer hit.
TEST_F(OnlineManagerTest, TheLastOpponentsFallingAfterTheWinStillPlayTheirDeath) {
    auto expectDeath = [&](Leader& b, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(b.myCollider->enabled());
        ASSERT_TRUE(b.audio_Die);
        EXPECT_TRUE(b.audio_Die->isPlaying());
        ASSERT_TRUE(b.indicator);
        EXPECT_EQ(b.indicator->twn_Alpha->direction(), -1) << "the tag fades out";
    };
    StartBots(3);
    save().isSound = true;
    const std::vector<Leader*> bots = Bots();
    RunFor(0.5f);
    bots[0]->Hp = 0;
    RunFor(0.5f);
    ASSERT_EQ(bots[0]->ani, Ani_State::Dead_Dead) << "in its one-second wait";
    bots[1]->Hp = 0;
    bots[2]->Hp = 0;
    RunFor(0.1f);
    ASSERT_TRUE(gm().isGameEnded);
    expectDeath(*bots[1], "the second to last");
    expectDeath(*bots[2], "the last");
}

TEST_F(OnlineManagerTest, ABotFelledInTheStepItComesBackPlaysItsDeathAndComesBackAgain) {
    StartBots(1, 3);
    save().isSound = true;
    Leader& bot = *Bots()[0];
    RunFor(0.5f);
    bot.Hp = 0;
    // Frames run one physics step at most: stop right after the step that brought it back.
    ASSERT_GT(TimeWhen([&] { return bot.isRebornCount == 1; }, 2.0f), 0);
    ASSERT_EQ(bot.ani, Ani_State::OutGame_Idle);
    const int waiting = gm().amountAIWait;
    bot.Hp = 0;
    RunFor(0.1f);
    EXPECT_FALSE(bot.myCollider->enabled());
    EXPECT_TRUE(bot.audio_Die->isPlaying());
    EXPECT_TRUE(bot.isCanReborn) << "it took a waiting place";
    EXPECT_EQ(gm().amountAIWait, waiting - 1);
    ASSERT_GT(TimeWhen([&] { return bot.isRebornCount == 2; }, 2.0f), 0) << "and comes back";
    EXPECT_TRUE(bot.gameObject()->activeSelf());
}

TEST_F(OnlineManagerTest, BotsFightOnAfterThePlayersDeathWhileTwoRemain) {
    StartBots(3);
    const std::vector<Leader*> bots = Bots();
    engine().RunFrames(10);
    // The player's controller has to be running and open to harm, because its own death routine is
    // what ends the match.
    player()->isStopUpdate = false;
    player()->isInvincible = false;
    player()->Hp = 0;
    ASSERT_GT(TimeWhen([&] { return gm().isGameEnded; }, 2.0f), 0) << "the death routine ends the match";
    // The end of the match for the player doesn't clear the opponents: all three still count and
    // the driver stays live. It remains so at two and stops at one.
    EXPECT_EQ(gui->amountAILeft, 3);
    EXPECT_TRUE(OnlineManager::IsLive());
    RunFor(1.0f);
    for (const Leader* b : bots) EXPECT_NE(b->charState, Char_State::OutGame);
    bots[0]->Hp = 0;
    RunFor(0.5f);
    EXPECT_EQ(gui->amountAILeft, 2);
    EXPECT_TRUE(OnlineManager::IsLive());
    EXPECT_NE(bots[1]->charState, Char_State::OutGame);
    bots[1]->Hp = 0;
    RunFor(0.5f);
    EXPECT_EQ(gui->amountAILeft, 1);
    EXPECT_FALSE(OnlineManager::IsLive());
    EXPECT_EQ(bots[2]->ani, Ani_State::Win) << "the last one standing celebrates";
    EXPECT_EQ(bots[2]->charState, Char_State::OutGame);
    EXPECT_EQ(bots[1]->ani, Ani_State::OutGame_Dead);
}

TEST_F(OnlineManagerTest, BotsStandOutOfTheGameBeforePlayAndOutsideSurvival) {
    // Two separate reasons to stand idle: in mode 1 the match is set up but play hasn't begun, and
    // in mode 0 play is running but the mode isn't Survival.
    for (int m : {1, 0}) {
        mode = m;
        Boot();
        gm().StartGame();
        if (m == 0) {
            gm().PlayGame();
            // The running flag is forced on, which leaves the mode as the only thing that can keep
            // these bots out of the game.
            gm().isGameRunning = true;
        }
        RunFor(1.0f);
        for (const Leader* b : Bots()) {
            EXPECT_EQ(b->charState, Char_State::OutGame);
            EXPECT_EQ(b->ani, Ani_State::OutGame_Idle);
            EXPECT_EQ(b->ani_Apply, Ani_State::OutGame_Idle);
        }
    }
}

TEST_F(OnlineManagerTest, ABotWithoutAttackNeverEngages) {
    Data_AI passive = FixedProfile();
    passive.isNoAttack = true;
    // The passive profile is the zone's; the set-up keeps every bot below the last profile.
    catalogue.listDataAI.push_back(passive);
    // The zone now starts at the profile just added, the last index of the list.
    catalogue.listMap[0].dataAIStart = static_cast<int>(catalogue.listDataAI.size()) - 1;
    prepareSave = [](GameSave& s) { (*s.gameMode)[1].bestCore = 10; };
    StartBots(2, 0, FixedProfile());
    for (Leader* b : Bots()) {
        // Assigned by hand, because the set-up's cap would otherwise leave the bots on an earlier
        // profile that does attack.
        b->idAI = catalogue.listMap[0].dataAIStart;
        EXPECT_FALSE(b->isWeaponModelShown());
    }
    Leader& bot = *Bots()[0];
    // Ten rounds of 0.5 s make 5 s in all. The player is put back in front each time because the
    // bot keeps moving; the attack cycle test allows only 0.2 s for a bot to engage, so each round
    // is ample.
    for (int k = 0; k < 10; ++k) {
        PlayerInFrontOf(bot, 1.5f);
        RunFor(0.5f);
        EXPECT_NE(bot.charState, Char_State::Attack);
    }
    EXPECT_EQ(FlyingCount(), 0);
}

}  // namespace
}  // namespace vantorel
