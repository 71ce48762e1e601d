#include "engine/render/render_system.h"

#include "engine/render/gl_api.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/gl_context.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_overlay.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/see_through_window.h"
#include "engine/render/shadow_casters.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/texture.h"

namespace vantorel {

namespace {

struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4x4& m) {
        auto row = [&](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
        Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
    }
    bool Sees(const Bounds& b) const {
        for (const Vector4& p : planes) {
            Vector3 n(p);
            float r = glm::dot(glm::abs(n), b.extents);
            if (glm::dot(n, b.center) + p.w < -r) return false;
        }
        return true;
    }
};

bool OnMask(uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// Solid surfaces first, then the solid ones the see-through window can touch (blended over what
// lies behind them, so after it), then the queues above GeometryLast.
int DrawPhase(const RenderSystem::DrawItem& it) {
    if (it.queue > RenderQueue::GeometryLast) return 2;
    return it.inWindow ? 1 : 0;
}

bool DrawOrder(const RenderSystem::DrawItem& a, const RenderSystem::DrawItem& b) {
    const int pa = DrawPhase(a), pb = DrawPhase(b);
    if (pa != pb) return pa < pb;
    if (pa == 1 && a.distance != b.distance) return a.distance > b.distance;
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.queue > RenderQueue::GeometryLast) {
        if (a.distance != b.distance) return a.distance > b.distance;
    } else if (a.key != b.key) {
        return a.key < b.key;
    }
    if (a.renderer != b.renderer) return std::less<const Renderer*>()(a.renderer, b.renderer);
    return a.subMesh < b.subMesh;
}

}  // namespace

template <class T>
void RenderSystem::AddTo(std::vector<T*>& v, T* x) {
    if (x->systemIndex_ >= 0) return;
    x->systemIndex_ = static_cast<int>(v.size());
    v.push_back(x);
}

template <class T>
void RenderSystem::RemoveFrom(std::vector<T*>& v, T* x) {
    int i = x->systemIndex_;
    if (i < 0 || i >= static_cast<int>(v.size()) || v[static_cast<size_t>(i)] != x) return;
    T* last = v.back();
    v[static_cast<size_t>(i)] = last;
    last->systemIndex_ = i;
    v.pop_back();
    x->systemIndex_ = -1;
}

RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() {
    for (Renderer* r : renderers_) r->systemIndex_ = -1;
    for (Camera* c : cameras_) c->systemIndex_ = -1;
    for (Light* l : lights_) l->systemIndex_ = -1;
    for (ParticleSystem* p : particleSystems_) p->systemIndex_ = -1;
}

