#pragma once

#include "engine/core/ref.h"
#include "engine/core/types.h"
#include "game/combat/character_base.h"

namespace vantorel {

class CharacterController;
class GameObject;

// The player's fighter: one per arena scene, slot 0 of the fighter list. Holding a finger down
// runs forward while the drag turns the fighter; lifting it stops, and a fighter standing with
// its weapon in hand turns to the nearest enemy within reach and throws. Input, movement and the
// attack decision run in the physics step; the animation follows once per frame.
class PlayerController : public CharacterBase {
  public:
    float speed = 0;                      // current run speed, units per second
    bool isCanMove = false;               // input may move the fighter
    int amountOpen_Shield = 0;            // Vazodo Rero shield charges used in this life
    Ref<GameObject> obj_Shield;           // shown while a charge absorbs a hit
    Vector3 moveDirection{0.0f};          // last movement step's direction × speed
    Ref<CharacterController> controller;  // moves the body, sliding along buildings
    bool isStopUpdate = false;            // the physics-step control is suspended (screenshot pose)
    bool isReborning = false;             // the death routine is running
    bool isReborn_VideoAds = false;       // revived by a rewarded video in this match
    int topPlayerSurrvival = 99;          // Survival placing, counted when the player dies
    float upgradeRangUI = 0;              // Vazodo Rero attack-range upgrade (0.1 = 10 % farther)

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    // The player acts before the bots' driver reads the fighters in each physics step.
    int executionOrder() const override { return -50; }

    // Applies `ani` to the animator when it differs from `ani_Apply`.
    void ReloadAnimation();
    Routine AttackRoutine(int actionId);
    // Recomputes the run speed for the current size, skin, upgrade and ability.
    void ReloadSpeed();
    // Regrows the range ring for the current size from its size at `huge_old`.
    void ReloadRangeUI(float huge_old);
    Routine Dead();
    // Re-enters the match; `pointRevive` adds to isRebornCount (0 = a free revive).
    void Reborn(int pointRevive);
    // Redraws the Vazodo Rero screen's shield icons after a shield was spent or given back.
    void ReloadShieldIcons();
    void StartShot();
    void EndShot(Ani_State aniOld);

    // The attack reach (units) of `fighter` with its weapon, size, bonuses and energy.
    static float AttackRange(const CharacterBase& fighter, float upgradeRangUI);
    float AttackRange() const { return AttackRange(*this, upgradeRangUI); }
    // Stops a running attack: the thrown weapon flies on, the cool-down is skipped.
    void CancelAttack();

  private:
    // Opens the revive offer after the player's death (the match ends without a screen manager).
    void OpenReviveOrEnd();
    void TellNameTagDied();
    // Dresses the fighter from the save record; false when there is none yet.
    bool SetUpFromSave();

    bool setUp_ = false;
};

}  // namespace vantorel
