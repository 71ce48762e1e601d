/*
 * Describes a static collider as a list of boxes, lent by pointer.
 */
#include "engine/physics/mesh_collider.h"

namespace vantorel {

MeshCollider::MeshCollider() {
    isStatic = true;
}

void MeshCollider::SetBoxes(std::vector<Box> boxes) {
    boxes_ = std::move(boxes);
    // The list's address stays the same, so this is what makes edited boxes compare unequal.
    ++revision_;
    ColliderSettings::NoteChange();
}

void MeshCollider::AddBox(const Vector3& center, const Vector3& size, const Vector3& eulerAngles) {
    boxes_.push_back(Box{center, size, eulerAngles});
    ++revision_;
    // Without this, SyncStatic could take the walls as current and miss the new box.
    ColliderSettings::NoteChange();
}

ColliderShape MeshCollider::shape(const Vector3& absScale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Boxes;
    s.scale = absScale;
    s.boxes = &boxes_;
    s.boxesRevision = revision_;
    return s;
}

}  // namespace vantorel
