#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"

namespace vantorel {

// The effect of a thrown weapon's hit: sparks that burst each time the effect is shown, and the
// hit sound's source.
class Card_Particle : public Component {
  public:
    Ref<ParticleSystem> particleSystem;
    Ref<AudioSource> audio_Collision;
};

}  // namespace vantorel
