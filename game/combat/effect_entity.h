#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/types.h"
#include "engine/render/particle_system.h"

namespace vantorel {

// A timed particle effect (the level-up swirl): each time it is shown it switches itself off
// again after lifeTime seconds of game time.
class EffectEntity : public Component {
  public:
    float lifeTime = 1.0f;  // seconds shown
    Ref<ParticleSystem> particleSystem;
    Coroutine coroutine_Disable;  // the running switch-off routine, so that others may stop it

    // Shows the effect with its particles in `color`.
    void PlayEffect(Color color);

    void OnEnable() override;

  private:
    Routine DisableLater();
};

}  // namespace vantorel
