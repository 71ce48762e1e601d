#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/material.h"
#include "engine/render/shader_program.h"
#include "engine/render/shadow_target.h"

namespace vantorel {

class Texture;

struct ParticleVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

// The GL side of the renderer: programs, default textures, the shadow map, and a cache of the
// blend/depth/cull state so that draws only change what differs. Made once a context exists.
class RenderDevice {
  public:
    struct LitProgram {
        ShaderProgram program;
        int viewProj, model, normalMatrix, lightViewProj, uvTransform, bones, mainTex, shadowMap, color,
            lightDir, lightColor, ambientSky, ambientGround, shadowStrength, shadowTexel, cutoff, alphaMode,
            lit, cameraPos, fogColor, fogRange, seeThrough, seeThroughDepth, cameraForward, flash, skinned;
    };
    struct DepthProgram {
        ShaderProgram program;
        int viewProj, model, bones, skinned;
    };
    struct ParticleProgram {
        ShaderProgram program;
        int viewProj, mainTex, color, alphaMode;
    };

    RenderDevice();
    ~RenderDevice();
    // Builds the shadow map, the particle buffers and the opaque lit program; false (logged) when
    // that program fails.
    bool Init();
    bool ready() const { return ready_; }

    // The other programs are built the first time something to draw needs them, so a start
    // compiles only what its first screens show (on a software rasterizer each costs the driver
    // work on its first draws too). True when the program is ready; false when it cannot be
    // built (logged once; what needs it is not drawn).
    bool EnsureLit(int i);
    bool EnsureDepth();
    bool EnsureParticle();
    bool litReady(int i) const { return litState_[static_cast<size_t>(i)] == BuildState::Ready; }
    bool particleReady() const { return particleState_ == BuildState::Ready; }

    // [0] opaque, [1] with alpha test: each for static and skinned meshes (its uSkinned uniform,
    // `skinned` >= 0), as both kinds are drawn in the same frames. [2] static, [3] skinned with
    // alpha test and the see-through window (RenderSettings), for the see-through surfaces the
    // window can touch: those are the arena's static pieces, so [2] carries no skinning code.
    static constexpr int kLitPrograms = 4;
    LitProgram lit[kLitPrograms];
    static int LitIndex(bool skinned, const MaterialState& s, bool inWindow) {
        return inWindow ? (skinned ? 3 : 2) : s.alphaTest ? 1 : 0;
    }
    DepthProgram depth;  // shadow casters, static and skinned
    ParticleProgram particle;

    uint32_t WhiteTexture();
    uint32_t ParticleTexture();  // a soft round spot

    // The frame's shadow map, which the lit programs sample: drawn every frame over what the
    // camera sees (the static casters' map copied in, the moving casters drawn on top), at most
    // kShadowSize texels a side (half that on a software rasterizer, where each texel is drawn by
    // the CPU). The render system sizes it to what it needs; it only grows.
    static constexpr int kShadowSize = 1024;
    static constexpr int kSoftwareShadowSize = 512;
    int shadowSize() const { return shadowSize_; }
    ShadowTarget& shadowTarget() { return shadowTarget_; }
    uint32_t shadowTexture() const { return shadowTarget_.texture(); }

    void ApplyMaterialState(const MaterialState& s);
    void SetDepth(bool test, bool write);
    void SetCull(bool on);
    void SetBlend(bool on, BlendFactor src, BlendFactor dst);
    void UseProgram(uint32_t id);
    // Forgets the cached state (after others, e.g. the UI, changed GL state).
    void InvalidateState();

    // Streams billboard vertices (6 per particle) and draws them.
    void DrawParticles(const std::vector<ParticleVertex>& vertices);

  private:
    enum class BuildState : uint8_t { Pending, Ready, Failed };
    bool Finish(BuildState& state, bool built);

    bool ready_ = false;
    BuildState litState_[kLitPrograms] = {};
    BuildState depthState_ = BuildState::Pending, particleState_ = BuildState::Pending;
    std::shared_ptr<Texture> white_, spot_;
    ShadowTarget shadowTarget_;
    int shadowSize_ = kShadowSize;
    uint32_t particleVao_ = 0, particleVbo_ = 0;
    size_t particleCapacity_ = 0;
    // State cache; -1 = unknown.
    int blendOn_ = -1, src_ = -1, dst_ = -1, depthTest_ = -1, depthWrite_ = -1, cull_ = -1;
    uint32_t program_ = 0;
};

}  // namespace vantorel
