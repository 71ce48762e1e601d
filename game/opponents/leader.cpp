/*
 * Applies a bot's state to its body, steers its nav agent and carries it through death, rebirth
 * and the reset for a match. ReloadAnimation is the hub: on a change of `ani` it sets a pose and,
 * for many states, draws a delay from the bot's profile; between changes only run states get work.
 * Route and pickup code choose pos_TargetMove, and SendAgent passes it to the agent. Die claims a
 * place from the manager's waiting pool and stores the remaining count in idTopPlayer, from which
 * a rebirth in mode 1 picks the new name and profile.
 */
#include "game/opponents/leader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/timer.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/physics/collider.h"
#include "game/combat/effect_entity.h"
#include "game/combat/match_context.h"
#include "game/combat/player_controller.h"
#include "game/data/data_ai.h"
#include "game/data/game_save.h"
#include "game/match/all_nodes.h"
#include "game/match/energy.h"
#include "game/match/game_manager.h"
#include "game/match/name_tags.h"
#include "game/presentation/character_model.h"
#include "game/screens/gui_manager.h"

namespace vantorel {

namespace {

// Lets profile() return a reference even when there is no record; at namespace scope it outlives
// each caller.
const Data_AI kNoProfile{};

// Any state whose name contains "run" in upper or lower case counts, so naming a new state also
// decides whether it gets RunningUpkeep.
bool NameSaysRun(Ani_State ani) {
    std::string name(EnumName(ani));
    // The parameter is unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return name.find("run") != std::string::npos;
}

// Asked by every bot every step: each state's answer is worked out from its name once.
bool IsRunState(Ani_State ani) {
    // One table for all bots: -1 is not worked out yet, 0 is no, 1 is yes. The type is signed char
    // because plain char may be unsigned, and then the test for below 0 would never hold.
    static std::array<signed char, 64> known = [] {
        std::array<signed char, 64> a;
        a.fill(-1);
        return a;
    }();
    const int i = static_cast<int>(ani);
    // A state outside the 64 slots still gets its answer; it is just worked out afresh each time.
    if (i < 0 || i >= static_cast<int>(known.size())) return NameSaysRun(ani);
    signed char& k = known[static_cast<size_t>(i)];
    if (k < 0) k = NameSaysRun(ani) ? 1 : 0;
    return k == 1;
}

float Draw(float min, float max) {
    return Random::Range(min, max);
}

// The pointer leads into gm.listCharSkin, so it must not be kept across a change of that list.
const Data_CharSkin* SkinOf(const GameManager& gm, int idCharSkin) {
    return idCharSkin >= 0 && static_cast<size_t>(idCharSkin) < gm.listCharSkin.size()
               ? &gm.listCharSkin[static_cast<size_t>(idCharSkin)]
               : nullptr;
}

// A valueProperty of 15 gives 0.15. A skin with another property gives 0, so callers can add the
// result to 1 without asking what the skin does.
float SkinBonus(int idCharSkin, Property_CharSkin kind) {
    const GameManager* gm = MatchContext::gm();
    const Data_CharSkin* skin = gm ? SkinOf(*gm, idCharSkin) : nullptr;
    return skin && skin->property == kind ? 0.01f * static_cast<float>(skin->valueProperty) : 0.0f;
}

float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}

}  // namespace

void Leader::Awake() {
    CharacterBase::Awake();
    leader = this;
}

void Leader::OnEnable() {
    ReloadRangeCharSkin();
}

// BaseReach reads the stored bonus and not the skin, so this has to run again after each change of
// idCharSkin.
void Leader::ReloadRangeCharSkin() {
    range_CharSkin = SkinBonus(idCharSkin, Property_CharSkin::Range);
}

void Leader::Start() {
    // None differs from the idle state set next, so the first ReloadAnimation applies the idle
    // pose instead of taking it for done.
    ani_Apply = Ani_State::None;
    ani = Ani_State::OutGame_Idle;
    SetUpRoute();
}

// Starts at the first waypoint. Without AllNodes the old list and target stay; with an empty route
// the target stays.
void Leader::SetUpRoute() {
    idNodeMove = 0;
    AllNodes* nodes = AllNodes::Instance;
    if (!nodes) return;
    listIDNodeMove = nodes->getIDNodeMoveAI(idChar);
    if (!listIDNodeMove.empty()) pos_TargetMove = CurrentRoutePoint();
}

