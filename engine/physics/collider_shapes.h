#pragma once

#include "engine/physics/collider_proxy.h"

namespace vantorel {

// Makes or reshapes the Bullet shape of a collider to match `desc`. Primitive shapes are reshaped
// in place (a growing weapon changes size every step; its broadphase pairs stay valid); a compound
// of boxes is rebuilt. Returns true when the shape object was replaced, so the caller must drop the
// collider's cached pairs. Returns false and leaves no shape when `desc` is empty (no boxes).
bool UpdateProxyShape(ColliderProxy& proxy, const ColliderShape& desc, bool& replaced);

}  // namespace vantorel
