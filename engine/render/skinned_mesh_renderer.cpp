/*
 * Keeps a skinned mesh's bone matrices and world bounds current on demand. The setters merely
 * invalidate cached versions; bounds() and palette() both go through Refresh, which compares
 * versions and recomputes the matrices that went stale.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include "engine/core/game_object.h"

namespace vantorel {

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    // Zero differs from any nonzero mesh version, so the next Refresh rebuilds the whole palette.
    meshVersion_ = 0;
}

void SkinnedMeshRenderer::SetBones(std::vector<Transform*> bones) {
    bones_.clear();
    for (Transform* b : bones) bones_.emplace_back(b);
    versions_.assign(bones_.size(), ~0ull);
    meshVersion_ = 0;
}

std::vector<Transform*> SkinnedMeshRenderer::bones() const {
    std::vector<Transform*> out;
    for (auto& b : bones_) out.push_back(b.get());
    return out;
}

void SkinnedMeshRenderer::Refresh() const {
    size_t n = mesh_ ? std::min(mesh_->bindposes.size(), static_cast<size_t>(kMaxBones)) : 0;
    bool changed = !mesh_ || mesh_->version() != meshVersion_ || palette_.size() != n;
    if (changed) {
        palette_.assign(n, Matrix4x4(1.0f));
        versions_.assign(n, ~0ull);
        meshVersion_ = mesh_ ? mesh_->version() : 0;
    }
    bool moved = changed;
    for (size_t i = 0; i < n; ++i) {
        Transform* b = i < bones_.size() ? bones_[i].get() : nullptr;
        // A missing bone counts as version ~1, distinct from the ~0 of a slot not computed yet, so
        // a bone that disappears gets the identity matrix once and is then skipped.
        uint64_t v = b ? b->version() : ~1ull;
        if (v == versions_[i]) continue;
        versions_[i] = v;
        moved = true;
        palette_[i] = b ? b->localToWorldMatrix() * mesh_->bindposes[i] : Matrix4x4(1.0f);
    }
    if (!moved) return;
    bool any = false;
    for (size_t i = 0; i < n && i < mesh_->boneBounds.size(); ++i) {
        // Bones with zero extents are left out, since their point would stretch the merged box for
        // nothing.
        if (mesh_->boneBounds[i].extents == Vector3(0.0f)) continue;
        Bounds b = mesh_->boneBounds[i].Transformed(palette_[i]);
        if (!any)
            bounds_ = b;
        else
            bounds_.Encapsulate(b);
        any = true;
    }
    if (!any) bounds_ = Bounds(transform()->position(), Vector3(0.0f));
}

Bounds SkinnedMeshRenderer::bounds() const {
    Refresh();
    return bounds_;
}

const std::vector<Matrix4x4>& SkinnedMeshRenderer::palette() const {
    Refresh();
    return palette_;
}

}  // namespace vantorel
