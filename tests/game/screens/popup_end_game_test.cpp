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

using testing::PopupFixture;
using ::testing::ElementsAre;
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
        EXPECT_EQ((*stored.gameMode)[1].top, 24);  // the new zone's field of 25, not this placing
        EXPECT_EQ((*stored.gameMode)[1].bestCore, c.points);
        EXPECT_EQ(stored.timeQuit, "11/06/2024 10:00:00");

        auto events = EventsFrom(before);
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e["name"]);
        EXPECT_THAT(names, ElementsAre("show_x3_survival", "ads_reward_click", "play_survival_unlock_map2", "level_end",
                                       "play_survival_end", "check_point_03"));
        EXPECT_EQ(Params(events[1]), (nlohmann::ordered_json{{"type", "X3 Gold"}}));
        EXPECT_EQ(Params(events[3]), (nlohmann::ordered_json{{"play_time", 3},
                                                             {"mode", "Survival"},
                                                             {"weapon", "Hatchet"},
                                                             {"top", 0},
                                                             {"amount_kill", c.points},
                                                             {"rank_user", 0}}));
        EXPECT_EQ(Params(events[4]), (nlohmann::ordered_json{{"result", 1},
                                                             {"revive", 0},
                                                             {"amount_kill", 500},
                                                             {"weapon", "Hatchet"},
                                                             {"map", 0}}));
        EXPECT_EQ(Params(events[5]), (nlohmann::ordered_json{{"time_stamp", secondsPlayed}}));
    }
}

}  // namespace
}  // namespace vantorel