RenderSystem* RenderSystem::Find() {
    Engine* e = Engine::instance();
    return e ? e->GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::Add(Renderer* r) {
    AddTo(renderers_, r);
}
void RenderSystem::Remove(Renderer* r) {
    RemoveFrom(renderers_, r);
}
void RenderSystem::Add(Camera* c) {
    AddTo(cameras_, c);
}
void RenderSystem::Remove(Camera* c) {
    RemoveFrom(cameras_, c);
}
void RenderSystem::Add(Light* l) {
    AddTo(lights_, l);
}
void RenderSystem::Remove(Light* l) {
    RemoveFrom(lights_, l);
}
void RenderSystem::Add(ParticleSystem* p) {
    AddTo(particleSystems_, p);
}
void RenderSystem::Remove(ParticleSystem* p) {
    RemoveFrom(particleSystems_, p);
}

Light* RenderSystem::mainLight() const {
    Light* best = nullptr;
    for (Light* l : lights_)
        if (!best || l->intensity > best->intensity ||
            (l->intensity == best->intensity && l->instanceId() < best->instanceId()))
            best = l;
    return best;
}

int RenderSystem::screenWidth() const {
    return screenTarget_ ? screenTarget_->width() : std::max(1, Screen::width());
}

int RenderSystem::screenHeight() const {
    return screenTarget_ ? screenTarget_->height() : std::max(1, Screen::height());
}

void RenderSystem::BuildDrawList(const Camera& camera, std::vector<DrawItem>& out) const {
    out.clear();
    Frustum frustum(camera.viewProjectionMatrix());
    Vector3 eye = camera.transform()->position();
    const Camera::Projection view = camera.CurrentProjection();
    const SeeThroughWindow window = SeeThroughWindow::For(view);
    for (const Renderer* r : renderers_) {
        if (!OnMask(camera.cullingMask, r->gameObject()->layer)) continue;
        const Mesh* mesh = r->drawMesh();
        const auto& mats = r->sharedMaterials();
        if (!mesh || mesh->subMeshes.empty() || mats.empty()) continue;
        Bounds b = r->bounds();
        if (!frustum.Sees(b)) continue;
        mesh = mesh->DetailFor(camera.ViewHeightShare(b));
        Vector3 d = b.center - eye;
        float dist = glm::dot(d, d);
        int touches = -1;  // whether the window can touch this renderer: worked out once, if asked
        // As in the engine the game's design assumes, materials beyond the sub-meshes draw the last
        // sub-mesh again.
        int n = std::max(mesh->subMeshCount(), static_cast<int>(mats.size()));
        for (int i = 0; i < n; ++i) {
            int sub = std::min(i, mesh->subMeshCount() - 1);
            const Material* m =
                mats[static_cast<size_t>(std::min<int>(i, static_cast<int>(mats.size()) - 1))].get();
            if (!m || mesh->subMeshes[static_cast<size_t>(sub)].indexCount == 0) continue;
            DrawItem it;
            it.renderer = r;
            it.material = m;
            it.mesh = mesh;
            it.subMesh = sub;
            it.queue = m->renderQueue();
            it.distance = dist;
            if (m->state().seeThrough && window.active) {
                if (touches < 0) touches = window.Touches(view, b) ? 1 : 0;
                it.inWindow = touches == 1;
            }
            it.key = (static_cast<uint64_t>(m->state().alphaTest) << 63) |
                     (static_cast<uint64_t>(r->isSkinned()) << 62) |
                     (static_cast<uint64_t>(m->id() & 0x3FFFFFFF) << 32) |
                     (reinterpret_cast<uintptr_t>(mesh) & 0xFFFFFFFFu);
            out.push_back(it);
        }
    }
    for (const ParticleSystem* p : particleSystems_) {
        if (p->particleCount() == 0 || !OnMask(camera.cullingMask, p->gameObject()->layer)) continue;
        Bounds b = p->bounds();
        if (!frustum.Sees(b)) continue;
        const Material* m = p->material ? p->material.get() : ParticleSystem::DefaultMaterial().get();
        DrawItem it;
        it.particles = p;
        it.material = m;
        it.queue = m->renderQueue();
        Vector3 d = b.center - eye;
        it.distance = glm::dot(d, d);
        out.push_back(it);
    }
    std::sort(out.begin(), out.end(), DrawOrder);
}

bool RenderSystem::BindScreen() {
    if (screenTarget_) return screenTarget_->Bind();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth(), screenHeight());
    return true;
}

bool RenderSystem::DrawsFrame() const {
    return drawing && !deviceFailed_ && GLContext::current();
}

void RenderSystem::Render() {
    ++frame_;
    stats_ = Stats();
    if (!drawing) return;
    if (!GLContext::current()) {
        for (Camera* c : cameras_)
            if (c->targetTexture) c->targetTexture->ClearHeadless(c->backgroundColor);
        return;
    }
    if (!device_.ready()) {
        if (deviceFailed_) return;
        if (!device_.Init()) {
            deviceFailed_ = true;
            Log::Error("The renderer cannot start on this GL; nothing will be drawn");
            return;
        }
    }
    device_.InvalidateState();
    cameraOrder_.assign(cameras_.begin(), cameras_.end());
    std::sort(cameraOrder_.begin(), cameraOrder_.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->instanceId() < b->instanceId();
    });
    bool screenDrawn = false;
    for (Camera* c : cameraOrder_) {
        DrawCamera(*c, !c->targetTexture);
        if (!c->targetTexture) screenDrawn = true;
    }
    if (!BindScreen()) return;
    if (!screenDrawn) {
        glClearColor(0, 0, 0, 1);
        device_.SetDepth(true, true);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (!RenderOverlay::registered().empty()) {
        device_.SetDepth(false, false);
        device_.SetCull(false);
        device_.SetBlend(true, BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha);
        int w = screenWidth(), h = screenHeight();
        for (RenderOverlay* o : RenderOverlay::registered()) o->DrawOverlay(w, h);
        device_.InvalidateState();
    }
    glBindVertexArray(0);
}

