/*
 * Keeps a tree of local poses and derives world poses from it on demand. Setters store local
 * values and mark the subtree dirty; reading a world value climbs to the parents first and caches
 * the matrix and rotation on the way back. World-space setters convert through the parent and end
 * in the same local fields. Stamps and change counters advance beside the dirty flag, so changes
 * can be noticed without comparing poses.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"

namespace vantorel {

// The stamp and counters advance even when the node is already dirty, so repeated writes between
// two reads are still counted.
void Transform::MarkDirty() {
    ++stamp_;  // the versions of the whole subtree move on with it
    if (layoutWatched_) ++layoutChanges_;
    if (physicsWatched_) ++physicsChanges_;
    MarkSubtreeDirty();
}

void Transform::MarkSubtreeDirty() {
    // A node is only made clean after its ancestors (localToWorldMatrix climbs first), so below a
    // dirty node everything is dirty already.
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) c->MarkSubtreeDirty();
}

// Points are scaled, then rotated, then moved, and the parent's matrix applies last. The world
// rotation is cached separately because the matrix also holds scale; normalizing stops rounding
// from building up down the chain.
const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(Matrix4x4(1.0f), localScale_);
        if (parent_) {
            localToWorld_ = parent_->localToWorldMatrix() * local;
            worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        } else {
            localToWorld_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return localToWorld_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    eulerHint_.reset();
    MarkDirty();
}

// Leaves the cached matrix, dirty flag and stamps as they were, so world reads may keep the old
// rotation until something marks this node.
void Transform::SetLocalRotationUnmarked(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    eulerHint_.reset();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::localEulerAngles() const {
    if (eulerHint_) return *eulerHint_;
    return Quat::ToEuler(localRotation_);
}

// The angles are remembered so that reading them back gives the same triple, not an equivalent one
// worked out from the quaternion. Each is wrapped into 0 to 360: -90 is kept as 270, and 450 as
// 90.
void Transform::SetLocalEulerAngles(const Vector3& e) {
    localRotation_ = Quat::Euler(e);
    auto wrap = [](float a) {
        float r = std::fmod(a, 360.0f);
        return r < 0 ? r + 360.0f : r;
    };
    eulerHint_ = Vector3(wrap(e.x), wrap(e.y), wrap(e.z));
    MarkDirty();
}

Vector3 Transform::position() const {
    return Vector3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(const Vector3& p) {
    // With an unrotated parent at x = 10 with scale 2, a world x of 14 becomes a local x of 2.
    if (parent_)
        localPosition_ = Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f));
    else
        localPosition_ = p;
    MarkDirty();
}

Quaternion Transform::rotation() const {
    // Called for its side effect: it refreshes worldRotation_ when dirty.
    localToWorldMatrix();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    if (parent_)
        SetLocalRotation(glm::inverse(parent_->rotation()) * q);
    else
        SetLocalRotation(q);
}

Vector3 Transform::eulerAngles() const {
    return Quat::ToEuler(rotation());
}

// Only the parentless path keeps the angles for reading back; the other goes through
// SetLocalRotation, which drops them.
void Transform::SetEulerAngles(const Vector3& e) {
    if (!parent_) {
        SetLocalEulerAngles(e);
        return;
    }
    SetRotation(Quat::Euler(e));
}

// Multiplies scales axis by axis and ignores rotations, so it is only approximate under a rotated
// child of an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetRotation(q);
    SetPosition(p);
}

Vector3 Transform::forward() const {
    return rotation() * Vector3(0, 0, 1);
}
Vector3 Transform::right() const {
    return rotation() * Vector3(1, 0, 0);
}
Vector3 Transform::up() const {
    return rotation() * Vector3(0, 1, 0);
}
void Transform::SetForward(const Vector3& f) {
    SetRotation(Quat::LookRotation(f, Vec3::up));
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}
// Applies rotation alone, so length is kept; TransformVector also applies scale, and its w of 0
// leaves out translation.
Vector3 Transform::TransformDirection(const Vector3& d) const {
    return rotation() * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return glm::inverse(rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    return Vector3(localToWorldMatrix() * Vector4(v, 0.0f));
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 d = worldTarget - position();
    // Targets closer than a millionth of a unit give no usable direction, so the rotation stays.
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

void Transform::Rotate(const Vector3& eulers, Space space) {
    Quaternion r = Quat::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    Quaternion r = Quat::AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * rotation());
}

void Transform::Translate(const Vector3& delta, Space space) {
    // The delta is turned by the rotation but not scaled, so its length is in world units.
    if (space == Space::Self)
        SetPosition(position() + TransformDirection(delta));
    else
        SetPosition(position() + delta);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) {
        assert(!"SetParent would make a cycle");
        return;
    }
    // The world pose must be read before detaching, since it depends on the old parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    GameObject* go = gameObject_;
    bool wasActive = go->activeInHierarchy();
    // If the old parent's version was 7 and the new one's is 3, the stamp gains 4. A negative
    // difference works too, through unsigned wraparound.
    const uint64_t above = parent_ ? parent_->version() : 0;
    if ((parent_ && parent_->layoutWatched_) || (newParent && newParent->layoutWatched_)) ++layoutChanges_;
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    // The subtree's versions carry on from where they were under the old parent.
    stamp_ += above - (newParent ? newParent->version() : 0);
    go->RefreshActiveInHierarchy();
    dirty_ = false;  // force the children to be re-marked below
    MarkDirty();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3(1.0f);
        // World scale 2 under a parent scale of 4 becomes local 0.5; a parent scale near zero
        // would blow up the division, so the world value is used as it is.
        auto safe = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
        SetLocalScale(Vector3(safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)));
    }
    go->OnParentChanged(wasActive);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Takes the first child matching each name and never backtracks, so with two children called "a",
// "a/b" is sought only under the first. An empty path gives nullptr.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name == name) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped after removal: among three siblings two remain, so any index above 2 means last.
    // SetAsLastSibling relies on this.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    // Order does not affect the pose, so nothing is marked dirty.
    ++orderStamp_;
    if (physicsWatched_) ++physicsChanges_;
    if (layoutWatched_ || parent_->layoutWatched_) ++layoutChanges_;
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// The walk starts at this node, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

}  // namespace vantorel
