#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/bounds.h"
#include "engine/render/shadow_target.h"

namespace vantorel {

class Light;
class RenderDevice;
class Renderer;

// The shadows of the scene's static renderers (Renderer::isStatic: buildings, trees, props), drawn
// from the main light into one map over all of them when they are set up, and drawn again only
// when one of them changes: its pose (its transform's version), its mesh or the mesh's version,
// which of its sub-meshes cast (its materials' queues), its layer, or its being there at all
// (enabled, static, casting); or when the light turns. Each renderer keeps what the map drew of
// it, so every frame checks each one exactly and cheaply. Each frame the render system copies
// the texels the camera sees into the frame's shadow map, which shares this map's view, texel
// grid and depth range, and draws only the moving casters on top.
class StaticShadowMap {
  public:
    // Texels of the map on a software rasterizer (2 bytes each, CPU memory there) and elsewhere;
    // the map's shape follows the box round the casters seen from the light.
    static constexpr int kSoftwareTexels = 640 * 1024;
    static constexpr int kTexels = 3 * 1024 * 1024;
    static constexpr int kMaxSide = 2048;
    // Casters spread wider than this (metres across, seen from the light) would get blurred
    // shadows from one map: they are then drawn with the moving casters, as if not static.
    static constexpr float kMaxExtent = 320.0f;
    // A static renderer found changed again within this many frames of its last change is taken
    // for a moving one from then on (drawing the whole map every frame would cost more).
    static constexpr uint64_t kRestlessFrames = 30;
    // Depth bits of the map and of the frame's map it is copied into (their depths must match).
    static constexpr int kDepthBits = 16;
    // Metres of depth range kept towards the light and beyond the casters.
    static constexpr float kDepthReach = 60.0f;

    // Brings the map up to date with the static casters among `renderers` and `light`, drawing it
    // again when needed (`draws` gets the draws made, 0 when it held). True when the map holds
    // casters (Holds tells which); false without any, or when they are too spread out.
    // `minTexel`: metres a texel must span at least, so that what a camera sees fits in the
    // frame's map (which shares the texels); a camera that needs coarser ones has it drawn again.
    bool Update(const std::vector<Renderer*>& renderers, const Light& light, RenderDevice& device,
                uint64_t frame, float minTexel, int& draws);
    // Whether `r`'s shadow is in the map as it stands now (after this frame's Update).
    bool Holds(const Renderer& r) const;
    // The layers of the casters it holds: a camera that leaves one out cannot use the map.
    uint32_t layers() const { return layers_; }
    const Matrix4x4& lightViewProj() const { return viewProj_; }
    // The light's view it uses (a rotation), the corner of its box in that view, and its depth
    // range along the light.
    const Matrix4x4& view() const { return view_; }
    const Vector2& origin() const { return origin_; }
    float zNear() const { return zNear_; }
    float zFar() const { return zFar_; }
    uint32_t texture() const { return target_.texture(); }
    uint32_t framebuffer() const { return target_.framebuffer(); }
    // Metres a texel covers.
    float texelSize() const { return texelSize_; }
    // The box round the casters it holds (world axes), and whether it holds any.
    const Bounds& bounds() const { return bounds_; }
    bool active() const { return active_; }
    float bottom() const { return bounds_.min().y; }
    float top() const { return bounds_.max().y; }
    int width() const { return target_.width(); }
    int height() const { return target_.height(); }
    // Frees the map; the next Update draws it again.
    void Release();

  private:
    bool Candidate(const Renderer& r) const;
    bool Draw(RenderDevice& device, int& draws);

    ShadowTarget target_;
    std::vector<Renderer*> casters_;  // scratch: the candidates of this Update
    uint64_t drawing_ = 0;            // the drawing the map holds (unique in the process)
    size_t count_ = 0;                // how many casters it holds
    bool active_ = false;
    uint64_t lightId_ = 0;
    Vector3 lightDir_{0.0f};
    uint32_t layers_ = 0;
    Matrix4x4 viewProj_{1.0f}, view_{1.0f};
    Vector2 origin_{0.0f};
    float zNear_ = 0.0f, zFar_ = 1.0f;
    float texelSize_ = 0.0f;
    float minTexel_ = 0.0f;  // the coarsest any camera asked for since the casters came
    Bounds bounds_;
};

}  // namespace vantorel