void RenderSystem::RenderCamera(Camera& camera) {
    if (!GLContext::current()) {
        if (camera.targetTexture) camera.targetTexture->ClearHeadless(camera.backgroundColor);
        return;
    }
    if (!device_.ready() && (deviceFailed_ || !device_.Init())) {
        deviceFailed_ = true;
        return;
    }
    device_.InvalidateState();
    DrawCamera(camera, !camera.targetTexture);
    device_.InvalidateState();
}

void RenderSystem::DrawCamera(Camera& camera, bool toScreen) {
    ShadowMaps maps;
    Light* light = mainLight();
    bool shadows = light && light->shadows != LightShadows::None && light->shadowStrength > 0.0f &&
                   RenderShadows(camera, *light, maps);
    bool bound = toScreen ? BindScreen() : camera.targetTexture->Bind();
    if (!bound) return;
    Color bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    device_.SetDepth(true, true);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    Matrix4x4 viewProj = camera.viewProjectionMatrix();
    BuildDrawList(camera, items_);
    // Programs this camera draws with for the first time are built before its uniforms go out.
    for (const DrawItem& it : items_) {
        if (it.particles)
            device_.EnsureParticle();
        else
            device_.EnsureLit(
                RenderDevice::LitIndex(it.renderer->isSkinned(), it.material->state(), it.inWindow));
    }
    SetFrameUniforms(camera, viewProj, maps, shadows);
    DrawItems(camera, shadows);
}

namespace {
// Metres below the lowest caster that its shadow may still fall on (a fighter on a bridge over
// the water).
constexpr float kShadowDrop = 2.0f;
// The map never gets finer than this (metres a texel): a lone fighter's shadow keeps a soft edge.
constexpr float kShadowTexelMin = 0.03f;
// Depth bias, in texels of the coarser map behind a shadow: a lit surface never shades itself.
constexpr float kShadowBiasTexels = 0.7f;
}  // namespace

