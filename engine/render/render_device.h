#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/material.h"
#include "engine/render/shader_program.h"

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
            lit, cameraPos, fogColor, fogRange, seeThrough, seeThroughDepth, cameraForward, flash;
    };
    struct DepthProgram {
        ShaderProgram program;
        int viewProj, model, bones;
    };
    struct ParticleProgram {
        ShaderProgram program;
        int viewProj, mainTex, color, alphaMode;
    };

    RenderDevice();
    ~RenderDevice();
    // Builds everything; false (logged) when a program fails.
    bool Init();
    bool ready() const { return ready_; }

    // [0] static, [1] skinned; [2], [3] the same with alpha test; [4], [5] with alpha test and the
    // see-through window (RenderSettings), for the see-through surfaces the window can touch.
    LitProgram lit[6];
    static int LitIndex(bool skinned, const MaterialState& s, bool inWindow) {
        return (skinned ? 1 : 0) + (inWindow ? 4 : s.alphaTest ? 2 : 0);
    }
    DepthProgram depth[2];  // shadow casters
    ParticleProgram particle;

    uint32_t WhiteTexture();
    uint32_t ParticleTexture();  // a soft round spot

    // Shadow map: a depth texture with comparison sampling, kShadowSize texels square (half that
    // on a software rasterizer, where each texel is drawn by the CPU).
    static constexpr int kShadowSize = 1024;
    static constexpr int kSoftwareShadowSize = 512;
    int shadowSize() const { return shadowSize_; }
    bool BindShadowTarget();
    uint32_t shadowTexture() const { return shadowTex_; }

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
    bool ready_ = false;
    std::shared_ptr<Texture> white_, spot_;
    uint32_t shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = kShadowSize;
    uint32_t particleVao_ = 0, particleVbo_ = 0;
    size_t particleCapacity_ = 0;
    // State cache; -1 = unknown.
    int blendOn_ = -1, src_ = -1, dst_ = -1, depthTest_ = -1, depthWrite_ = -1, cull_ = -1;
    uint32_t program_ = 0;
};

}  // namespace vantorel
