/*
 * Owns the GL programs, the shadow target, the particle vertex buffer and two built-in textures,
 * and filters out redundant GL state changes. Init needs a current GL context and builds just the
 * opaque lit program; the Ensure methods build the others on demand and remember the outcome. The
 * Set methods and UseProgram compare against cached values before calling GL. That cache is right
 * only while state changes go through them, so code that changes the same state directly has to
 * call InvalidateState afterwards.
 */
#include "engine/render/render_device.h"

#include "engine/render/gl_api.h"

#include <cmath>
#include <cstddef>
#include <iterator>

#include "engine/core/log.h"
#include "engine/render/gl_context.h"
#include "engine/render/shader_sources.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/static_shadow_map.h"
#include "engine/render/texture.h"

namespace vantorel {

namespace {
GLenum ToGL(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero:
            return GL_ZERO;
        case BlendFactor::One:
            return GL_ONE;
        case BlendFactor::DstColor:
            return GL_DST_COLOR;
        case BlendFactor::SrcColor:
            return GL_SRC_COLOR;
        case BlendFactor::OneMinusDstColor:
            return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::SrcAlpha:
            return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcColor:
            return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::DstAlpha:
            return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
        case BlendFactor::SrcAlphaSaturate:
            return GL_SRC_ALPHA_SATURATE;
        case BlendFactor::OneMinusSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
    }
    // Reached only by a value outside the enumerators above.
    return GL_ONE;
}

// Uniform locations belong to one linked program, so each lit variant needs its own set, fetched
// after its build succeeded.
void LocateLit(RenderDevice::LitProgram& p) {
    const ShaderProgram& s = p.program;
    p.viewProj = s.Location("uViewProj");
    p.model = s.Location("uModel");
    p.normalMatrix = s.Location("uNormalMatrix");
    p.lightViewProj = s.Location("uLightViewProj");
    p.uvTransform = s.Location("uUVTransform");
    p.bones = s.Location("uBones");
    p.mainTex = s.Location("uMainTex");
    p.shadowMap = s.Location("uShadowMap");
    p.color = s.Location("uColor");
    p.lightDir = s.Location("uLightDir");
    p.lightColor = s.Location("uLightColor");
    p.ambientSky = s.Location("uAmbientSky");
    p.ambientGround = s.Location("uAmbientGround");
    p.shadowStrength = s.Location("uShadowStrength");
    p.shadowTexel = s.Location("uShadowTexel");
    p.cutoff = s.Location("uCutoff");
    p.alphaMode = s.Location("uAlphaMode");
    p.lit = s.Location("uLit");
    p.cameraPos = s.Location("uCameraPos");
    p.fogColor = s.Location("uFogColor");
    p.fogRange = s.Location("uFogRange");
    p.seeThrough = s.Location("uSeeThrough");
    p.seeThroughDepth = s.Location("uSeeThroughDepth");
    p.cameraForward = s.Location("uCameraForward");
    p.flash = s.Location("uFlash");
    p.skinned = s.Location("uSkinned");
    // glUniform1i writes to the program in use, hence the bind first. The sampler units are stored
    // in the program, so setting them once is enough: unit 0 for the main texture, unit 1 for the
    // shadow map.
    s.Use();
    glUniform1i(p.mainTex, 0);
    glUniform1i(p.shadowMap, 1);
}
}  // namespace

RenderDevice::RenderDevice() = default;

RenderDevice::~RenderDevice() {
    // GL calls need a current context, so without one the names are not deleted.
    if (!GLContext::current()) return;
    if (particleVbo_) glDeleteBuffers(1, &particleVbo_);
    if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
}

