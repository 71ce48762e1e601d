#include "engine/physics/collider_shapes.h"

#include <algorithm>
#include <new>

#include "engine/core/mathf.h"

namespace vantorel {
namespace {

// Bullet boxes keep their margin inside the half extents; set the inner size so that the box is
// exactly as large as asked, even when it is thinner than the margin. The margin rounds the box's
// edges (by 0.4 of it at a corner), so it is kept at 1 cm: nothing here needs Bullet's usual 4 cm.
void ShapeBox(btBoxShape& box, const btVector3& half) {
    btScalar margin = std::min<btScalar>(0.01f, half.minAxis() * 0.2f);
    box.setMargin(margin);
    box.setImplicitShapeDimensions(half - btVector3(margin, margin, margin));
}

template <class T, class... Args>
void Rebuild(btCollisionShape* shape, Args&&... args) {
    T* typed = static_cast<T*>(shape);
    typed->~T();
    new (typed) T(std::forward<Args>(args)...);
}

}  // namespace

bool UpdateProxyShape(ColliderProxy& p, const ColliderShape& d, bool& replaced) {
    replaced = false;
    bool sameKind = p.hasShape && p.desc.kind == d.kind && p.shape;
    switch (d.kind) {
        case ColliderShape::Kind::Box: {
            btVector3 half = ToBt(d.halfExtents);
            if (!sameKind) {
                p.shape = std::make_unique<btBoxShape>(half);
                replaced = true;
            }
            ShapeBox(*static_cast<btBoxShape*>(p.shape.get()), half);
            break;
        }
        case ColliderShape::Kind::Sphere:
            if (!sameKind) {
                p.shape = std::make_unique<btSphereShape>(d.radius);
                replaced = true;
            } else {
                static_cast<btSphereShape*>(p.shape.get())->setUnscaledRadius(d.radius);
            }
            break;
        case ColliderShape::Kind::Capsule:
            if (!sameKind) {
                p.shape = std::make_unique<btCapsuleShape>(d.radius, 2.0f * d.halfHeight);
                replaced = true;
            } else {
                Rebuild<btCapsuleShape>(p.shape.get(), btScalar(d.radius), btScalar(2.0f * d.halfHeight));
            }
            break;
        case ColliderShape::Kind::Boxes: {
            if (!d.boxes || d.boxes->empty()) {
                p.shape.reset();
                p.children.clear();
                p.hasShape = false;
                replaced = true;
                return false;
            }
            auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(d.boxes->size()));
            std::vector<std::unique_ptr<btBoxShape>> children;
            for (const ColliderShape::Box& b : *d.boxes) {
                btVector3 half = ToBt(glm::max(glm::abs(b.size) * d.scale * 0.5f, Vector3(1e-3f)));
                auto child = std::make_unique<btBoxShape>(half);
                ShapeBox(*child, half);
                btTransform local(ToBt(Quat::Euler(b.eulerAngles)), ToBt(b.center * d.scale));
                compound->addChildShape(local, child.get());
                children.push_back(std::move(child));
            }
            p.shape = std::move(compound);
            p.children = std::move(children);
            replaced = true;
            break;
        }
    }
    p.desc = d;
    p.hasShape = true;
    return true;
}

}  // namespace vantorel
