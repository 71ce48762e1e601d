#pragma once

#include <vector>

#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/opponents/corona.h"
#include "game/zombie_city/form_zombie_city.h"
#include "tests/game/match/match_fixture.h"

namespace vantorel::testing {

// A Vazodo Rero day in the real zombie arena: `zombies` on the field at once and `waiting` more
// in the pool, all plain zombies unless a test asks for other kinds. With 15 or fewer in all, the
// driver's first step makes them the last fifteen (tags, faster chase). The day runs; the player
// stands still (no throws of its own), alone and far from every zombie unless a test moves it.
class ZombieFixture : public MatchFixture {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        mode = 2;
        ResetDayFlags();
    }
    void TearDown() override {
        MatchFixture::TearDown();
        ResetDayFlags();
    }
    static void ResetDayFlags() { FormZombieCity::haveBoss = FormZombieCity::is15Enemy = false; }

    // The day record the test plays (zombie_level `level`); edit it before StartDay.
    Data_Level& DayRecord(int level = 0) {
        const int maxDay = catalogue.MAX_DAY;
        return catalogue.listDataLevel[static_cast<size_t>(level / maxDay)]
            .listLevel[static_cast<size_t>(level % maxDay)];
    }

    void StartDay(int zombies, int waiting, int level = 0) {
        Data_Level& day = DayRecord(level);
        day.maxEnemyExist = zombies + 1;
        day.amountEnemy = zombies + waiting;
        day.rate_Dog = day.rate_MiniBoss = 0;
        prepareSave = [level, this](GameSave& s) {
            s.zombie_level = level;
            if (prepareDay) prepareDay(s);
        };
        Boot("FormZombieCity");
        RunFor(0.1f);  // the day screen sets the day up as it opens
        // The tests run the day themselves: no countdown.
        if (FormZombieCity* form = gui->formZombieCity) form->StopAllCoroutines();
        gm().isGameRunning = true;
        player()->isStopUpdate = true;
        StandPlayerAside();
        engine().RunFrame();  // every zombie's first run
    }

    void StandPlayerAside() { player()->transform()->SetPosition(Vector3(400, 0, 400)); }
    // The player `distance` units from `z` (beside it, along the x axis).
    void PlayerNear(const Corona& z, float distance) {
        player()->transform()->SetPosition(z.transform()->position() + Vector3(distance, 0, 0));
    }

    std::vector<Corona*> Zombies() {
        std::vector<Corona*> out;
        for (size_t i = 1; i < gui->listAllChar.size(); ++i)
            if (CharacterBase* c = gui->listAllChar[i]) out.push_back(c->zombie);
        return out;
    }
    // A kill by the player's throw, as a hit that takes the zombie's last hit point.
    void Kill(Corona& z) {
        while (z.Hp > 0) z.ReceiveDamage(player(), 1);
    }
    // At least one physics step (a frame at 60 fps may have none).
    void Step() { RunFor(0.03f); }
    // Frames for `seconds` of real time with game time frozen (the global pause).
    void RunPaused(float seconds) {
        GUIManager::isPause = true;
        Time::SetTimeScale(0);
        const double start = Time::realtimeSinceStartupAsDouble();
        while (Time::realtimeSinceStartupAsDouble() - start < seconds) engine().RunFrame();
        GUIManager::isPause = false;
        Time::SetTimeScale(1);
    }
    static float AgentSpeed(const Corona& z) { return z.thisAgent ? z.thisAgent->speed : -1.0f; }

    std::function<void(GameSave&)> prepareDay;  // more changes to the fresh record
};

}  // namespace vantorel::testing