const Data_AI& Leader::profile() const {
    const GameManager* gm = MatchContext::gm();
    if (!gm || idAI < 0 || static_cast<size_t>(idAI) >= gm->listDataAI.size()) return kNoProfile;
    return gm->listDataAI[static_cast<size_t>(idAI)];
}

// With Huge 1 and a speed skin of 10 percent, moveSpeed / 3.4 is multiplied by 1.5 * 1.1 = 1.65.
float Leader::RunSpeed() const {
    const GameManager* gm = MatchContext::gm();
    if (!gm) return 0;
    const float m = 1 + SkinBonus(idCharSkin, Property_CharSkin::Move_Speed);
    return gm->moveSpeed / 3.4f * (Huge + 0.5f) * m;
}

float Leader::BaseReach() const {
    const GameManager* gm = MatchContext::gm();
    if (!gm || idGun < 0 || static_cast<size_t>(idGun) >= gm->listWeapon.size()) return 0;
    const DamageEntityData& d = gm->listWeapon[static_cast<size_t>(idGun)].damagePrefab;
    // The size term is 1 at Huge 0.5 and 1.58 at Huge 1. With speed 10, lifeTime 5 and no skin
    // bonus the reach is 5 and 7.9.
    return (range_CharSkin + 1) * d.speed * ((2 * Huge - 1) * 0.58f + 1) * d.lifeTime / 10;
}

// Any amount of energy above 0 lengthens the reach by half: 5 becomes 7.5. PickupReach builds on
// BaseReach and so does not grow with it.
float Leader::AttackReach() const {
    return BaseReach() * (energy > 0 ? 1.5f : 1.0f);
}

float Leader::PickupReach() const {
    return 1.2f * BaseReach();
}

// --- route ---

Vector3 Leader::CurrentRoutePoint() const {
    // Each missing link falls back to the present target, so callers can assign the result to
    // pos_TargetMove untested.
    AllNodes* nodes = AllNodes::Instance;
    if (!nodes || listIDNodeMove.empty()) return pos_TargetMove;
    // Keeps an index from a longer route inside the present list. The empty list has returned
    // above, so the upper bound is at least 0.
    const size_t at =
        static_cast<size_t>(std::clamp(idNodeMove, 0, static_cast<int>(listIDNodeMove.size()) - 1));
    const int id = listIDNodeMove[at];
    if (id < 0 || static_cast<size_t>(id) >= nodes->nodes_MoveAI.size()) return pos_TargetMove;
    const Transform* point = nodes->nodes_MoveAI[static_cast<size_t>(id)];
    return point ? point->position() : pos_TargetMove;
}

// Wraps around: on a route of four points, index 3 is followed by 0.
void Leader::AdvanceRoute() {
    if (listIDNodeMove.empty()) return;
    idNodeMove += 1;
    if (idNodeMove >= static_cast<int>(listIDNodeMove.size())) idNodeMove = 0;
    pos_TargetMove = CurrentRoutePoint();
}

// --- poses ---

void Leader::SetAgentEnabled(bool on) {
    NavMeshAgent* agent = thisAgent;
    if (!agent) return;
    // Refreshed even when the agent is on already, because size and skin both enter RunSpeed and
    // may have changed.
    if (on) {
        agent->speed = RunSpeed();
        agent->acceleration = followingAccel;
    }
    if (agent->enabled() != on) agent->SetEnabled(on);
}

void Leader::SendAgent() {
    // A switched-off agent gets no destination. The target stays in pos_TargetMove, so a later
    // call can still send it.
    if (NavMeshAgent* agent = thisAgent; agent && agent->isActiveAndEnabled())
        agent->SetDestination(pos_TargetMove);
}

void Leader::IdlePose() {
    SetAnimBool(Ani_Parameter::IsIdle, true);
    SetAnimBool(Ani_Parameter::IsDead, false);
    SetAnimBool(Ani_Parameter::IsAttack, false);
    SetAnimBool(Ani_Parameter::IsWin, false);
    SetAgentEnabled(false);
}

