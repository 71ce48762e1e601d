/*
 * Drives the player's fighter from touch input, the nearest enemy and its hit points. FixedUpdate
 * picks the state and stores it in `ani`; LateUpdate hands it to the animator through
 * ReloadAnimation, which acts only when `ani` differs from `ani_Apply`. An attack is a coroutine
 * whose handle, AttackCoroutine, also blocks the next throw until the cool-down ends, unless
 * CancelAttack drops it. Death leads from FixedUpdate to Dead, and from there to Reborn, the
 * revive popup or the end of the match, with `isReborning` keeping that path from starting twice.
 */
#include "game/combat/player_controller.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/ui/tween_scale.h"
#include "game/combat/effect_entity.h"
#include "game/combat/match_context.h"
#include "game/common/plugin_extension.h"
#include "game/common/vibration.h"
#include "game/data/game_save.h"
#include "game/match/all_nodes.h"
#include "game/match/game_manager.h"
#include "game/presentation/character_model.h"
#include "game/presentation/indicator.h"
#include "game/screens/gui_manager.h"
#include "game/screens/touch_rotate_single.h"
#include "game/zombie_city/form_zombie_city.h"

namespace vantorel {

namespace {

// Null for an id outside the catalogue. The sign is tested first, because a negative id cast to
// size_t would become a huge index.
const Data_CharSkin* SkinOf(const GameManager& gm, int idCharSkin) {
    return idCharSkin >= 0 && static_cast<size_t>(idCharSkin) < gm.listCharSkin.size()
               ? &gm.listCharSkin[static_cast<size_t>(idCharSkin)]
               : nullptr;
}

// A skin carries one property, so asking for another kind gives 0. Values are percentages: 15
// becomes 0.15.
float SkinBonus(const GameManager& gm, int idCharSkin, Property_CharSkin kind) {
    const Data_CharSkin* skin = SkinOf(gm, idCharSkin);
    return skin && skin->property == kind ? static_cast<float>(skin->valueProperty) * 0.01f : 0.0f;
}

}  // namespace

// The qualified name reaches the static field; inside this class a bare `PlayerController` would
// mean the class itself.
void PlayerController::Awake() {
    CharacterBase::Awake();
    CharacterBase::PlayerController = this;
    isCanMove = false;
}

// A failed set-up leaves `setUp_` false, so the next enable tries again; after a success, later
// enables leave the fighter as it is.
void PlayerController::OnEnable() {
    // Once, as soon as the save record and the catalogue are there to dress it from.
    if (!setUp_) setUp_ = SetUpFromSave();
}

bool PlayerController::SetUpFromSave() {
    amountOpen_Shield = 0;
    isReborn_VideoAds = false;
    idChar = 0;
    GameManager* gm = MatchContext::gm();
    const GameSave* save = MatchContext::save();
    if (!gm || !save) return false;
    idMaterial = save->idMaterial;
    namePlayer = save->user_name;
    rank = save->rank;
    idGun = save->idWeapon;
    idSkin = save->idSkin;
    idCharSkin = save->idCharSkin;
    // The colour is taken from the saved material before a skin may replace `idMaterial` below, so
    // it keeps following the player's own choice.
    if (idMaterial >= 0 && static_cast<size_t>(idMaterial) < gm->listColors.size())
        color = gm->listColors[static_cast<size_t>(idMaterial)];
    if (const Data_CharSkin* skin = SkinOf(*gm, idCharSkin); skin && skin->idMaterial >= 0)
        idMaterial = skin->idMaterial;
    range_CharSkin = SkinBonus(*gm, idCharSkin, Property_CharSkin::Range);
    if (CharacterModel* model = characterModel) {
        if (idGun >= 0 && static_cast<size_t>(idGun) < gm->listWeapon.size())
            model->SetWeaponModel(gm->listWeapon[static_cast<size_t>(idGun)].rightHandObject, nullptr,
                                  nullptr, color, idGun, idSkin, idChar);
        model->SetSkinModel(idCharSkin, this);
    }
    upgradeRangUI = MatchContext::isZombieCity() ? MatchContext::upgradeValue(Property::AttackRange) : 0.0f;
    ChangeMaterial(false, -99);
    return true;
}

// At Huge 0.5 the size factor is 1, at Huge 1 it is 1.58. With speed 20, lifeTime 5 and no bonuses
// the reach is 10, or 15.8 at Huge 1, and 23.7 there with energy. Upgrade and skin bonuses add up:
// 0.1 and 0.05 give × 1.15. An unknown weapon gives 0, which no distance can be below, so nothing
// is attacked.
float PlayerController::AttackRange(const CharacterBase& fighter, float upgradeRangUI) {
    const GameManager* gm = MatchContext::gm();
    if (!gm || fighter.idGun < 0 || static_cast<size_t>(fighter.idGun) >= gm->listWeapon.size()) return 0;
    const DamageEntityData& d = gm->listWeapon[static_cast<size_t>(fighter.idGun)].damagePrefab;
    return (upgradeRangUI + 1 + fighter.range_CharSkin) * d.speed * ((fighter.Huge * 2 - 1) * 0.58f + 1) *
           d.lifeTime / 10 * (fighter.energy > 0 ? 1.5f : 1.0f);
}

// A stopped routine never reaches its own last line, so the flag is cleared here. Stopped before
// Launch, the attack throws nothing and keeps its energy. `ani` is left to the caller.
void PlayerController::CancelAttack() {
    isPlayingAttackAnim = false;
    StopCoroutine(AttackCoroutine);
    AttackCoroutine = {};
}

void PlayerController::FixedUpdate() {
    GameManager* gm = MatchContext::gm();
    // A fighter posing for a picture keeps the pose, also once the match has ended.
    if (!gm || isStopUpdate) return;
    if (gm->isGameEnded) {
        // Win is set from outside this step and must survive it; any other state settles to Dead
        // or Idle by hit points.
        if (ani != Ani_State::Win) ani = Hp <= 0 ? Ani_State::Dead : Ani_State::Idle;
        return;
    }
    if (!gm->isGameRunning) return;
    GUIManager* gui = MatchContext::gui();

    if (Hp <= 0) {
        ani = Ani_State::Dead;
        isCanMove = false;
        CancelAttack();
        if (effect_LevelUp && effect_LevelUp->gameObject()->activeSelf())
            effect_LevelUp->gameObject()->SetActive(false);
        // The branch above repeats in every step while Hp is 0 or less; this part runs once per
        // death, since Dead sets `isReborning` first thing and only Reborn clears it.
        if (!isReborning) {
            if (myCollider) myCollider->SetEnabled(false);
            ChangeMaterial(true, -99);
            if (MatchContext::isSound() && gui && audio_Die && !gui->list_audio_Die.empty()) {
                const int pick = Random::Range(0, static_cast<int>(gui->list_audio_Die.size()));
                audio_Die->PlayOneShot(gui->list_audio_Die[static_cast<size_t>(pick)]);
            }
            TellNameTagDied();
            StartCoroutine(Dead());
        }
        return;
    }

    Transform* facing = tran_Rotate ? tran_Rotate.get() : transform();
    const bool paused = gui && gui->isPausePopupShown();
    if (TouchRotateSingle::isHeld && isCanMove && !paused) {
        CancelAttack();
        ani = Ani_State::Run;
        // The direction is read before the steering below is applied, so a turn bends the path
        // from the next step on.
        moveDirection = facing->forward() * speed;
        if (CharacterController* body = controller) body->Move(moveDirection * Time::fixedDeltaTime());
        const Vector3 steer = TouchRotateSingle::eulerRotation;
        if (steer != Vector3(0.0f)) facing->SetRotation(Quat::LookRotation(steer));
    } else {
        // Only Run is reset; Attack and Ulti belong to the running AttackRoutine and must play
        // out.
        if (ani == Ani_State::Run) ani = Ani_State::Idle;
        CharacterBase* enemy = charMinDistance;
        // The running-coroutine test covers the cool-down too, when `ani` is already back to Idle.
        if (enemy && isWeaponModelShown() && !IsCoroutineRunning(AttackCoroutine) && minDistance >= 0 &&
            minDistance < AttackRange()) {
            // The height difference is dropped to keep the turn level. An enemy on the very same
            // spot leaves no direction, so the facing stays.
            Vector3 to = enemy->transform()->position() - transform()->position();
            to.y = 0;
            if (to != Vector3(0.0f)) facing->SetRotation(Quat::LookRotation(to));
            AttackCoroutine = StartCoroutine(AttackRoutine(0));
        }
    }

    // The target marker: only the nearest enemy within reach wears it.
    if (gui) {
        // Every other fighter's marker is switched off in the same pass, so a former target loses
        // it when the nearest enemy changes.
        const bool inReach = charMinDistance && minDistance >= 0 && minDistance < AttackRange();
        for (const Ref<CharacterBase>& ref : gui->listAllChar) {
            CharacterBase* other = ref;
            if (!other || other == this || !other->targetAttack) continue;
            other->targetAttack->SetActive(inReach && other == charMinDistance.get());
        }
    }

    Vector3 p = transform()->position();
    if (p.y != 0) {
        p.y = 0;
        transform()->SetPosition(p);
    }
}

void PlayerController::LateUpdate() {
    ReloadAnimation();
}

// Animator flags keep their values between states, so each case has to clear those an earlier
// state could have left on. A new state must do the same.
void PlayerController::ReloadAnimation() {
    if (ani == ani_Apply) return;
    ani_Apply = ani;
    using P = Ani_Parameter;
    switch (ani) {
        case Ani_State::Idle:
            SetAnimBool(P::IsIdle, true), SetAnimBool(P::IsDead, false), SetAnimBool(P::IsAttack, false);
            SetAnimBool(P::IsWin, false), SetAnimBool(P::IsDance, false);
            break;
        case Ani_State::Run:
            SetAnimBool(P::IsIdle, false), SetAnimBool(P::IsDead, false), SetAnimBool(P::IsAttack, false);
            SetAnimBool(P::IsWin, false);
            break;
        case Ani_State::Attack:
            SetAnimBool(P::IsDead, false), SetAnimBool(P::IsAttack, true), SetAnimBool(P::IsUlti, false);
            SetAnimBool(P::IsWin, false);
            break;
        // Ulti is an attack with IsUlti added. Idle and Run leave IsUlti set, which is why the
        // plain Attack case clears it.
        case Ani_State::Ulti:
            SetAnimBool(P::IsDead, false), SetAnimBool(P::IsAttack, true), SetAnimBool(P::IsUlti, true);
            SetAnimBool(P::IsWin, false);
            break;
        case Ani_State::Dance:
            SetAnimBool(P::IsIdle, true), SetAnimBool(P::IsDead, false), SetAnimBool(P::IsAttack, false);
            SetAnimBool(P::IsWin, false), SetAnimBool(P::IsDance, true);
            break;
        case Ani_State::Dead:
            SetAnimBool(P::IsDead, true);
            break;
        case Ani_State::Win:
            SetAnimBool(P::IsDead, false), SetAnimBool(P::IsWin, true);
            break;
        default:
            Log::Error("Lỗi animationState Player {}", EnumName(ani));
            break;
    }
    // The death object and the model swap places: one is shown exactly when the other is hidden.
    const bool dead = ani == Ani_State::Dead;
    if (obj_Die) obj_Die->SetActive(dead);
    if (characterModel) characterModel->gameObject()->SetActive(!dead);
}

// Wind-up, throw, follow-through, cool-down. A plain attack lasts 0.23 + 0.26 + 1.0 = 1.49 s, a
// strong one 0.36 + 0.36 + 1.0 = 1.72 s; in Vazodo Rero the last wait is 0.3 s instead of 1.0.
Routine PlayerController::AttackRoutine(int /*actionId*/) {
    isPlayingAttackAnim = true;
    // Sampled once, so the second wait stays the long one after the throw has set `energy` to 0.
    const bool strong = energy > 0;
    ani = strong ? Ani_State::Ulti : Ani_State::Attack;
    co_await WaitForSeconds{strong ? 0.36f : 0.23f};
    const GameManager* gm = MatchContext::gm();
    // Checked again after the wait, during which the fighter may have died or the manager gone.
    if (Hp > 0 && gm && idGun >= 0 && static_cast<size_t>(idGun) < gm->listWeapon.size()) {
        const bool growing = ani == Ani_State::Ulti;
        MatchContext::gm()->listWeapon[static_cast<size_t>(idGun)].Launch(this, growing);
        if (growing) {
            energy = 0;
            if (TweenScale* fake = twn_Scale_RangeAttack_Fake) {
                fake->delay = 0.35f;
                PluginExtension::PlayZToA(fake);
            }
        }
    }
    ShowWeaponModel(false);
    // Runs as a coroutine of its own, so CancelAttack, which stops only AttackCoroutine, does not
    // stop it.
    StartCoroutine(EnableWeapon());
    co_await WaitForSeconds{strong ? 0.36f : 0.26f};
    ani = Ani_State::Idle;
    co_await WaitForSeconds{MatchContext::isZombieCity() ? 0.3f : 1.0f};
    isPlayingAttackAnim = false;
}

// The bonuses are added, not multiplied. With moveSpeed 5 at Huge 0.5 the plain speed is 5 × 1 × 1
// + 0.2 = 5.2; a 10 % skin together with MoveFaster gives 5 × 1.35 + 0.2 = 6.95.
void PlayerController::ReloadSpeed() {
    const GameManager* gm = MatchContext::gm();
    if (!gm) return;
    const float B = SkinBonus(*gm, idCharSkin, Property_CharSkin::Move_Speed);
    const float U = MatchContext::isZombieCity() ? MatchContext::upgradeValue(Property::MoveSpeed) : 0.0f;
    const float M = MatchContext::hasAbility(Ability::MoveFaster) ? 1.25f : 1.0f;
    speed = gm->moveSpeed * (Huge + 0.5f) * (B + U + M) + 0.2f;
}

// `Huge` must already hold the new size when this is called. It also refreshes `upgradeRangUI`,
// which AttackRange() reads.
void PlayerController::ReloadRangeUI(float huge_old) {
    TweenScale* ring = twn_Scale_RangeAttack;
    const GameManager* gm = MatchContext::gm();
    if (!ring || !gm) return;
    upgradeRangUI = MatchContext::isZombieCity() ? MatchContext::upgradeValue(Property::AttackRange) : 0.0f;
    const float rangeUI = idGun >= 0 && static_cast<size_t>(idGun) < gm->listWeapon.size()
                              ? gm->listWeapon[static_cast<size_t>(idGun)].rangeAttackUI
                              : 1.0f;
    // The ring is a child of the fighter: its on-screen size stays continuous while the fighter
    // rescales, then it eases to the new reach.
    ring->from = ring->transform()->localScale() * (Huge > 0 ? huge_old / Huge : 1.0f);
    // With rangeUI 2, Huge 1 and a 0.1 upgrade the target scale is 2 / 1.15 × 1.1, about 1.91.
    ring->to = Vector3(1.0f) * rangeUI / ((Huge * 2 - 1) * 0.15f + 1) * (upgradeRangUI + 1 + range_CharSkin);
    PluginExtension::PlayAToZ(ring);
    // The enlarged ring of a held energy shows the reach half again as long.
    if (TweenScale* fake = twn_Scale_RangeAttack_Fake) fake->to = ring->to * 1.5f;
}

Routine PlayerController::Dead() {
    isReborning = true;
    Vibration::Vibrate(MatchContext::isIOS() ? 6 : 25);
    co_await WaitForSeconds{1.5f};
    GameManager* gm = MatchContext::gm();
    if (!gm) co_return;
    // In Survival the placing is fixed here, before any revive, and the free Revive branch is
    // never tried.
    if (MatchContext::mode() == 1) {
        topPlayerSurrvival = gm->amountAIWait + gm->amountAIAlive;
    } else if (isRebornCount <= 0 && gm->ability_Cur == Ability::Revive) {
        // The free re-entry counts as one, so that the next death opens the revive offer.
        Reborn(1);
        co_return;
    }
    // A player already revived by video gets no second offer.
    if (isReborn_VideoAds)
        gm->StopGameByPlayerDead();
    else
        OpenReviveOrEnd();
}

void PlayerController::OpenReviveOrEnd() {
    // The revive offer decides: a revive, or the end of the match by the player's death.
    if (GUIManager* gui = MatchContext::gui()) {
        gui->ShowPopup_Revive();
    } else if (GameManager* gm = MatchContext::gm()) {
        gm->StopGameByPlayerDead();
    }
}

void PlayerController::Reborn(int pointRevive) {
    if (TweenScale* fake = twn_Scale_RangeAttack_Fake) fake->gameObject()->SetActive(true);
    GameManager* gm = MatchContext::gm();
    GUIManager* gui = MatchContext::gui();
    AllNodes* nodes = AllNodes::Instance;
    Transform* point = nullptr;
    if (MatchContext::isZombieCity()) {
        const GameSave* save = MatchContext::save();
        const Data_Level* day = gm && save ? gm->catalogue.DayRecord(save->zombie_level) : nullptr;
        // With maxEnemyExist 20 this is true while fewer than 10 opponents are alive or waiting.
        // Negative counts are taken as 0, and a missing day record gives false.
        const bool isReborn =
            day && static_cast<float>(day->maxEnemyExist) * 0.5f >
                       static_cast<float>(std::max(gm->amountAIAlive, 0) + std::max(gm->amountAIWait, 0));
        if (nodes) {
            const std::vector<Transform*> list = nodes->getNode_StartGame(isReborn);
            if (!list.empty()) point = list[0];
            // Every living opponent moves to the next points, in slot order.
            size_t next = 1;
            if (gui)
                for (const Ref<CharacterBase>& ref : gui->listAllChar) {
                    CharacterBase* other = ref;
                    if (!other || other == this || other->Hp <= 0) continue;
                    // When the points run out, the remaining opponents stay where they are.
                    if (next >= list.size()) break;
                    other->transform()->SetPositionAndRotation(list[next]->position(),
                                                               list[next]->rotation());
                    ++next;
                }
        }
        amountOpen_Shield = 0;
        ReloadShieldIcons();
    } else {
        if (nodes) {
            std::vector<NodeFighter> fighters;
            // Dead fighters are passed on as well, each with its Hp; empty slots are skipped.
            if (gui)
                for (const Ref<CharacterBase>& ref : gui->listAllChar)
                    if (const CharacterBase* c = ref) fighters.push_back({c->transform()->position(), c->Hp});
            point = nodes->getNodeReborn(0, fighters);
        }
        ScaleChar(level);
    }
    // Without a point the fighter revives where it fell.
    if (point) transform()->SetPositionAndRotation(point->position(), point->rotation());
    // This and the refill of Hp belong together: cleared alone, the next physics step would start
    // another death.
    isReborning = false;
    Hp = HpMax;
    if (gm) StartCoroutine(gm->OpenIndicator(0));
    if (myCollider) myCollider->SetEnabled(true);
    ChangeMaterial(false, -99);
    isCanMove = true;
    // Leaving Dead makes the next ReloadAnimation show the model again and hide the death object.
    ani = Ani_State::Idle;
    isRebornCount += pointRevive;
}

void PlayerController::ReloadShieldIcons() {
    const GUIManager* gui = MatchContext::gui();
    if (FormZombieCity* form = gui ? gui->formZombieCity.get() : nullptr) form->ReloadShield();
}

void PlayerController::TellNameTagDied() {
    if (Indicator* tag = indicator) tag->OnDeath();
}

// Overwrites `ani`, so the caller must note the old state first and give it to EndShot. The pose
// is applied at once rather than at the next LateUpdate.
void PlayerController::StartShot() {
    ani = Ani_State::Idle;
    isStopUpdate = true;
    ReloadAnimation();
    ChangeMaterial(false, -99);
}

// A fighter that was dead gets its death material back, and control resumes only once the old look
// is restored.
void PlayerController::EndShot(Ani_State aniOld) {
    ani = aniOld;
    ReloadAnimation();
    ChangeMaterial(aniOld == Ani_State::Dead, -99);
    isStopUpdate = false;
}

}  // namespace vantorel
