#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace vantorel {

class Transform;

// Carries the camera rig along with the player: the rig's node is a child of this one, which
// stands where the player's fighter stands after every frame's movement (the match framing of
// the rig is a local position, so it stays on the player). It runs before the rig eases.
class CameraCarrier : public Component {
  public:
    Ref<Transform> target;  // the player's fighter

    void LateUpdate() override;
    int executionOrder() const override { return -10; }
};

}  // namespace vantorel