void Leader::RunPose() {
    SetAnimBool(Ani_Parameter::IsIdle, false);
    SetAnimBool(Ani_Parameter::IsDead, false);
    SetAnimBool(Ani_Parameter::IsAttack, false);
    SetAnimBool(Ani_Parameter::IsWin, false);
    // Has to come before SendAgent below, which passes over a disabled agent.
    SetAgentEnabled(true);
    // The body turns with the agent while it runs; the model faces the way the body goes.
    if (Transform* facing = tran_Rotate) facing->SetLocalRotation(Quat::Identity());
    // A bot standing at its target would have nowhere to run, so the route moves on first.
    if (Distance(transform()->position(), pos_TargetMove) < kSkipWaypointDistance) AdvanceRoute();
    SendAgent();
    isAutoAttack = false;
}

// IsIdle keeps the value the previous pose gave it.
void Leader::AttackPose(bool ulti) {
    SetAnimBool(Ani_Parameter::IsDead, false);
    SetAnimBool(Ani_Parameter::IsAttack, true);
    SetAnimBool(Ani_Parameter::IsWin, false);
    SetAnimBool(Ani_Parameter::IsUlti, ulti);
    SetAgentEnabled(false);
}

void Leader::DeadPose() {
    SetAnimBool(Ani_Parameter::IsDead, true);
    SetAgentEnabled(false);
    // The swap from model to obj_Die hangs on `ani`, so the state must be written before this pose
    // is applied.
    const bool dead = ani == Ani_State::Dead_Dead || ani == Ani_State::OutGame_Dead;
    if (obj_Die) obj_Die->SetActive(dead);
    if (characterModel) characterModel->gameObject()->SetActive(!dead);
}

void Leader::WinPose() {
    SetAnimBool(Ani_Parameter::IsIdle, true);
    SetAnimBool(Ani_Parameter::IsDead, false);
    SetAnimBool(Ani_Parameter::IsAttack, false);
    SetAnimBool(Ani_Parameter::IsWin, true);
    SetAgentEnabled(false);
}

void Leader::FaceTarget() {
    Transform* facing = tran_Rotate;
    if (!facing) return;
    if (const CharacterBase* target = charMinDistance) facing->LookAt(target->transform()->position());
    // LookAt also tilts the model towards a target that is higher or lower; keeping only the local
    // yaw levels it again. Without a target this just levels the model.
    facing->SetLocalRotation(Quat::Euler(0, facing->localEulerAngles().y, 0));
}

// --- the state machine's entry actions and upkeep ---

void Leader::ReloadAnimation() {
    if (ani == ani_Apply) {
        if (IsRunState(ani)) RunningUpkeep();
        return;
    }
    // Recorded before the switch, so entry actions and their random draws happen once per state,
    // and an unknown state is logged once and not on every call.
    ani_Apply = ani;
    const Data_AI& ai = profile();
    switch (ani) {
        case Ani_State::Win:
            WinPose();
            break;
        case Ani_State::OutGame_Dead: {
            DeadPose();
            GameObject* self = gameObject();
            outGameDeadTimer_ = Timer::Schedule(this, 1.0f, [self] { self->SetActive(false); });
            break;
        }
        case Ani_State::OutGame_Idle:
        case Ani_State::Attack_IdleWaitAttack:
            IdlePose();
            break;
        case Ani_State::Free_Run:
            RunPose();
            timeDelay = Draw(ai.time_MoveEnemy_Run_Min, ai.time_MoveEnemy_Run_Max);
            break;
        case Ani_State::Free_Idle:
            IdlePose();
            timeDelay = Draw(ai.time_MoveEnemy_Idle_Min, ai.time_MoveEnemy_Idle_Max);
            break;
        case Ani_State::Attack_RunToEnemy:
            RunPose();
            timeDelay = Draw(ai.time_DelayAttack_Min, ai.time_DelayAttack_Max);
            break;
        case Ani_State::Attack_IdleStartAutoAttack:
            IdlePose();
            timeDelay = Draw(ai.time_Attack_Min, ai.time_Attack_Max);
            break;
        case Ani_State::Attack_IdleDelayAttack: {
            IdlePose();
            // c runs from 0 to 99, so a rate_MoveToEnemy of 30 lets 0 to 29 through.
            // isMoveRangeAttack is asked only when that draw fails; if neither applies, timeDelay
            // keeps its earlier value.
            const int c = Random::Range(0, 100);
            if (c < ai.rate_MoveToEnemy) {
                if (NavMeshAgent* agent = thisAgent) agent->updateRotation = true;
                timeDelay = Draw(ai.time_MoveToEnemy_Min, ai.time_MoveToEnemy_Max);
                pos_TargetMove = CurrentRoutePoint();
            } else if (ai.isMoveRangeAttack) {
                if (NavMeshAgent* agent = thisAgent) agent->updateRotation = true;
                timeDelay = Draw(ai.time_MoveRangeAttack_Min, ai.time_MoveRangeAttack_Max);
            }
            break;
        }
        case Ani_State::Attack_Attack:
            AttackPose(false);
            FaceTarget();
            timeDelay_LaunchAttack = kLaunchDelayAttack;
            break;
        case Ani_State::Attack_Ulti:
            AttackPose(true);
            FaceTarget();
            timeDelay_LaunchAttack = kLaunchDelayUlti;
            break;
        case Ani_State::Attack_IdleAfterAttack:
            IdlePose();
            // The chance is rate_NewNode in 100; otherwise the bot keeps its waypoint for the next
            // run.
            if (Random::Range(0, 100) < ai.rate_NewNode) AdvanceRoute();
            break;
        case Ani_State::Attack_RunToDodge:
            RunPose();
            timeDelay = Draw(ai.time_MoveDodge_Min, ai.time_MoveDodge_Max);
            break;
        case Ani_State::Dead_Dead:
            Die();
            break;
        default:
            Log::Error("Lỗi animationState Leader{}", EnumName(ani));
            break;
    }
}