// Safe to repeat: once ready it returns at once. A missing context can be retried later, but a
// failed opaque program stays failed, because EnsureLit does not build it again.
bool RenderDevice::Init() {
    if (ready_) return true;
    if (!GLContext::current()) return false;
    static_assert(SkinnedMeshRenderer::kMaxBones == 32, "the shaders hold 32 bones");
    // The opaque program is what every 3D picture needs: a GL that cannot build it draws nothing.
    // The others are built when something to draw first needs them.
    if (!EnsureLit(0)) return false;

    shadowSize_ = GLContext::isSoftware() ? kSoftwareShadowSize : kShadowSize;
    // Without it, drawing goes on without shadows. Its depths are copied from the static
    // casters' map, so they are alike; the render system makes it as big as it needs.
    shadowTarget_.Create(64, 64, true, StaticShadowMap::kDepthBits);

    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    // glVertexAttribPointer records the buffer bound at that moment into the vertex array, so both
    // must be bound before the attributes are described. The buffer has no storage yet;
    // DrawParticles allocates it.
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    const GLsizei stride = sizeof(ParticleVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
    // Unbound so that later attribute calls cannot change this array by accident.
    glBindVertexArray(0);
    ready_ = true;
    // The setup above worked past the cache, so every cached value is marked unknown and the next
    // setter calls reach GL.
    InvalidateState();
    return true;
}

namespace {
// `defines` is preprocessor text handed to the program build, which lets one pair of shader
// sources yield all the variants.
struct LitVariant {
    const char* name;
    const char* defines;
};
// The position in this table is the index given to EnsureLit, and also selects the entry in lit
// and litState_; reordering it changes which program callers get.
constexpr LitVariant kLitVariants[] = {
    {"lit", ""},
    {"lit cutout", "#define ALPHA_TEST 1"},
    {"lit see-through", "#define SKINNED 0\n#define ALPHA_TEST 1\n#define SEE_THROUGH 1"},
    {"lit skinned see-through", "#define SKINNED 1\n#define ALPHA_TEST 1\n#define SEE_THROUGH 1"},
};
// A variant added here without growing those arrays would be indexed past their end.
static_assert(std::size(kLitVariants) == RenderDevice::kLitPrograms);
}  // namespace

// Records the outcome for good: neither Ready nor Failed goes back to Pending here, so a broken
// shader is not compiled again on each draw.
bool RenderDevice::Finish(BuildState& state, bool built) {
    state = built ? BuildState::Ready : BuildState::Failed;
    program_ = 0;  // building binds the new program behind the state cache
    return built;
}

// Builds variant `i` on its first request and afterwards only reports the result. The index is not
// checked and must lie within 0 to kLitPrograms - 1. A build may change the program in use, so
// call this before UseProgram, not between it and the draw.
bool RenderDevice::EnsureLit(int i) {
    BuildState& state = litState_[static_cast<size_t>(i)];
    if (state != BuildState::Pending) return state == BuildState::Ready;
    const LitVariant& v = kLitVariants[static_cast<size_t>(i)];
    LitProgram& p = lit[static_cast<size_t>(i)];
    const bool built =
        p.program.Build(v.name, ShaderSources::kLitVertex, ShaderSources::kLitFragment, v.defines);
    if (built) LocateLit(p);
    return Finish(state, built);
}

// Follows the same build-once pattern as EnsureLit; no sampler is set, so the program need not be
// bound here.
bool RenderDevice::EnsureDepth() {
    if (depthState_ != BuildState::Pending) return depthState_ == BuildState::Ready;
    const bool built =
        depth.program.Build("depth", ShaderSources::kDepthVertex, ShaderSources::kDepthFragment);
    if (built) {
        depth.viewProj = depth.program.Location("uViewProj");
        depth.model = depth.program.Location("uModel");
        depth.bones = depth.program.Location("uBones");
        depth.skinned = depth.program.Location("uSkinned");
    }
    return Finish(depthState_, built);
}

bool RenderDevice::EnsureParticle() {
    if (particleState_ != BuildState::Pending) return particleState_ == BuildState::Ready;
    const bool built =
        particle.program.Build("particle", ShaderSources::kParticleVertex, ShaderSources::kParticleFragment);
    if (built) {
        particle.viewProj = particle.program.Location("uViewProj");
        particle.mainTex = particle.program.Location("uMainTex");
        particle.color = particle.program.Location("uColor");
        particle.alphaMode = particle.program.Location("uAlphaMode");
        // Bound for the sampler assignment below; Finish then resets the cached program.
        particle.program.Use();
        glUniform1i(particle.mainTex, 0);
    }
    return Finish(particleState_, built);
}

uint32_t RenderDevice::WhiteTexture() {
    if (!white_) {
        white_ = Texture::FromPixels(1, 1, {255, 255, 255, 255});
        // One texel reads white under any wrap; wrapping like the tiled textures lets untextured
        // surfaces share the driver's shader code with them (a software rasterizer makes code per
        // texture sampling state).
        white_->repeat = true;
    }
    return white_->GetGLTexture();
}

// Draws the soft round spot on first use: white everywhere, with alpha falling from the centre to
// nothing at the inscribed circle.
uint32_t RenderDevice::ParticleTexture() {
    if (!spot_) {
        const int n = 64;
        std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Texel centres map symmetrically into -1..1: column 0 gives about -0.984 and
                // column 63 about 0.984.
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float r = std::sqrt(dx * dx + dy * dy);
                // The test for r >= 1 also keeps pow from a negative base, which would give NaN in
                // the corners. Halfway out, 0.5 to the power 1.5 is 0.354, stored as 90.
                float a = r >= 1 ? 0.0f : std::pow(1.0f - r, 1.5f);
                uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
                // Colour stays white even where alpha is 0, so filtering between texels brings in
                // no dark fringe.
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
            }
        spot_ = Texture::FromPixels(n, n, std::move(px));
    }
    return spot_->GetGLTexture();
}

