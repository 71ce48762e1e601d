/*
 * Takes a zombie from walking its route through chase and bite to death and rebirth. `ani` holds
 * the state asked for and ani_Apply the one last applied; ReloadAnimation compares them to choose
 * between entry actions and upkeep. Speeds come from the game manager, the zombie's size and the
 * current day, and reach the nav agent separately from the destination in pos_TargetMove. A death
 * starts a timed routine that either switches the object off or calls Reborn, which may make the
 * boss; FormZombieCity::haveBoss is the flag all zombies share for that.
 */
#include "game/opponents/corona.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/physics/collider.h"
#include "game/combat/match_context.h"
#include "game/combat/player_controller.h"
#include "game/data/data_level.h"
#include "game/data/game_save.h"
#include "game/match/all_nodes.h"
#include "game/match/game_manager.h"
#include "game/presentation/character_model.h"
#include "game/presentation/indicator.h"
#include "game/screens/gui_manager.h"
#include "game/zombie_city/form_zombie_city.h"

namespace vantorel {

namespace {

float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}

}  // namespace

// --- the day and the speeds ---

const Data_Level* Corona::Day() {
    const GameManager* gm = MatchContext::gm();
    const GameSave* save = MatchContext::save();
    // Rules out a division by zero, and a negative level, whose remainder would become a huge
    // index as size_t.
    if (!gm || !save || gm->MAX_DAY <= 0 || save->zombie_level < 0) return nullptr;
    // With MAX_DAY 5, level 13 is cycle 2, day 3, both counted from 0.
    const size_t cycle = static_cast<size_t>(save->zombie_level / gm->MAX_DAY);
    const size_t day = static_cast<size_t>(save->zombie_level % gm->MAX_DAY);
    if (cycle >= gm->listDataLevel.size() || day >= gm->listDataLevel[cycle].listLevel.size()) return nullptr;
    return &gm->listDataLevel[cycle].listLevel[day];
}

// With maxDay 5 the levels 4, 9 and 14 are boss days. With a maxDay of 4 or less the remainder
// never reaches 4, so there is none.
bool Corona::IsBossDay(int zombie_level, int maxDay) {
    return maxDay > 0 && zombie_level >= 0 && zombie_level % maxDay == kBossDay;
}

// The dog bonus is added to the multiplier, not multiplied: a day at 1.2 gives a dog 1.5. Without
// a day record the multiplier is 1.
float Corona::DaySpeedFactor() const {
    const Data_Level* day = Day();
    return (day ? day->multi_Speed : 1.0f) + (zombieType == ZombieType::Dog ? kDogSpeedBonus : 0.0f);
}

// Size enters as Huge + 0.5, so Huge 0.5 gives moveSpeed / 3.4 and Huge 1 gives 1.5 times that.
// Without a game manager the result is 0.
float Corona::ChaseSpeed() const {
    const GameManager* gm = MatchContext::gm();
    const float V = gm ? gm->moveSpeed / 3.4f * (Huge + 0.5f) : 0.0f;
    return V * DaySpeedFactor() * (FormZombieCity::is15Enemy ? kLastFifteenChase : 1.0f);
}

float Corona::ChaseAccel() const {
    return followingAccel * DaySpeedFactor() * (FormZombieCity::is15Enemy ? kLastFifteenChase : 1.0f);
}

// The bonus is added before the last-fifteen factor and grows with it: V 1 on a day factor of 1
// gives 1.2, and 1.2 * 1.45 = 1.74 for the last fifteen.
float Corona::BiteSpeed() const {
    const GameManager* gm = MatchContext::gm();
    const float V = gm ? gm->moveSpeed / 3.4f * (Huge + 0.5f) : 0.0f;
    return (V * DaySpeedFactor() + kBiteBonus) * (FormZombieCity::is15Enemy ? kLastFifteenBite : 1.0f);
}

float Corona::BiteAccel() const {
    return (followingAccel * DaySpeedFactor() + kBiteBonus) *
           (FormZombieCity::is15Enemy ? kLastFifteenBite : 1.0f);
}

// Without a player the present target comes back, so assigning the result to pos_TargetMove
// changes nothing.
Vector3 Corona::PlayerPosition() const {
    const GUIManager* gui = MatchContext::gui();
    const vantorel::PlayerController* player = gui ? gui->playerInstance.get() : nullptr;
    return player ? player->transform()->position() : pos_TargetMove;
}

// --- life cycle ---

void Corona::Awake() {
    leader = this;
    zombie = this;
}