// Keeps a run going between state changes: refreshes the speed, chooses between pickup and
// waypoint, then sends the agent. isMoveToEnergy remembers that a near pickup was already
// considered, so the chance is not drawn again on each call.
void Leader::RunningUpkeep() {
    if (NavMeshAgent* agent = thisAgent) {
        agent->speed = RunSpeed();
        agent->acceleration = followingAccel;
    }
    const GUIManager* gui = MatchContext::gui();
    const Energy* pickup = nullptr;
    if (gui && idMinDistance_Energy >= 0 &&
        static_cast<size_t>(idMinDistance_Energy) < gui->listEnergy.size())
        pickup = gui->listEnergy[static_cast<size_t>(idMinDistance_Energy)];
    // Being near takes a known distance, a pickup whose obj_3D is showing, and a distance below
    // PickupReach. One that is hidden in mid-run therefore ends the detour below.
    const bool near = minDistance_Energy >= 0 && pickup && pickup->obj_3D && pickup->obj_3D->activeSelf() &&
                      minDistance_Energy < PickupReach();
    if (near && !isMoveToEnergy) {
        // Set even if the draw below fails. The bot then keeps its waypoint and does not draw
        // again until it arrives or the pickup is no longer near.
        isMoveToEnergy = true;
        const int c = Random::Range(0, 100);
        if (profile().rate_MoveToItem > static_cast<float>(c))
            pos_TargetMove = pickup->transform()->position();
    } else if (!near && isMoveToEnergy) {
        // The detour never touched idNodeMove, so this is the waypoint the bot was heading for
        // before.
        pos_TargetMove = CurrentRoutePoint();
        isMoveToEnergy = false;
    }
    const float arrive = isMoveToEnergy ? kArriveAtPickup : kArriveAtWaypoint;
    if (Distance(transform()->position(), pos_TargetMove) < arrive) {
        // Also ends a detour: having reached the pickup, the bot goes on to the waypoint after the
        // one it had left.
        AdvanceRoute();
        isMoveToEnergy = false;
    }
    SendAgent();
}

// --- death and rebirth ---

void Leader::Die() {
    DeadPose();
    GUIManager* gui = MatchContext::gui();
    if (MatchContext::isSound()) {
        if (AudioSource* source = audio_Die) {
            // With no clips in the list the source plays the clip it already has.
            if (gui && !gui->list_audio_DieAI.empty())
                source->clip = gui->list_audio_DieAI[static_cast<size_t>(
                    Random::Range(0, static_cast<int>(gui->list_audio_DieAI.size())))];
            source->Play();
        }
    }
    NameTags::FadeOut(*this);
    // Stays off until ReturnToTheField or ResetForMatch turns it on again.
    if (Collider* body = myCollider) body->SetEnabled(false);
    ChangeMaterial(true, -99);
    isCanReborn = false;
    // The place is claimed at death, so two bots cannot share the last one: the first lowers 1 to
    // 0 and the second finds none. With 12 waiting, idTopPlayer becomes 11.
    if (GameManager* gm = MatchContext::gm(); gm && gm->amountAIWait > 0) {
        isCanReborn = true;
        gm->amountAIWait -= 1;
        idTopPlayer = gm->amountAIWait;
    }
    timeDelay = gui && Object::Resolve(gui->formGamePlay.handle()) ? 1.0f : 2.0f;
}

