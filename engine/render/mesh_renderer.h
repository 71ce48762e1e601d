#pragma once

#include <memory>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace vantorel {

// Draws a mesh at its object's transform. The world matrix is cached and refreshed only when the
// transform's version moves.
class MeshRenderer : public Renderer {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {}

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh);

    Bounds bounds() const override;
    const Mesh* drawMesh() const override { return mesh_.get(); }
    const Matrix4x4& worldMatrix() const;
    const glm::mat3& normalMatrix() const;

  private:
    void Refresh() const;
    std::shared_ptr<Mesh> mesh_;
    mutable uint64_t transformVersion_ = ~0ull;
    mutable uint64_t meshVersion_ = 0;
    mutable Matrix4x4 world_{1.0f};
    mutable glm::mat3 normal_{1.0f};
    mutable Bounds bounds_;
};

}  // namespace vantorel
