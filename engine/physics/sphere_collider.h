#pragma once

#include "engine/physics/collider.h"

namespace vantorel {

// A ball. The object's scale stretches the radius by its largest axis.
class SphereCollider : public Collider {
  public:
    ColliderSetting<float> radius = 0.5f;

    ColliderShape shape(const Vector3& absScale) const override;
};

}  // namespace vantorel