bool RenderSystem::RenderShadows(const Camera& camera, const Light& light, ShadowMaps& maps) {
    if (!device_.EnsureDepth()) return false;
    int draws = 0;
    bool still = staticShadows_.Update(renderers_, light, device_, frame_, draws);
    stats_.staticShadowDrawCalls += draws;
    // A camera that leaves out a layer the static map holds draws every caster it sees itself.
    still = still && (camera.cullingMask & staticShadows_.layers()) == staticShadows_.layers() &&
            device_.EnsureShadowCopy();
    moving_.clear();
    float yLo = still ? staticShadows_.bottom() : 0.0f, yHi = still ? staticShadows_.top() : 0.0f;
    for (const Renderer* r : renderers_) {
        if (r->shadowCastingMode == ShadowCastingMode::Off ||
            !OnMask(camera.cullingMask, r->gameObject()->layer))
            continue;
        if (still && staticShadows_.Holds(*r)) continue;
        const Mesh* full = r->drawMesh();
        if (!full || full->subMeshes.empty() || r->sharedMaterials().empty()) continue;
        const Bounds b = r->bounds();
        const bool first = !still && moving_.empty();
        yLo = first ? b.min().y : std::min(yLo, b.min().y);
        yHi = first ? b.max().y : std::max(yHi, b.max().y);
        moving_.push_back({r, b});
    }
    if (!still && moving_.empty()) return false;

    // What the camera sees, out to the light's shadow distance, of the heights the casters span
    // (their shadows fall there), as the light sees it.
    const Vector3 dir = light.transform()->forward();
    const float n = camera.nearClipPlane;
    const float f = std::max(n + 0.1f, std::min(camera.farClipPlane, light.shadowDistance));
    Vector3 corners[8];
    int k = 0;
    for (float z : {n, f})
        for (float y : {0.0f, 1.0f})
            for (float x : {0.0f, 1.0f}) corners[k++] = camera.ViewportToWorldPoint(Vector3(x, y, z));
    const Matrix4x4 view = ShadowCasters::LightView(dir);
    Bounds seen;
    if (!ShadowCasters::SlabFootprint(corners, yLo - kShadowDrop, yHi, view, seen)) return false;
    // Towards the light as far as the nearest moving caster whose shadow can land there.
    float zLo = seen.min().z;
    for (const MovingCaster& c : moving_) {
        const Bounds b = c.bounds.Transformed(view);
        if (b.max().x >= seen.min().x && b.min().x <= seen.max().x && b.max().y >= seen.min().y &&
            b.min().y <= seen.max().y)
            zLo = std::min(zLo, b.min().z);
    }
    // A square on a ladder of quarter octaves, moved in whole texels: its texels keep their size
    // and place while the camera follows the player, so shadow edges do not crawl.
    const float texels = static_cast<float>(device_.shadowSize());
    float size = std::max(seen.size().x, seen.size().y) * (1.0f + 8.0f / texels) + 0.2f;
    size = std::max(size, kShadowTexelMin * texels);
    size = std::exp2(std::ceil(std::log2(size) * 4.0f) / 4.0f);
    const float texel = size / texels;
    const Vector2 c = glm::floor(Vector2(seen.center) / texel) * texel;
    const float zNear = zLo - 1.0f, zFar = std::max(seen.max().z, zNear) + 1.0f;
    const float half = 0.5f * size;
    const Matrix4x4 lightViewProj =
        glm::orthoLH_NO(c.x - half, c.x + half, c.y - half, c.y + half, zNear, zFar) * view;

    if (!device_.BindShadowTarget()) return false;
    ShadowCasters::Begin(device_, lightViewProj);
    if (still) CopyStaticShadows(lightViewProj);
    Frustum frustum(lightViewProj);
    const RenderDevice::DepthProgram& P = device_.depth;
    device_.UseProgram(P.program.id());
    for (int skinned = 0; skinned < 2; ++skinned) {
        glUniform1i(P.skinned, skinned);
        for (const MovingCaster& mc : moving_) {
            if (mc.renderer->isSkinned() != (skinned == 1) || !frustum.Sees(mc.bounds)) continue;
            // Casters at the detail the camera draws them with, so a shadow matches its object.
            Mesh* mesh =
                const_cast<Mesh*>(mc.renderer->drawMesh()->DetailFor(camera.ViewHeightShare(mc.bounds)));
            stats_.shadowDrawCalls += ShadowCasters::Draw(*mc.renderer, *mesh, P);
        }
    }
    ShadowCasters::End();
    maps.lightViewProj = lightViewProj;
    const float coarsest = still ? std::max(texel, staticShadows_.texelSize()) : texel;
    maps.texel = Vector3(1.0f / texels, 1.0f / texels, kShadowBiasTexels * coarsest / (zFar - zNear));
    return true;
}

void RenderSystem::CopyStaticShadows(const Matrix4x4& lightViewProj) {
    const RenderDevice::ShadowCopyProgram& P = device_.shadowCopy;
    device_.UseProgram(P.program.id());
    // Both look along the light: from this map's clip space to the static map's.
    const Matrix4x4 toStatic = staticShadows_.lightViewProj() * glm::inverse(lightViewProj);
    glUniformMatrix4fv(P.toStatic, 1, GL_FALSE, &toStatic[0][0]);
    glUniform1f(P.depthScale, toStatic[2][2]);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, staticShadows_.texture());
    glActiveTexture(GL_TEXTURE0);
    device_.SetCull(false);
    glDisable(GL_POLYGON_OFFSET_FILL);
    device_.DrawFullTarget();
    glEnable(GL_POLYGON_OFFSET_FILL);
    device_.SetCull(true);
}

