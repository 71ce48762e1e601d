/*
 * Copies the target's position, not its rotation; without one, stays put.
 */
#include "game/match/camera_carrier.h"

#include "engine/core/game_object.h"

namespace vantorel {

void CameraCarrier::LateUpdate() {
    if (const Transform* t = target) transform()->SetPosition(t->position());
}

}  // namespace vantorel
