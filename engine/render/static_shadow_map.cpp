#include "engine/render/static_shadow_map.h"

#include "engine/render/gl_api.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/render/bounds.h"
#include "engine/render/gl_context.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer.h"
#include "engine/render/shadow_casters.h"

namespace vantorel {

namespace {

// Drawings are numbered across the process, so a renderer's mark never matches another
// render system's map.
std::atomic<uint64_t> g_drawings{0};

// Texels of room round the casters, so the soft edge's samples never reach the map's border.
constexpr float kMarginTexels = 3.0f;

// The mesh a static caster's shadow is drawn with: the cheaper stand-in where it has one (the
// map's texels are far coarser than what tells the two apart), so the full mesh of a prop only
// ever seen from afar never has to be uploaded for its shadow.
const Mesh* ShadowMesh(const Renderer& r) {
    const Mesh* full = r.drawMesh();
    return full && full->lowDetail ? full->lowDetail.get() : full;
}

Renderer::StaticShadowMark MarkOf(const Renderer& r) {
    Renderer::StaticShadowMark m;
    m.transformVersion = r.gameObject()->transform()->version();
    m.mesh = ShadowMesh(r);
    m.meshVersion = m.mesh ? m.mesh->version() : 0;
    m.castingSubMeshes = m.mesh ? ShadowCasters::CastingSubMeshes(r, *m.mesh) : 0;
    m.layer = r.gameObject()->layer;
    return m;
}

bool SameDrawing(const Renderer::StaticShadowMark& a, const Renderer::StaticShadowMark& b) {
    return a.transformVersion == b.transformVersion && a.mesh == b.mesh && a.meshVersion == b.meshVersion &&
           a.castingSubMeshes == b.castingSubMeshes && a.layer == b.layer;
}

// The box round every caster as the light sees it.
Bounds LightBox(const std::vector<Renderer*>& casters, const Matrix4x4& view) {
    Bounds box;
    bool first = true;
    for (const Renderer* r : casters) {
        const Bounds b = r->bounds().Transformed(view);
        if (first)
            box = b;
        else
            box.Encapsulate(b);
        first = false;
    }
    return box;
}

}  // namespace

bool StaticShadowMap::Candidate(const Renderer& r) const {
    if (!r.isStatic || r.isSkinned() || r.staticShadow_.restless ||
        r.shadowCastingMode == ShadowCastingMode::Off)
        return false;
    const Mesh* mesh = ShadowMesh(r);
    if (!mesh || mesh->subMeshes.empty() || mesh->subMeshCount() > 64 || r.sharedMaterials().empty())
        return false;
    return dynamic_cast<const MeshRenderer*>(&r) != nullptr;
}

bool StaticShadowMap::Holds(const Renderer& r) const {
    return active_ && r.staticShadow_.drawing == drawing_;
}

void StaticShadowMap::Release() {
    target_.Release();
    active_ = false;
    drawing_ = 0;
    count_ = 0;
    layers_ = 0;
}

bool StaticShadowMap::Update(const std::vector<Renderer*>& renderers, const Light& light,
                             RenderDevice& device, uint64_t frame, float minTexel, int& draws) {
    draws = 0;
    const Vector3 dir = light.transform()->forward();
    bool stale =
        drawing_ == 0 || light.instanceId() != lightId_ || dir != lightDir_ || (active_ && !target_.ready());
    size_t kept = 0;  // casters the map holds now
    casters_.clear();
    for (Renderer* r : renderers) {
        if (!Candidate(*r)) continue;
        Renderer::StaticShadowMark& mark = r->staticShadow_;
        const Renderer::StaticShadowMark now = MarkOf(*r);
        if (mark.drawing != drawing_ || drawing_ == 0) {
            stale = true;  // new to the map
        } else if (!SameDrawing(mark, now)) {
            stale = true;
            if (mark.changedFrame != 0 && frame - mark.changedFrame < kRestlessFrames) {
                mark.restless = true;
                continue;
            }
            mark.changedFrame = frame;
        } else {
            ++kept;
        }
        casters_.push_back(r);
    }
    if (casters_.size() != count_) stale = true;
    // A new set of casters (another scene) starts from the finest texels again. A camera that
    // needs coarser texels gets a quarter more than it asks, so a camera pulling back slowly has
    // the map drawn again once, not every frame.
    if (kept == 0) minTexel_ = 0.0f;
    if (!casters_.empty() && minTexel > std::max(minTexel_, active_ && kept > 0 ? texelSize_ : 0.0f)) {
        minTexel_ = minTexel * 1.25f;
        stale = true;
    }
    if (!stale) return active_;

    drawing_ = ++g_drawings;
    count_ = casters_.size();
    lightId_ = light.instanceId();
    lightDir_ = dir;
    layers_ = 0;
    for (Renderer* r : casters_) {
        const uint64_t changed = r->staticShadow_.changedFrame;
        r->staticShadow_ = MarkOf(*r);
        r->staticShadow_.drawing = drawing_;
        r->staticShadow_.changedFrame = changed;
        layers_ |= 1u << (r->gameObject()->layer & 31);
    }
    active_ = !casters_.empty() && Draw(device, draws);
    if (casters_.empty()) target_.Release();
    return active_;
}

bool StaticShadowMap::Draw(RenderDevice& device, int& draws) {
    if (!device.EnsureDepth()) return false;
    const Vector3 dir = lightDir_;
    // The light's view is not turned about its axis to fit the casters closer: upright things
    // (poles, trunks, walls' edges) then cast along a column of texels, so a thin one's shadow
    // stays one unbroken line.
    view_ = ShadowCasters::LightView(dir);
    const Bounds box = LightBox(casters_, view_);
    Vector2 size(box.size());
    if (std::max(size.x, size.y) > kMaxExtent) return false;
    const int budget = GLContext::isSoftware() ? kSoftwareTexels : kTexels;
    // Square texels; both sides within the budget and the largest texture side.
    float texel =
        std::max(minTexel_, std::sqrt(std::max(size.x * size.y, 1e-4f) / static_cast<float>(budget)));
    texel = std::max({texel, (size.x + 1e-3f) / (kMaxSide - 2.0f * kMarginTexels),
                      (size.y + 1e-3f) / (kMaxSide - 2.0f * kMarginTexels)});
    const int w = std::min(kMaxSide, static_cast<int>(std::ceil(size.x / texel + 2.0f * kMarginTexels)));
    const int h = std::min(kMaxSide, static_cast<int>(std::ceil(size.y / texel + 2.0f * kMarginTexels)));
    if (!target_.Create(w, h, false, kDepthBits) || !target_.Bind()) return false;
    const Vector3 c = box.center;
    const float hw = 0.5f * static_cast<float>(w) * texel, hh = 0.5f * static_cast<float>(h) * texel;
    origin_ = Vector2(c.x - hw, c.y - hh);
    // The frame's maps share this depth range (copied depths are used as they are): room towards
    // the light for moving casters over the roofs, and beyond the casters for the ground.
    zNear_ = box.min().z - kDepthReach;
    zFar_ = box.max().z + kDepthReach;
    viewProj_ =
        glm::orthoLH_NO(origin_.x, origin_.x + 2.0f * hw, origin_.y, origin_.y + 2.0f * hh, zNear_, zFar_) *
        view_;
    texelSize_ = texel;
    bounds_ = casters_.front()->bounds();
    for (const Renderer* r : casters_) bounds_.Encapsulate(r->bounds());

    ShadowCasters::Begin(device, viewProj_);
    glUniform1i(device.depth.skinned, 0);
    for (Renderer* r : casters_)
        draws += ShadowCasters::Draw(*r, *const_cast<Mesh*>(ShadowMesh(*r)), device.depth);
    ShadowCasters::End();
    return true;
}

}  // namespace vantorel