void Corona::Start() {
    ani = Ani_State::Walk;
    ani_Apply = Ani_State::None;
    for (Ani_Parameter p : {Ani_Parameter::IsWalk, Ani_Parameter::IsWin, Ani_Parameter::IsBite})
        dic_AniParams[p] = Animator::StringToHash(EnumName(p));
    // A zombie bites; the weapon the match set-up hands every opponent stays out of its hands.
    ShowWeaponModel(false);
    // The order matters: SetUpRoute picks pos_TargetMove, SetAgent switches the agent on, and
    // SendAgent does nothing while the agent is off.
    SetUpRoute();
    SetAgent(true, kWalkSpeed, kWalkAccel);
    SendAgent();
}

void Corona::SetAgentSpeed(float speed, float accel) {
    if (NavMeshAgent* agent = thisAgent) {
        agent->speed = speed;
        agent->acceleration = accel;
    }
}

void Corona::SetAgent(bool on, float speed, float accel) {
    SetAgentSpeed(speed, accel);
    if (NavMeshAgent* agent = thisAgent; agent && agent->enabled() != on) agent->SetEnabled(on);
}

// --- contact ---

void Corona::OnTriggerEnter(Collider& other) {
    // Hp is tested as well as `ani`, so a zombie without hit points does no harm even before its
    // state says Dead.
    if (!other.CompareTag("Player") || ani == Ani_State::Dead || Hp <= 0) return;
    vantorel::PlayerController* player = other.GetComponentInParent<vantorel::PlayerController>();
    if (player && player->Hp > 0) player->ReceiveDamage(this, 1);
}

// --- the state machine's entry actions and upkeep ---

void Corona::ReloadAnimation() {
    if (ani == ani_Apply) {
        switch (ani) {
            case Ani_State::Attack_Zombie:
                // Only pos_TargetMove follows the player here. The agent keeps its old destination
                // until BiteDone sends it to the newest target.
                pos_TargetMove = PlayerPosition();
                SetAgentSpeed(BiteSpeed(), BiteAccel());
                break;
            case Ani_State::Run:
                pos_TargetMove = PlayerPosition();
                // Worked out again on each call, because is15Enemy can change in the middle of a
                // chase.
                SetAgentSpeed(ChaseSpeed(), ChaseAccel());
                SendAgent();
                break;
            case Ani_State::Walk:
                if (Distance(transform()->position(), pos_TargetMove) < kSkipWaypointDistance) AdvanceRoute();
                SendAgent();
                break;
            default:
                break;
        }
        return;
    }
    // Recorded before the entry actions, so the next call with the same state takes the upkeep
    // branch above.
    ani_Apply = ani;
    switch (ani) {
        case Ani_State::Walk:
            SetAgent(true, kWalkSpeed, kWalkAccel);
            SetAnimBool(Ani_Parameter::IsWalk, true);
            SetAnimBool(Ani_Parameter::IsWin, false);
            if (Distance(transform()->position(), pos_TargetMove) < kSkipWaypointDistance) AdvanceRoute();
            SendAgent();
            break;
        case Ani_State::Run:
            SetAgent(true, ChaseSpeed(), ChaseAccel());
            SetAnimBool(Ani_Parameter::IsWalk, false);
            SetAnimBool(Ani_Parameter::IsWin, false);
            pos_TargetMove = PlayerPosition();
            SendAgent();
            break;
        case Ani_State::Dead:
            EnterDead();
            break;
        case Ani_State::Win:
            if (NavMeshAgent* agent = thisAgent; agent && agent->enabled()) agent->SetEnabled(false);
            SetAnimBool(Ani_Parameter::IsWin, true);
            break;
        case Ani_State::Attack_Zombie:
            SetAnimBool(Ani_Parameter::IsBite, true);
            // One bite at a time: a new bite's second starts afresh.
            StopCoroutine(biteDone_);
            // The handle is kept for the next entry's StopCoroutine. Otherwise, with a bite begun
            // 0.6 s after another, the older routine would clear IsBite only 0.4 s into the new
            // one.
            biteDone_ = StartCoroutine(BiteDone());
            SetAgent(true, BiteSpeed(), BiteAccel());
            SetAnimBool(Ani_Parameter::IsWalk, false);
            SetAnimBool(Ani_Parameter::IsWin, false);
            pos_TargetMove = PlayerPosition();
            break;
        default:
            Log::Error("Lỗi animationState Zombie{}", EnumName(ani));
            break;
    }
    // Runs after every state change, so leaving Dead for another state hides obj_Die and shows the
    // model again.
    const bool dead = ani == Ani_State::Dead;
    if (obj_Die) obj_Die->SetActive(dead);
    if (characterModel) characterModel->gameObject()->SetActive(!dead);
}

