#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/types.h"

namespace vantorel {

class GameObject;

enum class Space { World, Self };

// Position, rotation and scale of a game object in its parent's space, plus the hierarchy.
// World values are derived on demand and cached until this node or an ancestor changes.
class Transform : public Object {
  public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    ~Transform() override = default;

    GameObject* gameObject() const { return gameObject_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    // Degrees, each in [0, 360); returns exactly what was last set while the rotation is unchanged.
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& e);
    // For a rig that writes many nodes of one subtree at once: the same as SetLocalRotation and
    // SetLocalPosition, but nothing is marked changed until the writer calls MarkChanged on the
    // top of what it wrote (once for all of it). No world value may be read in between.
    void SetLocalRotationUnmarked(const Quaternion& q);
    void SetLocalPositionUnmarked(const Vector3& p) { localPosition_ = p; }
    void MarkChanged() { MarkDirty(); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& e);
    // Product of the scales up the chain (exact without rotated non-uniform parents).
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    void SetForward(const Vector3& f);

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;

    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3(0, 1, 0));
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3(0, 1, 0));
    void Rotate(const Vector3& eulers, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void Translate(const Vector3& delta, Space space = Space::Self);

    // Hierarchy. Re-parenting keeps the world pose unless worldPositionStays is false.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* other) const;

    // Goes up by one for every change that may move the world pose (of this node or of an
    // ancestor); renderers and colliders compare it. Counted along the parent chain when asked,
    // so that a change costs nothing more for a subtree that is dirty already.
    uint64_t version() const {
        uint64_t v = orderStamp_;
        for (const Transform* t = this; t; t = t->parent_) v += t->stamp_;
        return v;
    }

    // The UI's layout watches the nodes it lays out: a change to a watched node (its pose, its
    // parent, its place among its siblings, its active flag, its components) or to the children
    // of one counts in layoutChanges(), so the layout can skip a pass when nothing it reads moved.
    void WatchForLayout() { layoutWatched_ = true; }
    bool watchedForLayout() const { return layoutWatched_; }
    static uint64_t layoutChanges() { return layoutChanges_; }
    static void NoteLayoutChange() { ++layoutChanges_; }

    // The physics watches the nodes that static colliders hang from (the collider's own node and
    // every ancestor): any change that moves the version() of a watched node counts in
    // physicsChanges(), so the walls need no re-sync while that count holds. Watching stays on.
    void WatchForPhysics() {
        for (Transform* t = this; t; t = t->parent_) t->physicsWatched_ = true;
    }
    static uint64_t physicsChanges() { return physicsChanges_; }

  private:
    friend class GameObject;
    void MarkDirty();
    void MarkSubtreeDirty();
    void DetachFromParent();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1.0f};
    std::optional<Vector3> eulerHint_;

    mutable bool dirty_ = true;
    mutable Matrix4x4 localToWorld_{1.0f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    // This node's share of version(): its own changes, plus the amount that kept the versions
    // of its subtree running on when it changed parents (wrapping arithmetic).
    uint64_t stamp_ = 0;
    uint64_t orderStamp_ = 0;  // moves between siblings: this node's version alone
    bool layoutWatched_ = false;
    bool physicsWatched_ = false;
    inline static uint64_t layoutChanges_ = 0;
    inline static uint64_t physicsChanges_ = 0;
};

}  // namespace vantorel
