/*
 * Builds the object trees for hit effects and thrown weapons and registers them with Resources
 * under a path on first request. HitEffect and ThrownWeapon share one pattern: register a builder
 * if the path is unknown, then load by that path. The weapon builder looks up the catalogue when
 * it runs, not when it is registered. MakeHitEffect also serves hit effects that are already part
 * of a fighter's rig, so both kinds end up with the same components.
 */
#include "game/combat/combat_prefabs.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/combat/card_particle.h"
#include "game/combat/damage_entity.h"
#include "game/combat/destroy_obj.h"
#include "game/combat/weapon_on_trigger.h"
#include "game/data/weapon_data.h"
#include "game/match/game_manager.h"
#include "game/presentation/fighter_rig_builder.h"
#include "game/presentation/game_assets.h"

namespace vantorel {

namespace {

// Thrown weapons stay out of ray casts (the camera's and the bots' line-of-sight checks).
constexpr int kIgnoreRaycast = Physics::IgnoreRaycastLayer;

// Each sphere gets exactly one role: `stop` makes it the one that reacts to walls, otherwise it is
// the one that hits fighters. Both report to the same DamageEntity.
void AddTrigger(GameObject* root, DamageEntity* weapon, const char* name, float radius, bool stop) {
    GameObject* g = CreateGameObject(name, root->transform());
    g->layer = kIgnoreRaycast;
    auto* sphere = g->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = radius;
    auto* trigger = g->AddComponent<Weapon_OnTrigger>();
    trigger->isTriggerStop = stop;
    trigger->isTriggerDestroy = !stop;
    trigger->damageEntity = weapon;
}

}  // namespace

// Registration and loading both take their key from here, so a change of format cannot separate
// them. Weapon 3 gives "Weapon/3".
std::string CombatPrefabs::ThrownWeaponPath(int idWeapon) {
    return "Weapon/" + std::to_string(idWeapon);
}

// May be run again on the same node: an existing Card_Particle, sound source or DestroyObj is
// kept, so nothing is added twice. A DestroyObj that is already there also keeps its own settings.
void CombatPrefabs::MakeHitEffect(GameObject* effect) {
    if (!effect) return;
    auto* card = effect->GetComponent<Card_Particle>();
    if (!card) card = effect->AddComponent<Card_Particle>();
    card->particleSystem = effect->GetComponent<ParticleSystem>();
    if (!card->audio_Collision) card->audio_Collision = effect->AddComponent<AudioSource>();
    if (!effect->GetComponent<DestroyObj>()) {
        auto* off = effect->AddComponent<DestroyObj>();
        // Switching off instead of destroying keeps the node, so the next hit can show it again.
        off->isDisable = true;
        off->lifeTime = 1;
    }
}

GameObject* CombatPrefabs::BuildHitEffect(Transform* parent) {
    GameObject* effect = FighterRigBuilder::BuildHitEffect(parent);
    MakeHitEffect(effect);
    return effect;
}

const Prefab* CombatPrefabs::HitEffect() {
    // Copies start hidden: the hit that uses one shows it.
    if (!Resources::Exists(kHitEffect)) Resources::Register(kHitEffect, [] { return BuildHitEffect(); });
    return Resources::Load(kHitEffect);
}

// The root carries the body, sound source and DamageEntity; the model hangs under a separate
// spinning node and the triggers directly under the root. Turning the model therefore moves
// neither the triggers nor the flight direction.
GameObject* CombatPrefabs::BuildThrownWeapon(const WeaponData& w, int idWeapon) {
    const DamageEntityData& d = w.damagePrefab;
    GameObject* root = CreateGameObject("Weapon_" + w.keyID);
    root->layer = kIgnoreRaycast;
    auto* weapon = root->AddComponent<DamageEntity>();
    weapon->idWeapon = idWeapon;
    weapon->lifeTime = d.lifeTime;
    weapon->spawnForwardOffset = d.spawnForwardOffset;
    // Both start equal; speedTemplate keeps the base value when a copy's `speed` is changed for a
    // throw.
    weapon->speed = weapon->speedTemplate = d.speed;
    weapon->speedRotate = d.speedRotate;
    weapon->isRotate = d.isRotate;
    weapon->isRotate_Y = d.isRotate_Y;
    weapon->isComeBack = d.isComeBack;
    SoundLibrary& sounds = GameAssets::Shared().sounds;
    weapon->audioClip_GamePlay = sounds.Get(d.audioClip_GamePlay);
    weapon->audioClip_ZombieCity = sounds.Get(d.audioClip_ZombieCity);
    weapon->audioClip_Attack = sounds.Get(d.audioClip_Attack);
    weapon->audioSource = root->AddComponent<AudioSource>();
    weapon->TempRigidbody = root->AddComponent<Rigidbody>();

    GameObject* spin = CreateGameObject("tran_Rotate", root->transform());
    weapon->tran_Rotate = spin->transform();
    // If the model cannot be made, the weapon still gets its body and triggers and flies unseen,
    // with meshRenderer left unset.
    if (GameObject* model = GameAssets::Shared().models.Instantiate(d.mesh3D, spin->transform())) {
        // Drawn as big as the weapon was in the hand (the copy's root is twice the thrower's size;
        // the triggers keep the root's scale).
        model->transform()->SetLocalScale(
            Vector3(FighterRigBuilder::kHeldWeaponScale * FighterRigBuilder::kBodyScale / 2));
        weapon->meshRenderer = model->GetComponentInChildren<Renderer>(true);
        if (weapon->meshRenderer) weapon->meshRenderer->shadowCastingMode = ShadowCastingMode::On;
    }
    AddTrigger(root, weapon, "TriggerStop", d.radius_TriggerStop, true);
    AddTrigger(root, weapon, "TriggerDestroy", d.radius_TriggerDestroy, false);
    return root;
}

const Prefab* CombatPrefabs::ThrownWeapon(int idWeapon) {
    const GameManager* gm = GameManager::instance;
    // The sign is tested before the cast, since a negative id would become a huge unsigned number.
    // A catalogue of 12 weapons accepts ids 0 to 11.
    if (!gm || idWeapon < 0 || static_cast<size_t>(idWeapon) >= gm->listWeapon.size()) {
        Log::Warning("No thrown weapon for weapon {}: it is not in the catalogue", idWeapon);
        return nullptr;
    }
    const std::string path = ThrownWeaponPath(idWeapon);
    // The builder captures the id by value and no pointer to the manager or its list, because it
    // can run long after this call, when either may have been replaced.
    if (!Resources::Exists(path))
        Resources::Register(path, [idWeapon]() -> GameObject* {
            const GameManager* m = GameManager::instance;
            // Checked again because the catalogue may differ from the one seen at registration.
            // The id itself was already found not to be negative.
            if (!m || static_cast<size_t>(idWeapon) >= m->listWeapon.size()) return nullptr;
            return BuildThrownWeapon(m->listWeapon[static_cast<size_t>(idWeapon)], idWeapon);
        });
    return Resources::Load(path);
}

}  // namespace vantorel
