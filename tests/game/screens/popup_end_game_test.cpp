// The results popup on the real services: the settlement of each layout (gold, experience, rank,
// zone, day), what is saved and reported, and the ways on (rating, interstitial, tripling video).
#include "game/screens/popup_end_game.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/presentation/game_assets.h"
#include "game/screens/card_procession_day.h"
#include "game/screens/popup_rank_up.h"
#include "tests/game/screens/popup_fixture.h"

namespace vantorel {
namespace {

using ::testing::ElementsAre;
using testing::PopupFixture;
using Outcome = AdShowScript::Outcome;

class PopupEndGameTest : public PopupFixture {
  protected:
    // The first catalogue skin with the Gold bonus, made worth `percent`.
    int GoldSkin(int percent) {
        for (size_t i = 0; i < gm().listCharSkin.size(); ++i)
            if (gm().listCharSkin[i].property == Property_CharSkin::Gold) {
                gm().listCharSkin[i].valueProperty = percent;
                return static_cast<int>(i);
            }
        ADD_FAILURE() << "no Gold skin in the catalogue";
        return 0;
    }
    const std::shared_ptr<Sprite>& Icon(std::string_view id) {
        static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> kept;
        auto it = kept.find(id);
        if (it == kept.end()) it = kept.emplace(std::string(id), GameAssets::Shared().icons.Get(id)).first;
        return it->second;
    }
    static nlohmann::ordered_json Params(const nlohmann::ordered_json& event) {
        return event.contains("params") ? event["params"] : nlohmann::ordered_json::object();
    }
};

// A win in the first zone: the gold with and without a Gold skin, the rank experience of first
// place, the next zone unlocked with its reset placing, one save, and the reports in order.
TEST_F(PopupEndGameTest, ASurvivalWinSettlesGoldExperienceAndTheNextZoneAndReportsIt) {
    struct Case {
        int skinPercent;  // 0: no Gold skin
        int points;
        const char* gold;
        const char* tripled;
        int pending;
    };
    for (const Case& c : {Case{10, 7, "7", "23", 7}, Case{0, 9, "9", "27", 9}}) {
        SCOPED_TRACE(c.skinPercent);
        Reinstall();
        BootToArena();
        save().playTime = 3;
        save().gold = 500;
        save().exp = 20;
        PlaceFighters();
        if (c.skinPercent > 0) player().idCharSkin = GoldSkin(c.skinPercent);
        player().point_gold = c.points;
        const size_t before = Events().size();
        EndByWin();
        const int secondsPlayed = save().secondsPlayed;

        Popup_EndGame& r = *results();
        EXPECT_TRUE(Active(r.obj_LastMan));
        EXPECT_FALSE(Active(r.obj_KillBy));
        EXPECT_EQ(TextOf(r.txt_Gold_LastMan), c.gold);
        EXPECT_EQ(TextOf(r.txt_X3Gold_LastMan), c.tripled);
        EXPECT_TRUE(Active(r.obj_BtnX3Gold_LastMan));
        EXPECT_EQ(TextOf(r.txt_ZoneCur_LastMan), "Zone 1");
        EXPECT_EQ(TextOf(r.txt_ZoneNext_LastMan), "Zone 2");
        EXPECT_EQ(TextOf(r.txt_NotiNextMap_LastMan), "Congratulation, you have just unlocked Zone 2!");
        EXPECT_EQ(r.img_MapCur_LastMan->sprite, Icon("map_zone_1"));
        EXPECT_EQ(r.img_MapNext_LastMan->sprite, Icon("map_zone_2"));
        EXPECT_EQ(TextOf(r.text_TouchToContinue_LastMan), "Play Zone 2");
        EXPECT_FALSE(Active(r.obj_TouchToContinue_LastMan));
        engine().RunFor(1.9);
        EXPECT_TRUE(Active(r.obj_TouchToContinue_LastMan));
        EXPECT_EQ(player().ani, Ani_State::Win);

        const GameSave stored = Stored();
        EXPECT_EQ(stored.goldIcrease, c.pending);
        EXPECT_EQ(stored.gold, 500);  // paid by the next lobby
        EXPECT_EQ(stored.rank, 1);    // 20 + 2 x 50 crosses the first threshold of 100
        EXPECT_EQ(stored.exp, 20);
        EXPECT_EQ(stored.playTime, 4);
        EXPECT_EQ(stored.playTime_Session, save().playTime_Session);
        EXPECT_EQ((*stored.gameMode)[1].idMap, 1);
        // the new zone's whole field (its opponents and the player), not this placing
        EXPECT_EQ((*stored.gameMode)[1].top, GameManager::instance->listMap[1].amountAI - 1);
        EXPECT_EQ((*stored.gameMode)[1].bestCore, c.points);
        EXPECT_EQ(stored.timeQuit, "11/06/2024 10:00:00");

        auto events = EventsFrom(before);
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e["name"]);
        EXPECT_THAT(names, ElementsAre("show_x3_survival", "ads_reward_click", "play_survival_unlock_map2",
                                       "level_end", "play_survival_end", "check_point_03"));
        EXPECT_EQ(Params(events[1]), (nlohmann::ordered_json{{"type", "X3 Gold"}}));
        EXPECT_EQ(Params(events[3]), (nlohmann::ordered_json{{"play_time", 3},
                                                             {"mode", "Survival"},
                                                             {"weapon", "Hatchet"},
                                                             {"top", 0},
                                                             {"amount_kill", c.points},
                                                             {"rank_user", 0}}));
        EXPECT_EQ(
            Params(events[4]),
            (nlohmann::ordered_json{
                {"result", 1}, {"revive", 0}, {"amount_kill", 500}, {"weapon", "Hatchet"}, {"map", 0}}));
        EXPECT_EQ(Params(events[5]), (nlohmann::ordered_json{{"time_stamp", secondsPlayed}}));
    }
}

// The settlement of every layout from one booted arena, the results shown once per case. The
// cases differ only in what the match left and in what the layout and the save must then show.
struct SettleCase {
    const char* name;
    struct Match {
        int mode;       // the save's idMode
        int killer;     // slot of the killer, 0 for none
        int placing;    // the player's Survival placing when killed (0 = first)
        int points;     // point_gold of the match
        int hp;         // the player's life at the end (Vazodo Rero: below 1 lost the day)
        int zone;       // the Survival record's idMap
        int storedTop;  // the Survival record's best placing in that zone
        int day;        // the save's zombie_level
        int exp, rank;  // before the match
    } match;
    // The layout: its variant root, gold texts, tripling button, notice and way on.
    struct Layout {
        Ref<GameObject> Popup_EndGame::*root;
        Ref<Text> Popup_EndGame::*goldText;
        const char* gold;
        Ref<Text> Popup_EndGame::*x3Text;  // null: the layout has none
        const char* x3;
        Ref<GameObject> Popup_EndGame::*x3Button;
        bool x3Shown;
        Ref<Text> Popup_EndGame::*noticeText;
        const char* notice;
        Ref<GameObject> Popup_EndGame::*wayOn;
        float wayOnAfter;  // seconds
    } layout;
    struct After {
        int pending, exp, rank, zone, top, day;
    } after;
    std::vector<std::string> events;  // reported by the results, in order
    const char* modeName;             // level_end's mode
    // Killed by: the two placing bars (canvas units). Vazodo Rero: the day cards, "label:mark"
    // with W a day won, L the day lost, - a day to come.
    float barNow = 0, barBest = 0;
    const char* cards = nullptr;
};

TEST_F(PopupEndGameTest, EachLayoutSettlesItsGoldExperienceZoneAndDay) {
    using P = Popup_EndGame;
    const std::vector<std::string> survivalX3 = {"show_x3_survival", "ads_reward_click", "level_end",
                                                 "play_survival_end", "check_point_03"};
    const std::vector<std::string> zombieX3 = {"show_x3_zombie", "ads_reward_click", "level_end",
                                               "play_zombie_end", "check_point_03"};
    // clang-format off
    const std::vector<SettleCase> cases = {
        // match: mode killer placing points hp zone storedTop day exp rank
        // after: pending exp rank zone top day
        {"tutorial",
         {-1, 0, 0, 4, 1, 0, 19, 0, 0, 0},
         {&P::obj_TutMode, &P::txt_Gold_Tut, "4", nullptr, "", nullptr, false, nullptr, "",
          &P::obj_TouchToContinue_Tut, 1.8f},
         {4, 50, 0, 0, 19, 0},
         {"level_end", "check_point_03"}, "Tut"},
        // The last zone unlocks nothing, its best placing still improves; the last rank only
        // gathers experience.
        {"win in the last zone",
         {1, 0, 0, 12, 1, 5, 44, 0, 1700, 11},
         {&P::obj_LastMan, &P::txt_Gold_LastMan, "12", &P::txt_X3Gold_LastMan, "36", &P::obj_BtnX3Gold_LastMan, true,
          &P::txt_NotiNextMap_LastMan, "Coming Soon!", &P::obj_TouchToContinue_LastMan, 1.8f},
         {12, 1800, 11, 5, 0, 0},
         survivalX3, "Survival"},
        // 240 + 100 crosses the thresholds of ranks 0 and 1: one rank only, the rest stays.
        {"killed first of 20",
         {1, 2, 0, 3, 0, 0, 19, 0, 240, 0},
         {&P::obj_KillBy, &P::txt_Gold_KillBy, "3", &P::txt_X3Gold_KillBy, "9", &P::obj_BtnX3Gold_KillBy, true,
          &P::txt_NotiNextMap_KillBy, "You're close to enter next Zone.", &P::obj_TouchToContinue_KillBy, 1.5f},
         {3, 240, 1, 0, 0, 0},
         survivalX3, "Survival", 487, 487 - 262 * 19 / 20},
        {"killed last of 20 without gold",
         {1, 1, 19, 0, 0, 0, 5, 0, 10, 2},
         {&P::obj_KillBy, &P::txt_Gold_KillBy, "0", &P::txt_X3Gold_KillBy, "0", &P::obj_BtnX3Gold_KillBy, false,
          &P::txt_NotiNextMap_KillBy, "Too bad, try again.", &P::obj_TouchToContinue_KillBy, 1.5f},
         {0, 24, 2, 0, 5, 0},
         {"level_end", "play_survival_end", "check_point_03"}, "Survival", 238.1f, 487 - 262 * 5 / 20},
        {"day 8 lost",
         {2, 1, 0, 7, 0, 0, 19, 7, 0, 0},
         {&P::obj_ZombieCity_Lose, &P::txt_Gold_ZombieCity_Lose, "4", &P::txt_X3Gold_ZombieCity_Lose, "12",
          &P::obj_X3Gold_ZombieCity_Lose, true, nullptr, "", &P::obj_Home_ZombieCity_Lose, 2.0f},
         {4, 1, 0, 0, 19, 7},
         zombieX3, "Vazodo Rero", 0, 0, "Day 6:W,Day 7:W,Day 8:L,Day 9:-,Day 10:-"},
        {"day 5 survived",
         {2, 0, 0, 6, 1, 0, 19, 4, 0, 0},
         {&P::obj_ZombieCity_Win, &P::txt_Gold_ZombieCity_Win, "3", &P::txt_X3Gold_ZombieCity_Win, "9",
          &P::obj_X3Gold_ZombieCity_Win, true, &P::txt_Title_ZombieCity_Win, "YOU SURVIVED DAY 5!",
          &P::obj_Home_ZombieCity_Win, 2.0f},
         {3, 25, 0, 0, 19, 5},
         zombieX3, "Vazodo Rero", 0, 0, "Day 1:W,Day 2:W,Day 3:W,Day 4:W,Day 5:W"},
        // Day Z, the last day, is not reported as a day played and stays the last.
        {"day Z survived",
         {2, 0, 0, 6, 1, 0, 19, 364, 0, 0},
         {&P::obj_ZombieCity_Win, &P::txt_Gold_ZombieCity_Win, "3", &P::txt_X3Gold_ZombieCity_Win, "9",
          &P::obj_X3Gold_ZombieCity_Win, true, &P::txt_Title_ZombieCity_Win, "YOU SURVIVED DAY 365!",
          &P::obj_Home_ZombieCity_Win, 2.0f},
         {3, 25, 0, 0, 19, 364},
         {"show_x3_zombie", "ads_reward_click", "level_end", "check_point_03"}, "Vazodo Rero", 0, 0,
         "Day 361:W,Day 362:W,Day 363:W,Day 364:W,Day Z:W"},
    };
    // clang-format on
    BootToArena();
    PlaceFighters();
    for (const SettleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SettleCase::Match& m = c.match;
        const SettleCase::Layout& l = c.layout;
        GameSave& s = save();
        s.goldIcrease = 0;
        s.gold = 500;
        s.playTime = 3;
        s.idMode = m.mode;
        s.exp = m.exp;
        s.rank = m.rank;
        s.zombie_level = s.zombie_level_old = m.day;
        for (int id = 0; id < 3; ++id) Mode(id).bestCore = 0;
        Mode(1).idMap = m.zone;
        Mode(1).top = m.storedTop;
        Mode(2).top = 9999;
        player().point_gold = m.points;
        player().topPlayerSurrvival = m.placing;
        player().Hp = m.hp;
        gm().isGameEnded = false;
        gm().isGameRunning = true;
        const size_t before = Events().size();
        if (m.killer > 0)
            EndByDeath(m.killer);
        else
            EndByWin();

        Popup_EndGame& r = *results();
        EXPECT_TRUE(Active(r.*l.root));
        EXPECT_EQ(TextOf(r.*l.goldText), l.gold);
        if (l.x3Text) {
            EXPECT_EQ(TextOf(r.*l.x3Text), l.x3);
        }
        if (l.x3Button) {
            EXPECT_EQ(Active(r.*l.x3Button), l.x3Shown);
        }
        if (l.noticeText) {
            EXPECT_EQ(TextOf(r.*l.noticeText), l.notice);
        }
        EXPECT_FALSE(Active(r.*l.wayOn));
        engine().RunFor(l.wayOnAfter - 0.1);
        EXPECT_FALSE(Active(r.*l.wayOn));
        engine().RunFor(0.2);
        EXPECT_TRUE(Active(r.*l.wayOn));

        const GameSave stored = Stored();
        EXPECT_EQ(stored.goldIcrease, c.after.pending);
        EXPECT_EQ(stored.gold, 500);
        EXPECT_EQ(stored.exp, c.after.exp);
        EXPECT_EQ(stored.rank, c.after.rank);
        EXPECT_EQ((*stored.gameMode)[1].idMap, c.after.zone);
        EXPECT_EQ((*stored.gameMode)[1].top, c.after.top);
        EXPECT_EQ(stored.zombie_level, c.after.day);
        EXPECT_EQ(stored.playTime, 4);
        EXPECT_EQ(stored.idMode, m.mode == -1 ? 1 : m.mode);
        if (m.mode >= 0) {
            EXPECT_EQ((*stored.gameMode)[static_cast<size_t>(m.mode)].bestCore, c.after.pending);
        }
        const auto events = EventsFrom(before);
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e["name"]);
        EXPECT_EQ(names, c.events);
        for (const auto& e : events)
            if (e["name"] == "level_end") {
                EXPECT_EQ(e["params"]["mode"], c.modeName);
                EXPECT_EQ(e["params"]["top"], r.top);
                EXPECT_EQ(e["params"]["rank_user"], m.rank);
            }

        if (l.root == &P::obj_KillBy) {
            EXPECT_EQ(TextOf(r.txt_Top_KillBy), "#" + std::to_string(m.placing + 1));
            EXPECT_EQ(TextOf(r.txt_NameAttacker_KillBy),
                      gui().listAllChar[static_cast<size_t>(m.killer)]->namePlayer);
            EXPECT_NEAR(r.img_ProcessCur_KillBy->rectTransform()->sizeDelta().x, c.barNow, 0.01);
            EXPECT_NEAR(r.img_ProcessBest_KillBy->rectTransform()->sizeDelta().x, c.barBest, 0.01);
        }
        if (c.cards) {
            const auto& list =
                l.root == &P::obj_ZombieCity_Lose ? r.listProcession_DayLose : r.listProcession_DayWin;
            std::string shown;
            for (const Ref<Card_ProcessionDay>& card : list) {
                if (!shown.empty()) shown += ",";
                shown += TextOf(card->txt_Day) + ":" +
                         (Active(card->obj_Lose)  ? "L"
                          : Active(card->obj_Win) ? "W"
                                                  : "-");
            }
            EXPECT_EQ(shown, c.cards);
        }
        // A rank gained shows its badge shortly after the results.
        EXPECT_EQ(Shown(gui().popup_RankUp.get()), c.after.rank != m.rank);
        if (Shown(gui().popup_RankUp.get())) gui().popup_RankUp->Close(false);
    }
}

