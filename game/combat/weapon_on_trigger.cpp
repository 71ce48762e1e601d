/*
 * Routes the contacts of a weapon's triggers to its DamageEntity, which decides whether to stop or
 * to hit.
 */
#include "game/combat/weapon_on_trigger.h"

#include "engine/physics/collider.h"
#include "game/combat/damage_entity.h"

namespace vantorel {

void Weapon_OnTrigger::OnTriggerEnter(Collider& other) {
    DamageEntity* weapon = damageEntity;
    if (!weapon) return;
    // When StopWeapon returns true the contact is used up, and DestroyWeapon is not called for it.
    if (isTriggerStop && other.CompareTag("MeshCollider") && weapon->StopWeapon()) return;
    if (isTriggerDestroy) weapon->DestroyWeapon(other);
}

}  // namespace vantorel