void Leader::Reborn() {
    GameManager* gm = MatchContext::gm();
    if (AllNodes* nodes = AllNodes::Instance) {
        tran_Reborn = nodes->getNodeReborn(idChar);
        if (Transform* at = tran_Reborn) transform()->SetPositionAndRotation(at->position(), at->rotation());
    }
    const GameSave* save = MatchContext::save();
    // In other modes the same bot returns with its name, weapon, skin and level.
    if (gm && save && save->idMode == 1) BecomeNewOpponent(*gm, *save);
    Hp = HpMax;
    // Comes after BecomeNewOpponent, which may have set a new level.
    ScaleChar(level);
    ReturnToTheField();
}

// The closing step of both Leader::Reborn and Corona::Reborn; it undoes the collider, material and
// model changes of a death.
void Leader::ReturnToTheField() {
    if (GameManager* gm = MatchContext::gm()) StartCoroutine(gm->OpenIndicator(idChar));
    if (Collider* body = myCollider) body->SetEnabled(true);
    ChangeMaterial(false, -99);
    // The claimed place is used up now; the next death has to claim another.
    isCanReborn = false;
    charState = Char_State::Free;
    // Only writes the state. ani_Apply still holds the earlier one, so a following ReloadAnimation
    // sees a change.
    ani = Ani_State::OutGame_Idle;
    isRebornCount += 1;
    if (obj_Die) obj_Die->SetActive(false);
    if (characterModel) characterModel->gameObject()->SetActive(true);
}

// Relies on idTopPlayer as Die left it, for the name here and the profile tier at the end. Hit
// points and scale are left to Reborn, which sets them afterwards.
void Leader::BecomeNewOpponent(GameManager& gm, const GameSave& save) {
    // Name: the shuffled name order of the match, at the number of opponents still waiting.
    if (idTopPlayer >= 0 && static_cast<size_t>(idTopPlayer) < gm.list_IDNameShuffed.size()) {
        const int id = gm.list_IDNameShuffed[static_cast<size_t>(idTopPlayer)];
        if (id >= 0 && static_cast<size_t>(id) < gm.listName.size())
            namePlayer = gm.listName[static_cast<size_t>(id)];
    }
    gameObject()->name = "Leader_" + std::to_string(idTopPlayer) + "_" + namePlayer;

    idGun = gm.GetidWeaponAI();
    if (idGun >= 0 && static_cast<size_t>(idGun) < gm.listWeapon.size()) {
        const WeaponData& weapon = gm.listWeapon[static_cast<size_t>(idGun)];
        // The max keeps the range from being empty: a weapon without skins gets idSkin 0.
        idSkin = Random::Range(0, std::max(static_cast<int>(weapon.listSkin.size()), 1));
        if (CharacterModel* model = characterModel)
            model->SetWeaponModel(weapon.rightHandObject, nullptr, nullptr, color, idGun, idSkin, idChar);
    }

    const int skins = static_cast<int>(gm.listCharSkin.size());
    // Rank 0 gives a skin in 50 of 100 cases, rank 1 in 75, and from rank 2 on the draw always
    // passes.
    if (Random::Range(0, 100) < save.rank * 25 + 50 && skins > 0) {
        idCharSkin = Random::Range(0, skins);
        const Data_CharSkin* skin = SkinOf(gm, idCharSkin);
        // A skin tied to a material, meaning its idMaterial is not -1, must match the bot's own;
        // otherwise another is drawn from the front part of the list.
        if (idCharSkin != 0 && skin && skin->idMaterial != -1 && skin->idMaterial != idMaterial)
            idCharSkin = DrawSinglePieceSkin(gm);
    } else {
        idCharSkin = 0;
    }
    if (CharacterModel* model = characterModel) model->SetSkinModel(idCharSkin, this);
    // The skin may have changed above, and range_CharSkin is derived from it.
    ReloadRangeCharSkin();

    energy = 0;
    const GUIManager* gui = MatchContext::gui();
    const vantorel::PlayerController* player = gui ? gui->playerInstance.get() : nullptr;
    const int p = player ? player->level : 0;
    // The upper end is exclusive: a player at level 7 meets levels 3 to 8, one at level 0 meets 0
    // or 1.
    level = std::clamp(Random::Range(p / 2, p + 2), 0, 9999);
    kill_Exp = level;
    const int playerGold = player ? std::max(player->point_gold, 1) : 1;
    const int playerExp = player ? std::max(player->kill_Exp, 1) : 1;
    // Gives the bot the player's ratio of gold to experience: level 5 with 50 gold and 20
    // experience is 12.5, cut to 12. The max above keeps the divisor at 1 or more, and double
    // keeps the product from overflowing an int.
    point_gold = static_cast<int>(static_cast<double>(level) * playerGold / playerExp);

    // Opponents that enter late (few still waiting) get the sharper profiles. Every tier stays
    // below the last profile, which is not an arena bot's.
    const int cap = std::max(static_cast<int>(gm.listDataAI.size()) - 2, 0);
    // Without a mode or map record both stay 0, and an idTopPlayer of 0 or more then ends up with
    // profile 0.
    int start = 0, amountAI = 0;
    if (save.gameMode && save.idMode >= 0 && static_cast<size_t>(save.idMode) < save.gameMode->size()) {
        const int idMap = (*save.gameMode)[static_cast<size_t>(save.idMode)].idMap;
        if (idMap >= 0 && static_cast<size_t>(idMap) < gm.listMap.size()) {
            start = gm.listMap[static_cast<size_t>(idMap)].dataAIStart;
            amountAI = gm.listMap[static_cast<size_t>(idMap)].amountAI;
        }
    }
    // With amountAI 30 and start 3, an idTopPlayer of 0 to 9 gets profile 5, 10 to 19 gets 4, and
    // 20 or more gets 3.
    if (idTopPlayer < amountAI / 3)
        idAI = start + 2;
    else if (idTopPlayer < 2 * amountAI / 3)
        idAI = start + 1;
    else
        idAI = start;
    // With 8 profiles cap is 6, so index 7 is never given out. With two or fewer it is 0.
    idAI = std::clamp(idAI, 0, cap);
}

