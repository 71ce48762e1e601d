/*
 * Starts a countdown each time the object is enabled; when it runs out, the object is deactivated
 * or destroyed.
 */
#include "game/combat/destroy_obj.h"

#include "engine/core/game_object.h"

namespace vantorel {

void DestroyObj::OnEnable() {
    if (isDisable)
        StartCoroutine(DisableLater());
    else
        Destroy(gameObject(), static_cast<float>(lifeTime));
}

Routine DestroyObj::DisableLater() {
    co_await WaitForSeconds{static_cast<float>(lifeTime)};
    gameObject()->SetActive(false);
}

}  // namespace vantorel
