#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace vantorel {

// Draws a mesh whose vertices follow bones: each vertex is carried by one bone (its Vertex::bone
// index into bones()), placed by bone world matrix × the mesh's bind pose. The body of a rigged
// fighter is one such mesh, so a whole fighter is one draw per material.
class SkinnedMeshRenderer : public Renderer {
  public:
    static constexpr int kMaxBones = 32;

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // Bones in the order of the mesh's bind poses; a missing bone leaves its vertices at rest.
    void SetBones(std::vector<Transform*> bones);
    std::vector<Transform*> bones() const;
    Transform* rootBone() const { return rootBone_.get(); }
    void SetRootBone(Transform* t) { rootBone_ = t; }

    Bounds bounds() const override;
    const Mesh* drawMesh() const override { return mesh_.get(); }
    bool isSkinned() const override { return true; }
    // Bone world matrix × bind pose, per bone; refreshed when a bone moved.
    const std::vector<Matrix4x4>& palette() const;

  private:
    void Refresh() const;
    std::shared_ptr<Mesh> mesh_;
    std::vector<Ref<Transform>> bones_;
    Ref<Transform> rootBone_;
    mutable std::vector<Matrix4x4> palette_;
    mutable std::vector<uint64_t> versions_;
    mutable uint64_t meshVersion_ = 0;
    mutable Bounds bounds_;
};

}  // namespace vantorel
