/*
 * Flies one thrown weapon from being switched on until it switches itself off, and deals its hits.
 * OnEnable resets the last flight's state, derives reach, speed and size from the attacker, and
 * starts the timer that ends the flight or turns it back; Update then steers, spins and grows the
 * weapon. StopWeapon halts it in place, while DestroyWeapon damages a fighter and leaves the
 * effect and the switch-off to ShowHit. The attacker and isGrowing must be set before the object
 * is enabled, because OnEnable reads them.
 */
#include "game/combat/damage_entity.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/combat/card_particle.h"
#include "game/combat/character_base.h"
#include "game/combat/combat_prefabs.h"
#include "game/combat/match_context.h"
#include "game/match/game_manager.h"
#include "game/presentation/character_model.h"
#include "game/screens/gui_manager.h"

namespace vantorel {

namespace {

// Heights between which a flying weapon holds its level (units above the ground plane).
constexpr float kSinkAbove = 0.22f;
constexpr float kRiseBelow = 0.0f;

// The default size 0.5 gives 1, so speed is unchanged; a size of 1 gives 1.58, so a fighter twice
// as big throws 58 % faster, not twice as fast.
float SizeFactor(float huge) {
    return (huge * 2 - 1) * 0.58f + 1;
}

}  // namespace

void DamageEntity::OnEnable() {
    isDestroyed = isStop = isComingBack = false;
    // Fighters hit on the previous flight would otherwise be immune to this one.
    list_ApplyDamage.clear();
    CharacterBase* thrower = attacker;
    const float huge = thrower ? thrower->Huge : 0.5f;
    const float rangeUpgrade =
        MatchContext::isZombieCity() ? MatchContext::upgradeValue(Property::AttackRange) : 0.0f;
    // The bonuses add up before multiplying: a skin bonus of 0.2 and an upgrade of 0.3 make a
    // lifetime of 1 s last 1.5 s.
    lifeTimeTotal = lifeTime * (1 + (thrower ? thrower->range_CharSkin : 0.0f) + rangeUpgrade);
    speed = speedTemplate * SizeFactor(huge) * (isGrowing ? 2.0f : 1.0f);

    // The flying copy wears the colours and texture of the weapon in the thrower's hand.
    const Renderer* held = thrower && thrower->characterModel && thrower->characterModel->weapon
                               ? thrower->characterModel->weapon->mesh3D.get()
                               : nullptr;
    if (meshRenderer && held) {
        const auto& from = held->sharedMaterials();
        auto to = meshRenderer->materials();
        // The loop ends at the shorter of the two material lists, so the models may differ in
        // their number of materials.
        for (size_t i = 0; i < to.size() && i < from.size(); ++i) {
            to[i]->SetColor(from[i]->color());
            to[i]->SetMainTexture(from[i]->mainTexture());
        }
    }
    if (tran_Rotate) tran_Rotate->SetLocalRotation(Quaternion(1, 0, 0, 0));
    // At the default size of 0.5 this is a scale of 1. It also undoes any growth left from an
    // earlier flight.
    transform()->SetLocalScale(Vector3(huge * 2));

    if (MatchContext::isSound() && audioSource && audioClip_Attack) {
        // More weapons per throw, a quieter throw each: from 11 on it is silent.
        const float volume = 1.1f - 0.1f * static_cast<float>(thrower ? thrower->BulletCount : 1);
        if (volume > 0) audioSource->PlayOneShot(audioClip_Attack, volume);
    }
    // A reused copy must not carry its last flight's velocity into the next physics step.
    if (TempRigidbody) TempRigidbody->velocity = GetForwardVelocity();
    // For a returning weapon the time covers only the way out. The way back has no timer: it ends
    // when the thrower catches the weapon or is dead, or when the weapon is stopped.
    StartCoroutine(isComeBack ? ComeBackLater(lifeTimeTotal) : SwitchOffLater(lifeTimeTotal));
}

Routine DamageEntity::ComeBackLater(float seconds) {
    co_await WaitForSeconds{seconds};
    isComingBack = true;
}

Routine DamageEntity::SwitchOffLater(float seconds) {
    co_await WaitForSeconds{seconds};
    SwitchOff();
}

void DamageEntity::SwitchOff() {
    if (TempRigidbody) TempRigidbody->velocity = Vector3(0.0f);
    gameObject()->SetActive(false);
}

void DamageEntity::Update() {
    // Once stopped, the weapon is held still here and waits for a pending SwitchOffLater to hide
    // it.
    if (isStop) {
        if (TempRigidbody) TempRigidbody->velocity = Vector3(0.0f);
        return;
    }
    CharacterBase* thrower = attacker;
    // With the thrower gone or dead nobody could catch the weapon, so it ends here.
    if (isComingBack && (!thrower || thrower->Hp <= 0)) {
        SwitchOff();
        return;
    }
    // This call can switch the object off, so the active state is tested before the velocity is
    // written.
    const Vector3 velocity = GetForwardVelocity();
    if (!gameObject()->activeSelf()) return;  // caught
    if (TempRigidbody) TempRigidbody->velocity = velocity;

    const float dt = Time::deltaTime();
    if (isRotate && (!isGrowing || isComeBack) && tran_Rotate) {
        const float angle = static_cast<float>(speedRotate) * dt;
        if (isRotate_Y)
            tran_Rotate->Rotate(Vector3(0, -angle, 0));
        else
            tran_Rotate->Rotate(Vector3(0, 0, angle));
    }
    // At a thrower's size of 0.5 the base scale is 1, so the weapon grows by 6 per second up to
    // 10, which takes 1.5 s if the flight lasts that long. On the way back it shrinks at the same
    // rate, and min and max keep a long frame from overshooting either end.
    if (isGrowing && thrower) {
        const float base = thrower->Huge * 2;
        const Vector3 s = transform()->localScale();
        if (!isComingBack && s.x < 10 * base)
            transform()->SetLocalScale(Vector3(std::min(s.x + 6 * dt, 10 * base)));
        else if (isComingBack && s.x > base)
            transform()->SetLocalScale(Vector3(std::max(s.x - 6 * dt, base)));
    }
}

Vector3 DamageEntity::GetForwardVelocity() {
    CharacterBase* thrower = attacker;
    Vector3 v(0.0f);
    if (isComingBack && thrower) {
        Vector3 d = thrower->transform()->position() - transform()->position();
        // Dividing by the sum of both distances, not by the true length, makes the return slower
        // on diagonals: an offset of (3, 4) gives about (0.43, 0.57), a length of 0.71. Along one
        // axis the return is 1.5 times as fast as the way out.
        const float manhattan = std::abs(d.x) + std::abs(d.z);
        // This also guards the division below against zero.
        if (manhattan <= 0) {
            // Right over its thrower: caught.
            SwitchOff();
            return Vector3(0.0f);
        }
        v = Vector3(d.x, 0, d.z) / manhattan * speed * 1.5f * 0.1f;
    } else {
        Vector3 f = transform()->forward();
        v = Vector3(f.x, 0, f.z) * speed * 0.1f;
    }
    const float y = transform()->position().y;
    const float huge = thrower ? thrower->Huge : 0.5f;
    // The flat movement above sets no height, so between the two limits the weapon stays level. It
    // sinks faster for a bigger thrower but rises at a fixed rate.
    if (y > kSinkAbove)
        v.y = -0.8f * huge;
    else if (y < kRiseBelow)
        v.y = 0.2f;
    return v;
}

bool DamageEntity::StopWeapon() {
    // False means the weapon was not stopped by this call: it had already stopped or been used up
    // by a hit, or WallBreak lets it fly on.
    if (isStop || isDestroyed || MatchContext::hasAbility(Ability::WallBreak)) return false;
    if (MatchContext::isSound() && audioSource && audioClip_GamePlay)
        audioSource->PlayOneShot(audioClip_GamePlay, 0.8f);
    isStop = true;
    if (TempRigidbody) TempRigidbody->velocity = Vector3(0.0f);
    // OnEnable gave a returning weapon no switch-off timer, so it needs one here; a one-way weapon
    // is still ended by the timer it started with.
    if (isComeBack) StartCoroutine(SwitchOffLater(1.0f));
    return true;
}

void DamageEntity::DestroyWeapon(Collider& other) {
    if (isStop || isDestroyed) return;
    if (!other.CompareTag("Player") && !other.CompareTag("Leader")) return;
    CharacterBase* fighter = other.GetComponentInParent<CharacterBase>();
    CharacterBase* thrower = attacker;
    if (!fighter) return;
    // Throwers never hurt themselves. Touching their own weapon matters only on its way back, when
    // it counts as the catch.
    if (fighter == thrower) {
        if (isComeBack && isComingBack) SwitchOff();
        return;
    }
    // Each fighter is hit at most once per flight, so a piercing weapon that returns through the
    // same fighter does no second damage.
    if (fighter->Hp <= 0 || std::find(list_ApplyDamage.begin(), list_ApplyDamage.end(), fighter->idChar) !=
                                list_ApplyDamage.end())
        return;
    fighter->ReceiveDamage(thrower, 1);
    // The fighter is listed even if ReceiveDamage ignored the hit, so a shielded hit still uses up
    // a weapon that does not pass through.
    list_ApplyDamage.push_back(fighter->idChar);
    const bool passesThrough = MatchContext::hasAbility(Ability::Piercing) || isGrowing;
    // The object stays active until ShowHit ends 0.05 s later; this flag keeps it from hitting or
    // stopping on anything else meanwhile.
    if (!passesThrough) isDestroyed = true;

    Card_Particle* effect = nullptr;
    if (MatchContext::isZombieCity()) {
        GameManager* gm = MatchContext::gm();
        effect = gm ? gm->GetEffectGetHit() : nullptr;
        // When the manager has no effect to offer, a new one is made hidden and added to the
        // GUIManager's list. Outside zombie city the fighter's own effect is used instead.
        if (!effect) {
            if (GameObject* made = Instantiate(CombatPrefabs::HitEffect(), transform()->position(),
                                               transform()->rotation())) {
                made->SetActive(false);
                effect = made->GetComponent<Card_Particle>();
                if (GUIManager* gui = MatchContext::gui(); gui && effect)
                    gui->listEffectGetHit.push_back(effect);
            }
        }
    } else {
        effect = fighter->effect_GetHit;
    }
    effectGetHit_Case = effect;
    if (effect) {
        const Vector3 centre = fighter->obj_CenterIndicator
                                   ? fighter->obj_CenterIndicator->transform()->position()
                                   : fighter->transform()->position();
        const ZombieType kind = fighter->GetZombieType();
        const bool plainZombie = kind != ZombieType::None && kind != ZombieType::Boss;
        Transform* t = effect->transform();
        // On zombies other than bosses the effect sits at the body's centre; on others it sits
        // halfway between the weapon and that centre.
        t->SetPosition(plainZombie ? centre : (transform()->position() + centre) * 0.5f);
        t->SetRotation(transform()->rotation());
        // The effect grows with both fighters: two of size 0.5 give a scale of 1.
        t->SetLocalScale(Vector3(fighter->Huge + (thrower ? thrower->Huge : 0.5f)));
    }
    StartCoroutine(ShowHit(effect, !passesThrough));
}

Routine DamageEntity::ShowHit(Ref<Card_Particle> effect, bool switchOff) {
    co_await WaitForSeconds{0.05f};
    // The reference is tested again after the wait, since the effect may be gone by then.
    if (Card_Particle* e = effect) {
        // Shown again from the start, so a second hit bursts anew.
        e->gameObject()->SetActive(false);
        e->gameObject()->SetActive(true);
        // The sound plays from the effect's own source, after the effect is active again, because
        // the weapon itself may be switched off right afterwards.
        if (MatchContext::isSound() && e->audio_Collision) {
            const auto& clip = MatchContext::isZombieCity() ? audioClip_ZombieCity : audioClip_GamePlay;
            if (clip) e->audio_Collision->PlayOneShot(clip, 0.8f);
        }
    }
    if (switchOff) SwitchOff();
}

}  // namespace vantorel
