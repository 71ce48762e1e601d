#pragma once

#include "engine/physics/collider.h"

namespace vantorel {

// A capsule along the object's local up axis: `height` from end to end (at least 2 × radius). The
// object's scale stretches the height by its Y axis and the radius by the larger of X and Z.
class CapsuleCollider : public Collider {
  public:
    ColliderSetting<float> radius = 0.5f;
    ColliderSetting<float> height = 2.0f;

    ColliderShape shape(const Vector3& absScale) const override;

    // The capsule of the given size, shared with the character controller.
    static ColliderShape CapsuleShape(float radius, float height, const Vector3& absScale);
};

}  // namespace vantorel
