#pragma once

#include <string>
#include <vector>

#include "game/combat/damage_entity.h"
#include "tests/game/match/match_fixture.h"

namespace vantorel::testing {

// One or a few bots in a real Survival arena, on a profile with fixed times (every Min equals
// its Max), so that each state lasts a known time. The player stands aside unless a test moves
// it: it neither acts nor takes hits.
class BotFixture : public MatchFixture {
  protected:
    static Data_AI FixedProfile() {
        Data_AI p;
        p.rate_MoveToEnemy = 0;
        p.isMoveRangeAttack = true;
        p.time_MoveRangeAttack_Min = p.time_MoveRangeAttack_Max = 0.5f;
        p.time_DelayAttack_Min = p.time_DelayAttack_Max = 0.4f;
        p.time_Attack_Min = p.time_Attack_Max = 3.0f;
        p.rate_NewNode = 0;
        p.time_MoveDodge_Min = p.time_MoveDodge_Max = 1.0f;
        p.time_MoveEnemy_Run_Min = p.time_MoveEnemy_Run_Max = 1.0f;
        p.time_MoveEnemy_Idle_Min = p.time_MoveEnemy_Idle_Max = 0.6f;
        p.rate_MoveToItem = 0;
        return p;
    }

    // `bots` opponents on the arena, `waiting` more to enter; every bot on profile `profile`
    // (the fixed one by default), holding weapon 0. The match runs.
    void StartBots(int bots, int waiting = 0, Data_AI profile = FixedProfile()) {
        catalogue.listMap[0].maxAI = bots + 1;
        catalogue.listMap[0].amountAI = bots + 1 + waiting;
        catalogue.listDataAI.push_back(profile);
        profileId = static_cast<int>(catalogue.listDataAI.size()) - 1;
        Boot();
        StartMatch();
        player()->isStopUpdate = true;
        player()->isInvincible = true;
        StandPlayerAside();
        for (Leader* b : Bots()) {
            b->idAI = profileId;
            b->idGun = 0;
        }
    }
    void StandPlayerAside() { player()->transform()->SetPosition(Vector3(400, 0, 400)); }
    // The player in front of `bot`, `distance` units away along the way it faces.
    void PlayerInFrontOf(const Leader& bot, float distance) {
        Vector3 f = bot.transform()->forward();
        f.y = 0;
        player()->transform()->SetPosition(bot.transform()->position() + glm::normalize(f) * distance);
    }

    // Steps one frame at a time and keeps each change of the bot's behaviour state with its time.
    struct Change {
        Ani_State ani;
        float at;
    };
    std::vector<Change> Watch(const Leader& bot, float seconds) {
        std::vector<Change> out;
        Ani_State last = bot.ani;
        const float start = Time::time();
        while (Time::time() - start < seconds) {
            engine().RunFrame();
            if (bot.ani != last) {
                out.push_back({bot.ani, Time::time()});
                last = bot.ani;
            }
        }
        return out;
    }
    int FlyingCount() {
        int n = 0;
        for (const Ref<DamageEntity>& w : gui->listAllWeapon)
            if (w && w->gameObject()->activeSelf()) ++n;
        return n;
    }
    // Game time of the next frame at which `done` holds (within `seconds`); -1 if it never does.
    template <class F>
    float TimeWhen(F done, float seconds) {
        const float start = Time::time();
        while (Time::time() - start < seconds) {
            engine().RunFrame();
            if (done()) return Time::time();
        }
        return -1;
    }

    int profileId = 0;
};

}  // namespace vantorel::testing