// Draws from 1 to top - 1: with idMaxCharSkin_NoSet 6 and 20 skins that is 1 to 5. A top of 1 or
// less leaves nothing to draw and gives 0.
int Leader::DrawSinglePieceSkin(const GameManager& gm) {
    const int top = std::min(gm.idMaxCharSkin_NoSet, static_cast<int>(gm.listCharSkin.size()));
    return top > 1 ? Random::Range(1, top) : 0;
}

void Leader::ResetForMatch() {
    // The bot may have been switched off by the timer of OutGame_Dead, so it is woken before the
    // rest is set.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    // A timer still running from OutGame_Dead would otherwise switch the freshly reset bot off
    // within its second.
    StopCoroutine(outGameDeadTimer_);
    outGameDeadTimer_ = {};
    energy = 0;
    BulletCount = 1;
    isRebornCount = 0;
    isCanReborn = false;
    isAutoAttack = false;
    isMoveToEnergy = false;
    isInvincible = false;
    idCharKillBy = -1;
    charMinDistance = nullptr;
    minDistance = -1;
    // -1 means no pickup is known; RunningUpkeep takes one into account only when both values are
    // 0 or more.
    idMinDistance_Energy = -1;
    minDistance_Energy = -1;
    timeDelay = timeDelay_LaunchAttack = timeDelay_AfterAttack = 0;
    if (Collider* body = myCollider) body->SetEnabled(true);
    if (obj_Die) obj_Die->SetActive(false);
    if (characterModel) characterModel->gameObject()->SetActive(true);
    if (EffectEntity* effect = effect_LevelUp) effect->gameObject()->SetActive(false);
    if (targetAttack) targetAttack->SetActive(false);
    SetAgentEnabled(false);
    if (NavMeshObstacle* obstacle = thisObstacle) obstacle->SetEnabled(false);
    if (Transform* facing = tran_Rotate) facing->SetLocalRotation(Quat::Identity());
    charState = Char_State::OutGame;
    // Forces the idle pose to be applied again, even if the bot was idle before the reset.
    ani_Apply = Ani_State::None;
    ani = Ani_State::OutGame_Idle;
    // Back to the first waypoint, so a new match does not continue the old route halfway.
    SetUpRoute();
}

}  // namespace vantorel