// The factors are ignored while blending is off. GL keeps its blend function through a disable, so
// the cached factors remain valid when blending comes back on.
void RenderDevice::SetBlend(bool on, BlendFactor src, BlendFactor dst) {
    if (blendOn_ != static_cast<int>(on)) {
        if (on)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        blendOn_ = on;
    }
    if (on && (src_ != static_cast<int>(src) || dst_ != static_cast<int>(dst))) {
        glBlendFunc(ToGL(src), ToGL(dst));
        src_ = static_cast<int>(src);
        dst_ = static_cast<int>(dst);
    }
}

// GL writes no depth while the depth test is off, whatever `write` says. The mask also governs
// glClear, so writing must be on before the depth buffer is cleared.
void RenderDevice::SetDepth(bool test, bool write) {
    if (depthTest_ != static_cast<int>(test)) {
        if (test)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        depthTest_ = test;
    }
    if (depthWrite_ != static_cast<int>(write)) {
        glDepthMask(write ? GL_TRUE : GL_FALSE);
        depthWrite_ = write;
    }
}

// Switches culling only; which face is culled and which winding counts as front are not touched.
void RenderDevice::SetCull(bool on) {
    if (cull_ == static_cast<int>(on)) return;
    if (on)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    cull_ = on;
}

// Depth testing is on for every material, and only the depth write varies. Culling is not set
// here, so the caller has to choose it.
void RenderDevice::ApplyMaterialState(const MaterialState& s) {
    SetBlend(s.blending(), s.src, s.dst);
    SetDepth(true, s.zWrite);
}

void RenderDevice::UseProgram(uint32_t id) {
    if (program_ == id) return;
    glUseProgram(id);
    program_ = id;
}

// -1 equals neither 0 nor 1, so the next call of each setter goes through. Program 0 is never a
// real program name, so the next real one is bound again.
void RenderDevice::InvalidateState() {
    blendOn_ = src_ = dst_ = depthTest_ = depthWrite_ = cull_ = -1;
    program_ = 0;
}

// Uploads and draws a plain triangle list. The caller must already have chosen the program, its
// uniforms, the texture and the blend state, and Init must have created the buffer. The particle
// vertex array stays bound on return.
void RenderDevice::DrawParticles(const std::vector<ParticleVertex>& vertices) {
    if (vertices.empty()) return;
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    size_t bytes = vertices.size() * sizeof(ParticleVertex);
    if (bytes > particleCapacity_) {
        // Reserves twice the need so a growing effect does not reallocate each frame: 3600 bytes
        // reserve 7200, which serves until more than that is needed. The capacity never shrinks.
        particleCapacity_ = bytes * 2;
        // Allocates without filling; the upload below writes just the part in use.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

}  // namespace vantorel
