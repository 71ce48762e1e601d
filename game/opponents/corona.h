#pragma once

#include "engine/core/routine.h"
#include "game/opponents/leader.h"

namespace vantorel {

class Collider;
struct Data_Level;

// The zombie of Vazodo Rero. It never throws: it shambles along its route of arena waypoints,
// runs at the player once the driver (OfflineManager) alerts it, slows into a bite close by, and
// hurts the player by touching it. Like a bot it decides nothing itself: the driver writes `ani`
// every physics step and ReloadAnimation applies a new state's entry actions once or the current
// state's upkeep. A killed zombie comes back 2 s of real time later at a rebirth node while the
// day's pool of waiting zombies lasts; on the last day of each cycle one rebirth makes the boss.
class Corona : public Leader {
  public:
    // Agent speed (units/s) and acceleration (units/s²) of a shambling zombie.
    static constexpr float kWalkSpeed = 0.08f;
    static constexpr float kWalkAccel = 0.08f;
    // A dog runs faster: this is added to the day's speed multiplier.
    static constexpr float kDogSpeedBonus = 0.3f;
    // Added to the chase speed and acceleration while biting.
    static constexpr float kBiteBonus = 0.2f;
    // Factors on the chase and bite speed and acceleration once 15 or fewer zombies are left.
    static constexpr float kLastFifteenChase = 1.25f;
    static constexpr float kLastFifteenBite = 1.45f;
    // Real seconds from the bite's start until the bite animation ends, and from a death until
    // the rebirth (or the switch-off when nobody waits).
    static constexpr float kBiteSeconds = 1.0f;
    static constexpr float kRebornSeconds = 2.0f;
    // The name-tag slot kept for the boss (slots 1 to 15 go to the last fifteen zombies).
    static constexpr int kBossTag = 16;
    // The boss: its level, and its hit points 12 on the first cycle and 3 more per cycle after.
    static constexpr int kBossLevel = 6;
    static constexpr int kBossBaseHp = 12;
    static constexpr int kBossHpPerCycle = 3;
    // The day of a cycle (zombie_level mod MAX_DAY) that brings the boss, and how far the
    // alive-plus-waiting count must have fallen (below maxEnemyExist + this) before it comes.
    static constexpr int kBossDay = 4;
    static constexpr int kBossCountMargin = 10;

    // Creation: only the typed references to itself; the zombie's animator parameters are
    // registered at its first run.
    void Awake() override;
    // First run: walking set-up, the zombie's animator parameters and the route, the agent sent
    // to the route's first point.
    void Start() override;
    // Contact: the player, alive, touched by a zombie that is not dead takes one hit.
    void OnTriggerEnter(Collider& other) override;

    void ReloadAnimation() override;
    // Places the zombie again at a rebirth node, living, with its hit points (and hat) back; may
    // turn it into the day's boss.
    void Reborn() override;

    // The day being played (the save's zombie_level in the game manager's days); null without
    // a game manager, a save or a record for that day.
    static const Data_Level* Day();
    // Whether `zombie_level` is a boss day (the last day of its cycle of `maxDay` days).
    static bool IsBossDay(int zombie_level, int maxDay);
    // Boss hit points on cycle `cycle` (counted from 0): 12, 15, 18 …
    static int BossHp(int cycle) { return kBossBaseHp + kBossHpPerCycle * cycle; }

    // Chase and bite speed (units/s) and acceleration (units/s²) at the current size, the day's
    // multiplier, the dog bonus and the last-fifteen factor.
    float ChaseSpeed() const;
    float ChaseAccel() const;
    float BiteSpeed() const;
    float BiteAccel() const;

  private:
    void SetAgent(bool on, float speed, float accel);
    void SetAgentSpeed(float speed, float accel);
    void EnterDead();
    // The speed multiplier of the day plus the dog bonus.
    float DaySpeedFactor() const;
    Vector3 PlayerPosition() const;
    bool BecomeBossIfDue();
    Routine BiteDone();
    Routine RebirthCountdown();

    Coroutine biteDone_;
};

}  // namespace vantorel
