#pragma once

#include <string>

namespace vantorel {

class GameObject;
class Transform;
struct Prefab;
struct WeaponData;

// The prefabs of the combat, registered with Resources on first use:
//   "Effect_GetHit"        the hit effect (sparks over a flash, the hit sound's source); shows for
//                          1 s each time it is switched on, then switches itself off
//   "Weapon/<idWeapon>"    the thrown-weapon template of catalogue weapon idWeapon: a DamageEntity
//                          with its body, its spinning model and its two triggers
// The weapon templates read the catalogue of GameManager::instance when a copy is made.
class CombatPrefabs {
  public:
    static constexpr const char* kHitEffect = "Effect_GetHit";

    static const Prefab* HitEffect();
    // Null (with a warning) for an id outside the catalogue or without a game manager.
    static const Prefab* ThrownWeapon(int idWeapon);
    static std::string ThrownWeaponPath(int idWeapon);

    // The trees themselves (inside a construction, as prefab builders run).
    static GameObject* BuildHitEffect(Transform* parent = nullptr);
    static GameObject* BuildThrownWeapon(const WeaponData& weapon, int idWeapon);
    // Gives an effect node (the rig's own hit effect) what the hit needs: the Card_Particle, its
    // sound source and the 1 s switch-off.
    static void MakeHitEffect(GameObject* effect);
};

}  // namespace vantorel
