/*
 * Tints and shows a particle effect, where activating the object is what starts the countdown that
 * hides it again.
 */
#include "game/combat/effect_entity.h"

#include "engine/core/game_object.h"

namespace vantorel {

void EffectEntity::PlayEffect(Color color) {
    if (particleSystem) particleSystem->main.startColor = color;
    gameObject()->SetActive(true);
}

void EffectEntity::OnEnable() {
    coroutine_Disable = StartCoroutine(DisableLater());
}

Routine EffectEntity::DisableLater() {
    co_await WaitForSeconds{lifeTime};
    // Cleared before hiding, so no finished routine stays in the handle.
    coroutine_Disable = {};
    gameObject()->SetActive(false);
}

}  // namespace vantorel
