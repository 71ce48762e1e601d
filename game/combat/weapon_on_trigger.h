#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace vantorel {

class DamageEntity;

// A trigger of a thrown weapon: the small one stops it at walls, the larger one hits fighters.
class Weapon_OnTrigger : public Component {
  public:
    bool isTriggerStop = false;     // walls (tag "MeshCollider") stop the weapon
    bool isTriggerDestroy = false;  // fighters (tags "Player", "Leader") are hit
    Ref<DamageEntity> damageEntity;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace vantorel