// Gold an earlier match left pending (its lobby never showed) is paid into the balance before
// this match's gold takes its place: none is lost or paid twice.
TEST_F(PopupEndGameTest, GoldLeftPendingByAnEarlierMatchIsPaidBeforeTheNewPendingGold) {
    BootToArena();
    PlaceFighters();
    save().gold = 500;
    save().goldIcrease = 30;
    player().point_gold = 9;
    const size_t before = Events().size();
    EndByWin();
    const GameSave stored = Stored();
    EXPECT_EQ(stored.gold, 530);
    EXPECT_EQ(stored.goldIcrease, 9);
    const auto events = EventsFrom(before);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0]["name"], "eco_gold_earned");
    EXPECT_EQ(events[0]["params"], (nlohmann::ordered_json{{"amount", 30}, {"source", "EndGame_Survival"}}));
}

// The day's two abilities are drawn again at the end of every Vazodo Rero day from the second
// on; the first day keeps the new-save pair for the second.
TEST_F(PopupEndGameTest, TheAbilityPairIsDrawnAgainFromTheSecondDayOn) {
    BootToArena();
    PlaceFighters();
    for (int played : {0, 1}) {
        SCOPED_TRACE(played);
        GameSave& s = save();
        s.idMode = 2;
        s.zombie_level = s.zombie_level_old = 2;
        s.playTime_ZombieCity = played;
        s.idAbility_Cur_1 = 6;
        s.idAbility_Cur_2 = 11;
        gm().isGameEnded = false;
        gm().isGameRunning = true;
        player().Hp = 1;
        EndByWin();
        EXPECT_EQ(s.playTime_ZombieCity, played + 1);
        if (played == 0) {
            EXPECT_EQ(s.idAbility_Cur_1, 6);
            EXPECT_EQ(s.idAbility_Cur_2, 11);
        } else {
            EXPECT_NE(s.idAbility_Cur_1, 6);
            EXPECT_NE(s.idAbility_Cur_1, s.idAbility_Cur_2);
        }
        results()->gameObject()->SetActive(false);
    }
}

}  // namespace
}  // namespace vantorel
