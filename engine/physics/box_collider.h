#pragma once

#include "engine/physics/collider.h"

namespace vantorel {

// A box, `size` wide along the object's local axes (before the object's scale).
class BoxCollider : public Collider {
  public:
    ColliderSetting<Vector3> size{Vector3(1.0f)};

    ColliderShape shape(const Vector3& absScale) const override;
};

}  // namespace vantorel
