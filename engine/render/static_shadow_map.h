#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/types.h"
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
// the part the camera sees into the shadow map the lit programs sample and draws only the moving
// casters on top. Its depths are 16 bits over the casters' own depth range, read as they are.
class StaticShadowMap {
  public:
    // Texels of the map on a software rasterizer (2 bytes each, CPU memory there) and elsewhere;
    // the map's shape follows the casters' outline seen from the light.
    static constexpr int kSoftwareTexels = 512 * 1024;
    static constexpr int kTexels = 2048 * 1024;
    static constexpr int kMaxSide = 2048;
    // Casters spread wider than this (metres across, seen from the light) would get blurred
    // shadows from one map: they are then drawn with the moving casters, as if not static.
    static constexpr float kMaxExtent = 320.0f;
    // A static renderer found changed again within this many frames of its last change is taken
    // for a moving one from then on (drawing the whole map every frame would cost more).
    static constexpr uint64_t kRestlessFrames = 30;

    // Brings the map up to date with the static casters among `renderers` and `light`, drawing it
    // again when needed (`draws` gets the draws made, 0 when it held). True when the map holds
    // casters (Holds tells which); false without any, or when they are too spread out.
    bool Update(const std::vector<Renderer*>& renderers, const Light& light, RenderDevice& device,
                uint64_t frame, int& draws);
    // Whether `r`'s shadow is in the map as it stands now (after this frame's Update).
    bool Holds(const Renderer& r) const;
    // The layers of the casters it holds: a camera that leaves one out cannot use the map.
    uint32_t layers() const { return layers_; }
    const Matrix4x4& lightViewProj() const { return viewProj_; }
    uint32_t texture() const { return target_.texture(); }
    // Metres a texel covers.
    float texelSize() const { return texelSize_; }
    // The lowest and highest world height of the casters it holds.
    float bottom() const { return bottom_; }
    float top() const { return top_; }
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
    Matrix4x4 viewProj_{1.0f};
    float texelSize_ = 0.0f;
    float bottom_ = 0.0f, top_ = 0.0f;
};

}  // namespace vantorel
