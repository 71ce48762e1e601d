#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/types.h"

namespace vantorel {

class AudioClip;
class AudioSource;
class Card_Particle;
class CharacterBase;
class Collider;
class Renderer;
class Rigidbody;
class Transform;

// A thrown weapon: flies straight from its thrower (or comes back to it), spins, sinks to the
// ground plane, and takes one hit point from the first fighter it touches; walls stop it. Copies
// are pooled per scene (GUIManager::listAllWeapon): switched off when done, reused by the next
// launch of the same weapon.
class DamageEntity : public Component {
  public:
    int idWeapon = 0;                         // the weapon this copy belongs to
    int idSkin = 0;                           // the thrower's weapon skin when the copy was made
    bool isStop = false;                      // struck a wall and stands still
    Ref<Card_Particle> effectGetHit_Case;     // the hit effect of the current hit
    float lifeTime = 0.5f;                    // base flight time, seconds
    float spawnForwardOffset = 0.5f;          // start distance ahead of the thrower before size scaling
    float speed = 100;                        // the flying copy's speed (× 0.1 units per second)
    int speedRotate = 720;                    // spin, degrees per second
    bool isRotate = true, isRotate_Y = true;  // spins; about its vertical axis or its forward axis
    bool isDestroyed = false;                 // used up by a hit
    bool isComeBack = false;                  // returns to its thrower after its flight time
    bool isComingBack = false;                // on its way back
    bool isGrowing = false;  // the strong throw: double speed, grows, passes through fighters
    std::shared_ptr<AudioClip> audioClip_GamePlay, audioClip_ZombieCity, audioClip_Attack;
    Ref<AudioSource> audioSource;       // plays the throw and wall sounds
    Ref<Transform> tran_Rotate;         // the spinning model
    Ref<Renderer> meshRenderer;         // the model; takes the thrower's weapon colours
    std::vector<int> list_ApplyDamage;  // idChar of every fighter this throw has hit
    Ref<CharacterBase> attacker;        // the thrower
    Ref<Rigidbody> TempRigidbody;       // carries the weapon
    float lifeTimeTotal = 0;            // this throw's flight time, seconds
    float speedTemplate = 100;          // the template's speed, the base of `speed`

    // The start step: each activation is a new throw.
    void OnEnable() override;
    void Update() override;

    // A wall met the stopping trigger; true when that stopped the weapon now.
    bool StopWeapon();
    // A fighter's body met the hitting trigger.
    void DestroyWeapon(Collider& other);
    // The velocity for this frame, units per second.
    Vector3 GetForwardVelocity();

  private:
    Routine ComeBackLater(float seconds);
    Routine SwitchOffLater(float seconds);
    Routine ShowHit(Ref<Card_Particle> effect, bool switchOff);
    void SwitchOff();
};

}  // namespace vantorel