void RenderSystem::SetFrameUniforms(const Camera& camera, const Matrix4x4& viewProj, const ShadowMaps& maps,
                                    bool shadows) {
    Light* light = mainLight();
    Vector3 toLight = light ? -light->transform()->forward() : Vector3(0, 1, 0);
    Vector3 lightColor = light ? Vector3(light->color) * light->intensity : Vector3(0.0f);
    Vector3 eye = camera.transform()->position();
    Vector2 fogRange = RenderSettings::fog
                           ? Vector2(RenderSettings::fogStartDistance, RenderSettings::fogEndDistance)
                           : Vector2(0.0f);
    // The see-through window as this camera sees it: its ellipse in pixels, and the depth in
    // front of which surfaces open.
    const SeeThroughWindow w = SeeThroughWindow::For(camera.CurrentProjection());
    const Vector4 window =
        w.active ? Vector4(w.centre, 1.0f / w.halfAxes.x, 1.0f / w.halfAxes.y) : Vector4(0.0f);
    const Vector3 windowDepth(w.depth, SeeThroughWindow::kDepthSoftness, SeeThroughWindow::kRim);
    Vector3 forward = camera.transform()->forward();
    for (int i = 0; i < RenderDevice::kLitPrograms; ++i) {
        if (!device_.litReady(i)) continue;
        auto& P = device_.lit[i];
        device_.UseProgram(P.program.id());
        glUniformMatrix4fv(P.viewProj, 1, GL_FALSE, &viewProj[0][0]);
        glUniformMatrix4fv(P.lightViewProj, 1, GL_FALSE, &maps.lightViewProj[0][0]);
        glUniform3fv(P.lightDir, 1, &toLight[0]);
        glUniform3fv(P.lightColor, 1, &lightColor[0]);
        glUniform3fv(P.ambientSky, 1, &RenderSettings::ambientLight[0]);
        glUniform3fv(P.ambientGround, 1, &RenderSettings::ambientGroundColor[0]);
        glUniform3fv(P.shadowTexel, 1, &maps.texel[0]);
        glUniform3fv(P.cameraPos, 1, &eye[0]);
        glUniform3fv(P.fogColor, 1, &RenderSettings::fogColor[0]);
        glUniform2fv(P.fogRange, 1, &fogRange[0]);
        glUniform1f(P.shadowStrength, shadows && light ? light->shadowStrength : 0.0f);
        if (P.seeThrough >= 0) glUniform4fv(P.seeThrough, 1, &window[0]);
        if (P.seeThroughDepth >= 0) glUniform3fv(P.seeThroughDepth, 1, &windowDepth[0]);
        if (P.cameraForward >= 0) glUniform3fv(P.cameraForward, 1, &forward[0]);
    }
    if (device_.particleReady()) {
        device_.UseProgram(device_.particle.program.id());
        glUniformMatrix4fv(device_.particle.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, device_.shadowTexture());
    glActiveTexture(GL_TEXTURE0);
}

void RenderSystem::DrawItems(const Camera& camera, bool shadows) {
    Light* light = mainLight();
    float strength = shadows && light ? light->shadowStrength : 0.0f;
    Vector3 camRight = camera.transform()->right(), camUp = camera.transform()->up();
    device_.SetCull(true);
    glFrontFace(GL_CW);
    bool frontCW = true;
    const Material* lastMaterial = nullptr;
    uint32_t lastProgram = 0;
    int lastReceive = -1, lastSkinned = -1;
    float lastFlash = -1;
    for (const DrawItem& it : items_) {
        const Material* m = it.material;
        const MaterialState& st = m->state();
        int alphaMode = st.premultiply ? 2 : (st.alphaBlend ? 1 : 0);
        if (it.particles) {
            if (!device_.particleReady()) continue;
            particleVerts_.clear();
            it.particles->BuildBillboards(camRight, camUp, particleVerts_);
            auto& P = device_.particle;
            device_.UseProgram(P.program.id());
            device_.ApplyMaterialState(st);
            device_.SetCull(false);
            auto& tex = m->mainTexture();
            glBindTexture(GL_TEXTURE_2D, tex ? tex->GetGLTexture() : device_.ParticleTexture());
            glUniform4fv(P.color, 1, &m->color()[0]);
            glUniform1i(P.alphaMode, alphaMode);
            device_.DrawParticles(particleVerts_);
            device_.SetCull(true);
            stats_.particles += it.particles->particleCount();
            ++stats_.drawCalls;
            lastMaterial = nullptr;
            lastProgram = P.program.id();
            continue;
        }
        const Renderer* r = it.renderer;
        bool skinned = r->isSkinned();
        const int program = RenderDevice::LitIndex(skinned, st, it.inWindow);
        if (!device_.litReady(program)) continue;
        auto& P = device_.lit[program];
        if (lastProgram != P.program.id()) {
            device_.UseProgram(P.program.id());
            lastProgram = P.program.id();
            lastMaterial = nullptr;
            lastReceive = -1;
            lastFlash = -1;
            lastSkinned = -1;
        }
        if (P.skinned >= 0 && static_cast<int>(skinned) != lastSkinned) {
            glUniform1i(P.skinned, skinned ? 1 : 0);
            lastSkinned = skinned ? 1 : 0;
        }
        if (m != lastMaterial) {
            device_.ApplyMaterialState(st);
            // A solid surface in the window blends where it thins out, and still writes depth.
            if (it.inWindow && !st.blending())
                device_.SetBlend(true, BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha);
            glUniform4fv(P.color, 1, &m->color()[0]);
            auto& tex = m->mainTexture();
            glBindTexture(GL_TEXTURE_2D, tex ? tex->GetGLTexture() : device_.WhiteTexture());
            // The see-through programs also cut out; an opaque surface keeps every texel there.
            glUniform1f(P.cutoff, st.alphaTest ? st.cutoff : -1.0f);
            glUniform1i(P.alphaMode, alphaMode);
            glUniform1i(P.lit, m->shader() == ShaderKind::Unlit ? 0 : 1);
            glUniform4f(P.uvTransform, m->mainTextureScale.x, m->mainTextureScale.y, m->mainTextureOffset.x,
                        m->mainTextureOffset.y);
            lastMaterial = m;
        }
        if (r->flash != lastFlash) {
            glUniform1f(P.flash, r->flash);
            lastFlash = r->flash;
        }
        int receive = r->receiveShadows ? 1 : 0;
        if (receive != lastReceive) {
            glUniform1f(P.shadowStrength, receive ? strength : 0.0f);
            lastReceive = receive;
        }
        Mesh* mesh = const_cast<Mesh*>(it.mesh);
        bool cw = true;
        if (skinned) {
            const auto& pal = static_cast<const SkinnedMeshRenderer*>(r)->palette();
            if (pal.empty()) continue;
            glUniformMatrix4fv(P.bones, static_cast<GLsizei>(pal.size()), GL_FALSE, &pal[0][0][0]);
        } else {
            auto* mr = dynamic_cast<const MeshRenderer*>(r);
            if (!mr) continue;
            const Matrix4x4& w = mr->worldMatrix();
            glUniformMatrix4fv(P.model, 1, GL_FALSE, &w[0][0]);
            glUniformMatrix3fv(P.normalMatrix, 1, GL_FALSE, &mr->normalMatrix()[0][0]);
            // A mirrored object turns its faces inside out.
            cw = glm::determinant(glm::mat3(w)) >= 0.0f;
        }
        if (cw != frontCW) {
            glFrontFace(cw ? GL_CW : GL_CCW);
            frontCW = cw;
        }
        if (!mesh->BindForDraw()) continue;
        const SubMesh& sm = mesh->subMeshes[static_cast<size_t>(it.subMesh)];
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(sm.indexStart) * 4));
        const_cast<Renderer*>(r)->visibleFrame_ = frame_;
        ++stats_.drawCalls;
        if (it.inWindow) ++stats_.windowDraws;
        stats_.triangles += static_cast<int>(sm.indexCount / 3);
    }
    if (!frontCW) glFrontFace(GL_CW);
}

}  // namespace vantorel
