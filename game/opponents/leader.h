#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/types.h"
#include "game/combat/character_base.h"

namespace vantorel {

class GameManager;
class GameObject;
class NavMeshAgent;
class NavMeshObstacle;
class Transform;
struct Data_AI;
struct GameSave;

// A computer-controlled fighter of Survival and the tutorial (and the base of the zombie). It
// makes no decisions of its own: once per physics step a driver counts its timers down, writes
// charState and the behaviour state `ani`, and calls ReloadAnimation, which performs the entry
// actions of a new state once (when `ani` differs from `ani_Apply`) or the upkeep of the running
// states (steering along the route or to a pickup). Reborn brings a dead bot back as a new
// opponent.
class Leader : public CharacterBase {
  public:
    int idAI = 0;  // behaviour profile: index into GameManager::listDataAI
    // Opponents still waiting to enter when this fighter last entered; picks a reborn bot's name
    // and profile tier.
    int idTopPlayer = 0;
    float followingAccel = 40.0f;       // agent acceleration while running, units/s²
    Vector3 pos_TargetMove{0.0f};       // where the bot runs to now
    int idNodeMove = 0;                 // position in the route
    std::vector<int> listIDNodeMove;    // the route: indices into AllNodes::nodes_MoveAI
    Ref<NavMeshAgent> thisAgent;        // moves the bot on the nav mesh
    Ref<NavMeshObstacle> thisObstacle;  // zombies only
    float timeDelay = 0;                // the state timer, seconds
    float timeDelay_LaunchAttack = 0;   // until the weapon leaves the hand, seconds
    float timeDelay_AfterAttack = 0;    // recovery after a throw, seconds
    Ref<Transform> tran_Reborn;         // the re-entry node used last
    Ref<GameObject> obj_Hat;            // the hat of a hat zombie; may be absent
    ZombieType zombieType = ZombieType::None;

    // Distance to a target under which entering a run pose first moves on to the next waypoint,
    // and the arrival distances of the running upkeep (pickup detour and route point), units.
    static constexpr float kSkipWaypointDistance = 6.0f;
    static constexpr float kArriveAtPickup = 1.2f;
    static constexpr float kArriveAtWaypoint = 3.0f;
    // Seconds the weapon stays in the hand once an attack or strong attack begins.
    static constexpr float kLaunchDelayAttack = 0.23f;
    static constexpr float kLaunchDelayUlti = 0.36f;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // Entry actions of a new `ani`, or the upkeep of the current running state.
    virtual void ReloadAnimation();
    // Places the dead bot again at the re-entry point farthest from everybody; in Survival as a
    // new opponent (name, weapon, skin, level, score and profile tier).
    virtual void Reborn();

    // Run speed for the current size and skin, units per second.
    float RunSpeed() const;
    // Reach of a throw at the current size, without (BaseReach) and with the energy factor
    // (AttackReach, × 1.5 while energy is held), units.
    float BaseReach() const;
    float AttackReach() const;
    // Distance within which a visible pickup tempts the bot: 1.2 × the base reach, units.
    float PickupReach() const;
    // The behaviour profile; a shared default when idAI is outside the catalogue.
    const Data_AI& profile() const;

    // Back to the state a freshly made bot has at a match set-up: living look, timers, counters,
    // route from its start, standing out of the game. Used when a second set-up reuses the bot.
    void ResetForMatch();
    // range_CharSkin for the worn skin (done at every enable).
    void ReloadRangeCharSkin();
    // Sets up the route for this slot (AllNodes::getIDNodeMoveAI) and aims at its first point.
    void SetUpRoute();

    // A single-piece skin (1 … idMaxCharSkin_NoSet − 1, within the catalogue) for a bot whose drawn
    // skin would force another colour on it; 0 when the catalogue has no single piece.
    static int DrawSinglePieceSkin(const GameManager& gm);

    ZombieType GetZombieType() const override { return zombieType; }
    GameObject* GetHat() const override { return obj_Hat; }

  protected:
    // The end of a rebirth, for bots and zombies alike: its name tag back, the body solid and
    // tinted again, free and standing, the dead body gone and the live one shown.
    void ReturnToTheField();
    // The poses of the animation table.
    void IdlePose();
    void RunPose();
    void AttackPose(bool ulti);
    void DeadPose();
    void WinPose();
    // Route: the next waypoint, and the current one without advancing.
    void AdvanceRoute();
    Vector3 CurrentRoutePoint() const;
    void FaceTarget();
    void Die();
    void RunningUpkeep();
    void SetAgentEnabled(bool on);
    void SendAgent();
    // The Survival part of a rebirth: a new name, weapon, skin, level, score and profile tier.
    void BecomeNewOpponent(GameManager& gm, const GameSave& save);

    Coroutine outGameDeadTimer_;  // the switch-off 1 s after OutGame_Dead
};

}  // namespace vantorel
