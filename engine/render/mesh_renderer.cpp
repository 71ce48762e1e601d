/*
 * Works out the world matrix, normal matrix and bounds together on the first read after the
 * transform's or the mesh's version changes.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/transform.h"

namespace vantorel {

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    // The new mesh may have the same version number as the old one, so the cache is spoiled here
    // to force a refresh.
    transformVersion_ = ~0ull;
}

void MeshRenderer::Refresh() const {
    const Transform* t = transform();
    uint64_t mv = mesh_ ? mesh_->version() : 0;
    if (t->version() == transformVersion_ && mv == meshVersion_) return;
    transformVersion_ = t->version();
    meshVersion_ = mv;
    world_ = t->localToWorldMatrix();
    normal_ = glm::transpose(glm::inverse(glm::mat3(world_)));
    // Without a mesh the bounds are a point at the object's position.
    bounds_ = mesh_ ? mesh_->bounds().Transformed(world_) : Bounds(Vector3(world_[3]), Vector3(0.0f));
}

Bounds MeshRenderer::bounds() const {
    Refresh();
    return bounds_;
}

const Matrix4x4& MeshRenderer::worldMatrix() const {
    Refresh();
    return world_;
}

const glm::mat3& MeshRenderer::normalMatrix() const {
    Refresh();
    return normal_;
}

}  // namespace vantorel