// Does not ask which state the zombie is in by now. If it died within the second, the agent is off
// and SendAgent does nothing.
Routine Corona::BiteDone() {
    co_await WaitForSecondsRealtime{kBiteSeconds};
    SetAnimBool(Ani_Parameter::IsBite, false);
    SendAgent();
}

// --- death and rebirth ---

void Corona::EnterDead() {
    // The agent comes back on with the next Walk, Run or bite entry, the obstacle in Reborn.
    if (NavMeshAgent* agent = thisAgent; agent && agent->enabled()) agent->SetEnabled(false);
    if (NavMeshObstacle* obstacle = thisObstacle; obstacle && obstacle->enabled())
        obstacle->SetEnabled(false);
    if (Indicator* tag = indicator) tag->OnDeath();
    StartCoroutine(RebirthCountdown());
}

Routine Corona::RebirthCountdown() {
    co_await WaitForSecondsRealtime{kRebornSeconds};
    // Fetched after the wait, so the pool is judged as it stands at the moment of rebirth, not at
    // the death.
    GameManager* gm = MatchContext::gm();
    if (!gm || gm->amountAIWait <= 0 || zombieType == ZombieType::Boss) {
        // Nobody waits for this place (or the boss fell): out for the rest of the day.
        gameObject()->SetActive(false);
        co_return;
    }
    isCanReborn = true;
    // Takes one place and stores the lowered count: 7 waiting becomes 6, and idTopPlayer is 6. The
    // pool cannot go below 0 here, since an empty one returned above.
    gm->amountAIWait -= 1;
    idTopPlayer = gm->amountAIWait;
    Reborn();
}

void Corona::Reborn() {
    if (NavMeshObstacle* obstacle = thisObstacle) obstacle->SetEnabled(true);
    if (AllNodes* nodes = AllNodes::Instance) {
        tran_Reborn = nodes->getNodeReborn_ZombieCity(idChar);
        if (Transform* at = tran_Reborn) transform()->SetPositionAndRotation(at->position(), at->rotation());
    }
    Hp = HpMax;
    // zombieType is still the old one here; if the boss is due, BecomeBossIfDue changes it and
    // takes the hat off again.
    if (zombieType == ZombieType::Zombie_Hat)
        if (GameObject* hat = obj_Hat) hat->SetActive(true);
    BecomeBossIfDue();
    ReturnToTheField();
}

bool Corona::BecomeBossIfDue() {
    GameManager* gm = MatchContext::gm();
    const GameSave* save = MatchContext::save();
    const Data_Level* day = Day();
    if (!gm || !save || !day || FormZombieCity::haveBoss || !IsBossDay(save->zombie_level, gm->MAX_DAY))
        return false;
    // Negative counts are taken as 0. With maxEnemyExist 20 the sum has to be 29 or less; 30 still
    // means no boss.
    if (std::max(gm->amountAIAlive, 0) + std::max(gm->amountAIWait, 0) >=
        day->maxEnemyExist + kBossCountMargin)
        return false;
    zombieType = ZombieType::Boss;
    FormZombieCity::haveBoss = true;
    isBoss = true;
    namePlayer = "Boss";
    gameObject()->name = "Leader_" + std::to_string(gm->amountAIWait) + "_" + "Boss";

    const int cycle = save->zombie_level / gm->MAX_DAY;
    // Level 9 with MAX_DAY 5 is cycle 1, which gives 12 + 3 = 15 hit points and, below, model 1;
    // even cycles take model 0.
    Hp = HpMax = BossHp(cycle);
    // The boss wears its own hat only: a hat zombie's mini-boss hat comes off.
    if (GameObject* hat = obj_Hat) hat->SetActive(false);
    if (CharacterModel* model = characterModel) model->SetBossModel(cycle % 2);

    level = kBossLevel;
    kill_Exp = point_gold = gm->amountKill_NextAbility.size() > 1 ? gm->amountKill_NextAbility[1] : 0;
    ScaleChar(kBossLevel);

    // Slot 16 needs a list of at least 17 tags; with a shorter one the zombie keeps the indicator
    // it has.
    if (GUIManager* gui = MatchContext::gui();
        gui && static_cast<size_t>(kBossTag) < gui->listIndicator.size()) {
        indicator = gui->listIndicator[static_cast<size_t>(kBossTag)];
        if (Indicator* tag = indicator) tag->setUpIndicator(this);
    }
    return true;
}

}  // namespace vantorel
