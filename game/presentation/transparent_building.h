#pragma once

#include <vector>

#include "engine/core/component.h"
#include "game/presentation/renderer_transparent.h"

namespace vantorel {

// Sits on a building's trigger volume (the ground behind the building, as the match camera sees
// it): while a collider tagged "Player" is inside, the listed renderers draw with their
// see-through material in their first three slots; when one leaves they get their own back. It
// keeps no count, so with two player colliders inside the first to leave restores the building.
class TransparentBuilding : public Component {
  public:
    std::vector<RendererTransparent> listRenderer;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace vantorel
