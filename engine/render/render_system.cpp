/*
 * Turns the registered renderers, particle systems, cameras and lights into GL draws. Render()
 * runs the cameras by ascending depth, then the overlays on the screen target; RenderCamera()
 * draws a single camera on request. For each camera the shadow map comes first, since it binds its
 * own framebuffer; then the target is bound and cleared, the draw list is built and sorted into
 * items_, missing programs are built, the frame's uniforms are sent and the items are drawn. That
 * order matters: uniforms reach only programs that are already built, and the draws rely on the
 * texture unit left active by the uniform step. The cameras share moving_, items_ and the device's
 * state cache, so drawing one camera overwrites the lists of the one before.
 */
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

// Six clip planes taken from the rows of a view-projection matrix. They are left unnormalised:
// Sees() compares a distance and a radius that both scale with the plane's normal, so its answer
// is the same.
struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4x4& m) {
        // glm stores columns, so row r is gathered across the four columns.
        auto row = [&](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
        Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
    }
    // Tests the box against one plane at a time, with r as the box's reach along the plane's
    // normal. A box outside the frustum but not wholly behind any single plane still counts as
    // seen, which costs a draw but loses nothing visible.
    bool Sees(const Bounds& b) const {
        for (const Vector4& p : planes) {
            Vector3 n(p);
            float r = glm::dot(glm::abs(n), b.extents);
            if (glm::dot(n, b.center) + p.w < -r) return false;
        }
        return true;
    }
};

// The range test comes before the shift, because shifting a 32-bit value by a negative count or by
// 32 or more is undefined.
bool OnMask(uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// Solid surfaces first, then the solid ones the see-through window can touch (blended over what
// lies behind them, so after it), then the queues above GeometryLast.
int DrawPhase(const RenderSystem::DrawItem& it) {
    if (it.queue > RenderQueue::GeometryLast) return 2;
    return it.inWindow ? 1 : 0;
}

// Window surfaces go far to near before their queue is looked at, since they blend over each
// other. Other solid ones go by queue, then by key to keep state changes few; the late queues go
// by queue, then far to near. Renderer address and sub-mesh settle ties between meshes, so equal
// distances do not flicker.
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

// Each object remembers its own slot in systemIndex_, with a negative value meaning unregistered.
// That makes a second Add harmless and lets removal skip the search.
template <class T>
void RenderSystem::AddTo(std::vector<T*>& v, T* x) {
    if (x->systemIndex_ >= 0) return;
    x->systemIndex_ = static_cast<int>(v.size());
    v.push_back(x);
}

// Removes in constant time by moving the last entry into the gap, so the lists keep no stable
// order. An object that is not in this list is left alone.
template <class T>
void RenderSystem::RemoveFrom(std::vector<T*>& v, T* x) {
    int i = x->systemIndex_;
    if (i < 0 || i >= static_cast<int>(v.size()) || v[static_cast<size_t>(i)] != x) return;
    T* last = v.back();
    v[static_cast<size_t>(i)] = last;
    last->systemIndex_ = i;
    v.pop_back();
    // Has to come last: when x is itself the last entry, the line that updates the moved entry has
    // just written i into it.
    x->systemIndex_ = -1;
}

RenderSystem::RenderSystem() = default;

// Marks what is still registered as unregistered, so that nothing keeps an index into a list that
// is gone. The registered objects must still be alive here.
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

// The brightest light wins and equal intensities go to the lower instance id, because the order of
// lights_ changes with removals. Null when no light is registered.
Light* RenderSystem::mainLight() const {
    Light* best = nullptr;
    for (Light* l : lights_)
        if (!best || l->intensity > best->intensity ||
            (l->intensity == best->intensity && l->instanceId() < best->instanceId()))
            best = l;
    return best;
}

// An offscreen target replaces the window's size. The window's own size is held to at least 1, so
// a viewport or an aspect ratio never gets a zero from it.
int RenderSystem::screenWidth() const {
    return screenTarget_ ? screenTarget_->width() : std::max(1, Screen::width());
}

int RenderSystem::screenHeight() const {
    return screenTarget_ ? screenTarget_->height() : std::max(1, Screen::height());
}

// Fills `out` with one item per drawable sub-mesh and one per visible particle system, then sorts
// it. Items hold raw pointers to renderers, meshes and materials, so the list is good only while
// those live and stay unchanged.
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
        // Detail is chosen by the share of the view's height the bounds take up. From here on the
        // sub-mesh counts and the sort key belong to the chosen mesh, not the full one.
        mesh = mesh->DetailFor(camera.ViewHeightShare(b));
        Vector3 d = b.center - eye;
        // Squared distance to the centre of the bounds: enough for sorting, and it saves a square
        // root.
        float dist = glm::dot(d, d);
        int touches = -1;  // whether the window can touch this renderer: worked out once, if asked
        // As in the engine the game's design assumes, materials beyond the sub-meshes draw the last
        // sub-mesh again.
        int n = std::max(mesh->subMeshCount(), static_cast<int>(mats.size()));
        // The shorter list repeats its last entry. With 3 sub-meshes and 2 materials the pairs are
        // (0,0), (1,1), (2,1); with 2 sub-meshes and 3 materials they are (0,0), (1,1), (1,2).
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
            // Packs the state to group by, costliest change highest: bit 63 alpha test, bit 62
            // skinned, bits 32 to 61 the material id, and the low 32 bits of the mesh address. Two
            // meshes that share those low bits merely sort side by side; the key is not used to
            // tell them apart.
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

// Binds whatever counts as the screen: the offscreen target if one is set, else the window's
// framebuffer with a matching viewport. False only when the offscreen target cannot be bound.
bool RenderSystem::BindScreen() {
    if (screenTarget_) return screenTarget_->Bind();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth(), screenHeight());
    return true;
}

bool RenderSystem::DrawsFrame() const {
    return drawing && !deviceFailed_ && GLContext::current();
}

// Draws one frame. The frame number advances and the counters restart even when drawing is off or
// there is no GL context.
void RenderSystem::Render() {
    ++frame_;
    stats_ = Stats();
    if (!drawing) return;
    if (!GLContext::current()) {
        // Without GL the target textures still get their camera's background colour, so code that
        // reads them finds a plain image.
        for (Camera* c : cameras_)
            if (c->targetTexture) c->targetTexture->ClearHeadless(c->backgroundColor);
        return;
    }
    if (!device_.ready()) {
        // A failed start is remembered, so it is not tried and logged again each frame.
        if (deviceFailed_) return;
        if (!device_.Init()) {
            deviceFailed_ = true;
            Log::Error("The renderer cannot start on this GL; nothing will be drawn");
            return;
        }
    }
    // Other code may have changed GL state since the last frame, and a stale cache would skip
    // calls that are needed.
    device_.InvalidateState();
    // Sorted in a copy, because cameras_ must keep its order: each camera's systemIndex_ points
    // into it. Ties in depth go by instance id to stay the same from frame to frame.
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
    // The last camera may have drawn into a texture, so the screen is bound again for the
    // overlays.
    if (!BindScreen()) return;
    if (!screenDrawn) {
        glClearColor(0, 0, 0, 1);
        // glClear leaves the depth buffer alone while depth writes are masked, so they are
        // switched on first.
        device_.SetDepth(true, true);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (!RenderOverlay::registered().empty()) {
        device_.SetDepth(false, false);
        device_.SetCull(false);
        device_.SetBlend(true, BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha);
        int w = screenWidth(), h = screenHeight();
        for (RenderOverlay* o : RenderOverlay::registered()) o->DrawOverlay(w, h);
        // Overlays may change GL state behind the device's back, so the cache is dropped once they
        // are done.
        device_.InvalidateState();
    }
    glBindVertexArray(0);
}

// Draws one camera outside the frame loop. It neither advances frame_ nor resets stats_, so its
// draws add to the counters of the latest Render(). The state cache is dropped before and after,
// to keep it apart from whatever GL work surrounds the call.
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

// Draws one camera from shadows to last item. When there is no light with shadows, or the map
// cannot be made, the scene is still drawn, with a shadow strength of 0.
void RenderSystem::DrawCamera(Camera& camera, bool toScreen) {
    ShadowMaps maps;
    Light* light = mainLight();
    bool shadows = light && light->shadows != LightShadows::None && light->shadowStrength > 0.0f &&
                   RenderShadows(camera, *light, maps);
    // Must follow RenderShadows(), which leaves the shadow map's framebuffer bound.
    bool bound = toScreen ? BindScreen() : camera.targetTexture->Bind();
    if (!bound) return;
    Color bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    device_.SetDepth(true, true);
    switch (camera.clearFlags) {
        // A skybox camera clears to its plain background colour, just as a solid one does.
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
// Without the static map the frame's map never gets finer than this (metres a texel).
constexpr float kShadowTexelMin = 0.03f;
// Depth bias, in texels: a lit surface never shades itself.
constexpr float kShadowBiasTexels = 0.7f;
// Texels of room round what the camera sees, for the soft edge's samples.
constexpr int kShadowMargin = 4;

// Compares x and y only, which in light space is the plane of the shadow map; depth is ignored.
// Boxes that just touch count as overlapping.
bool Overlaps(const Bounds& a, const Bounds& b) {
    return a.max().x >= b.min().x && a.min().x <= b.max().x && a.max().y >= b.min().y &&
           a.min().y <= b.max().y;
}
// Next multiple of 64 for sizes from 0 up: 64 stays 64, and 65 becomes 128.
int RoundUp64(int v) {
    return (v + 63) / 64 * 64;
}
}  // namespace

// Works out the light-space area the camera needs shadows on (`seen`) and the grid and depth range
// to draw it with (`box`). With `still` it takes over the static map's grid and returns false if
// the area or its casters do not fit; without it, it makes a grid of its own. Also false when
// nothing casts a shadow or the slab has no footprint.
bool RenderSystem::FitShadowBox(const Camera& camera, const Light& light, bool still, ShadowBox& box,
                                Bounds& seen) const {
    // What the camera sees, out to the light's shadow distance, of the heights the casters span
    // (their shadows fall there), as the light sees it.
    float yLo = still ? staticShadows_.bottom() : 0.0f, yHi = still ? staticShadows_.top() : 0.0f;
    bool any = still;
    for (const MovingCaster& c : moving_) {
        // Held casters are already covered by the static map's bottom and top, where the range
        // started.
        if (still && c.held) continue;
        yLo = any ? std::min(yLo, c.bounds.min().y) : c.bounds.min().y;
        yHi = any ? std::max(yHi, c.bounds.max().y) : c.bounds.max().y;
        any = true;
    }
    if (!any) return false;
    const float n = camera.nearClipPlane;
    // Keeps the far end at least 0.1 beyond the near one, so the eight corners span a volume even
    // when the shadow distance is shorter than the near plane.
    const float f = std::max(n + 0.1f, std::min(camera.farClipPlane, light.shadowDistance));
    Vector3 corners[8];
    int k = 0;
    for (float z : {n, f})
        for (float y : {0.0f, 1.0f})
            for (float x : {0.0f, 1.0f}) corners[k++] = camera.ViewportToWorldPoint(Vector3(x, y, z));
    box.view = still ? staticShadows_.view() : ShadowCasters::LightView(light.transform()->forward());
    if (!ShadowCasters::SlabFootprint(corners, yLo - kShadowDrop, yHi, box.view, seen)) return false;
    // Towards the light as far as the nearest moving caster whose shadow can land there.
    float zLo = seen.min().z;
    for (const MovingCaster& c : moving_) {
        if (still && c.held) continue;
        const Bounds b = c.bounds.Transformed(box.view);
        if (Overlaps(b, seen)) zLo = std::min(zLo, b.min().z);
    }
    // Usable texels a side once the margin is taken off both edges: 1024 - 2 * 4 = 1016.
    const float side = static_cast<float>(device_.shadowSize() - 2 * kShadowMargin);
    if (still) {
        // The static map's grid and depths, so its texels copy across as they are.
        box.origin = staticShadows_.origin();
        box.texel = staticShadows_.texelSize();
        box.zNear = staticShadows_.zNear();
        box.zFar = staticShadows_.zFar();
        return zLo >= box.zNear && seen.size().x <= side * box.texel && seen.size().y <= side * box.texel;
    }
    // On its own: texels on a ladder of quarter octaves, so they keep their size while the camera
    // follows the player and shadow edges do not crawl.
    float texel = std::max(kShadowTexelMin, std::max(seen.size().x, seen.size().y) / side);
    // Rounds up to the next quarter power of two, so the area still fits. For 60 m seen on 1016
    // texels: 60 / 1016 = 0.0591, log2 is -4.08, times 4 is -16.3, rounded up is -16, giving 2^-4
    // = 0.0625 m. The 0.03 floor itself lands on 2^-5 = 0.03125.
    box.texel = std::exp2(std::ceil(std::log2(texel) * 4.0f) / 4.0f);
    box.origin = Vector2(0.0f);
    // A metre of room at both ends keeps casters off the clip planes and the depth range above
    // zero, which the bias below divides by.
    box.zNear = zLo - 1.0f;
    box.zFar = std::max(seen.max().z, box.zNear) + 1.0f;
    return true;
}

// Draws the frame's shadow map for one camera and fills `maps` for the lit programs. It first
// sizes the view as if every caster moved, then tries to build on the static map, and falls back
// to drawing all casters itself. On false `maps` is left as it came and the camera is drawn
// without shadows.
bool RenderSystem::RenderShadows(const Camera& camera, const Light& light, ShadowMaps& maps) {
    if (!device_.EnsureDepth()) return false;
    // Casters are gathered without a test against the camera's view, since one that is off screen
    // can still throw its shadow into it.
    moving_.clear();
    for (const Renderer* r : renderers_) {
        if (r->shadowCastingMode == ShadowCastingMode::Off ||
            !OnMask(camera.cullingMask, r->gameObject()->layer))
            continue;
        const Mesh* full = r->drawMesh();
        if (!full || full->subMeshes.empty() || r->sharedMaterials().empty()) continue;
        moving_.push_back({r, r->bounds(), false});
    }
    // The map as if every caster moved: what the camera sees tells how coarse the static map's
    // texels must be for it to fit in the frame's map, whatever way the static map is turned.
    ShadowBox own, box;
    Bounds ownSeen, seen;
    const bool fits = FitShadowBox(camera, light, false, own, ownSeen);
    const float side = static_cast<float>(device_.shadowSize() - 2 * kShadowMargin);
    // Only a camera that sees the static casters' ground asks (a stage far from the arena does not).
    const bool sees =
        !staticShadows_.active() || Overlaps(staticShadows_.bounds().Transformed(own.view), ownSeen);
    // Uses the diagonal because the static map may be turned against this view: an area of 30 by
    // 40 m never spans more than 50 m on any axis, so 50 / 1016 = 0.049 m a texel is coarse
    // enough. Zero means this camera asks for nothing.
    const float minTexel = fits && sees ? glm::length(Vector2(ownSeen.size())) / side : 0.0f;
    int draws = 0;
    bool still = staticShadows_.Update(renderers_, light, device_, frame_, minTexel, draws);
    stats_.staticShadowDrawCalls += draws;
    // A camera that leaves out a layer the static map holds draws every caster it sees itself.
    still = still && (camera.cullingMask & staticShadows_.layers()) == staticShadows_.layers();
    if (still)
        for (MovingCaster& mc : moving_) mc.held = staticShadows_.Holds(*mc.renderer);
    // What the static map cannot serve (casters beyond its depth range: a stage far from the
    // arena) draws every caster itself.
    if (still && !FitShadowBox(camera, light, true, box, seen)) still = false;
    if (!still) {
        if (!fits) return false;
        box = own;
        seen = ownSeen;
    }

    // The map only grows, in steps, so a camera that turns a little never makes a new one.
    ShadowTarget& target = device_.shadowTarget();
    // Cannot exceed shadowSize(): the fit allows at most shadowSize() - 8 texels, and the margins
    // add 8 back. An area of 60 by 40 m at 0.0625 m needs 968 by 648 texels, which becomes a map
    // of 1024 by 704.
    const int needW = static_cast<int>(std::ceil(seen.size().x / box.texel)) + 2 * kShadowMargin;
    const int needH = static_cast<int>(std::ceil(seen.size().y / box.texel)) + 2 * kShadowMargin;
    if (needW > target.width() || needH > target.height()) {
        const int w = std::min(device_.shadowSize(), std::max(target.width(), RoundUp64(needW)));
        const int h = std::min(device_.shadowSize(), std::max(target.height(), RoundUp64(needH)));
        // A depth blit needs the same depth format on both sides, so this map takes its depth bits
        // from StaticShadowMap.
        if (!target.Create(w, h, true, StaticShadowMap::kDepthBits)) return false;
    }
    // Spans the whole target, not just the part needed, so that a texel keeps exactly box.texel
    // metres whatever size the map has grown to.
    const float spanX = static_cast<float>(target.width()) * box.texel;
    const float spanY = static_cast<float>(target.height()) * box.texel;
    // Centred on what is seen, in whole texels of the grid.
    const Vector2 corner =
        box.origin +
        glm::floor((Vector2(seen.center) - 0.5f * Vector2(spanX, spanY) - box.origin) / box.texel) *
            box.texel;
    const Matrix4x4 lightViewProj =
        glm::orthoLH_NO(corner.x, corner.x + spanX, corner.y, corner.y + spanY, box.zNear, box.zFar) *
        box.view;

    if (!target.Bind()) return false;
    ShadowCasters::Begin(device_, lightViewProj);
    // Copied before the moving casters are drawn, because the blit overwrites depths instead of
    // keeping the nearer one.
    if (still) CopyStaticShadows(corner, box.texel);
    Frustum frustum(lightViewProj);
    const RenderDevice::DepthProgram& P = device_.depth;
    // Two passes, static then skinned, so the uniform changes twice in all and not from caster to
    // caster.
    for (int skinned = 0; skinned < 2; ++skinned) {
        glUniform1i(P.skinned, skinned);
        for (const MovingCaster& mc : moving_) {
            if ((still && mc.held) || mc.renderer->isSkinned() != (skinned == 1) || !frustum.Sees(mc.bounds))
                continue;
            // Casters at the detail the camera draws them with, so a shadow matches its object.
            Mesh* mesh =
                const_cast<Mesh*>(mc.renderer->drawMesh()->DetailFor(camera.ViewHeightShare(mc.bounds)));
            stats_.shadowDrawCalls += ShadowCasters::Draw(*mc.renderer, *mesh, P);
        }
    }
    ShadowCasters::End();
    maps.lightViewProj = lightViewProj;
    // x and y are the size of a texel in texture coordinates; z is the bias as a share of the
    // depth range. With 0.0625 m texels and a 50 m range that is 0.7 * 0.0625 / 50 = 0.000875.
    maps.texel =
        Vector3(1.0f / static_cast<float>(target.width()), 1.0f / static_cast<float>(target.height()),
                kShadowBiasTexels * box.texel / (box.zFar - box.zNear));
    return true;
}

// Copies the part of the static map that lies under the frame's map. Both must share texel size
// and depth range, which FitShadowBox() sees to when it is called with `still`.
void RenderSystem::CopyStaticShadows(const Vector2& corner, float texel) {
    // The frame's map lies on the static map's grid: its texel (0, 0) is the static map's (i, j).
    const ShadowTarget& frame = device_.shadowTarget();
    const Vector2 at = (corner - staticShadows_.origin()) / texel;
    // The corner was snapped to this grid, so the quotient is whole but for float error; rounding
    // keeps 41.9999 from becoming 41.
    const int i = static_cast<int>(std::lround(at.x)), j = static_cast<int>(std::lround(at.y));
    // Clipped to where the two maps overlap. With i = -10, a frame map 256 wide and a static one
    // 1000 wide, source columns 0 to 246 land on columns 10 to 256.
    const int x0 = std::max(i, 0), y0 = std::max(j, 0);
    const int x1 = std::min(i + frame.width(), staticShadows_.width());
    const int y1 = std::min(j + frame.height(), staticShadows_.height());
    if (x0 >= x1 || y0 >= y1) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, staticShadows_.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame.framebuffer());
    // Source and destination have the same size, so nothing is scaled; GL accepts no filter but
    // GL_NEAREST for depth.
    glBlitFramebuffer(x0, y0, x1, y1, x0 - i, y0 - j, x1 - i, y1 - j, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // The moving casters are drawn next and must go to the frame's map, so it is bound for both
    // reading and drawing again.
    glBindFramebuffer(GL_FRAMEBUFFER, frame.framebuffer());
}

// Sends what stays the same for the whole camera. Uniform values belong to a program, so each one
// that is ready gets its own copy. Without a light the direction points up and the colour is
// black, which leaves the ambient light.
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
    // The half axes go out as reciprocals, so a pixel's offset can be scaled by multiplying; four
    // zeros stand for no window.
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
    // DrawItems() binds main textures without choosing a unit, so unit 0 has to be left active;
    // otherwise the first one would replace the shadow map on unit 1.
    glActiveTexture(GL_TEXTURE0);
}

// Draws items_ in its sorted order and remembers the last program, material and per-renderer
// values, to send only what changes. A new kind of state set in this loop needs the same care:
// reset its remembered value wherever the program changes.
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
        // Premultiplied wins over plain blending when a material has both set.
        int alphaMode = st.premultiply ? 2 : (st.alphaBlend ? 1 : 0);
        if (it.particles) {
            if (!device_.particleReady()) continue;
            particleVerts_.clear();
            it.particles->BuildBillboards(camRight, camUp, particleVerts_);
            auto& P = device_.particle;
            device_.UseProgram(P.program.id());
            device_.ApplyMaterialState(st);
            // Set after the material's state so that it has the last word; culling is switched on
            // again below for the meshes that follow.
            device_.SetCull(false);
            auto& tex = m->mainTexture();
            glBindTexture(GL_TEXTURE_2D, tex ? tex->GetGLTexture() : device_.ParticleTexture());
            glUniform4fv(P.color, 1, &m->color()[0]);
            glUniform1i(P.alphaMode, alphaMode);
            device_.DrawParticles(particleVerts_);
            device_.SetCull(true);
            stats_.particles += it.particles->particleCount();
            ++stats_.drawCalls;
            // The billboards replaced the bound texture and blend state. Recording the particle
            // program makes the next mesh see a change of program, which resets the remaining
            // remembered values too.
            lastMaterial = nullptr;
            lastProgram = P.program.id();
            continue;
        }
        const Renderer* r = it.renderer;
        bool skinned = r->isSkinned();
        const int program = RenderDevice::LitIndex(skinned, st, it.inWindow);
        if (!device_.litReady(program)) continue;
        auto& P = device_.lit[program];
        // Remembered values describe the previous program's uniforms, so they are worthless after
        // a switch. This also covers a material drawn both inside and outside the window: the two
        // cases use different programs, so its state is applied again.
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
            // Overrides the strength SetFrameUniforms() sent, for this renderer and those after it
            // until the setting or the program changes.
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
        // The last argument is a byte offset into the bound index buffer, at 4 bytes an index:
        // indexStart 300 becomes 1200.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(sm.indexStart) * 4));
        // Stamped only once a draw has gone out, so a renderer that was skipped above keeps its
        // older frame number.
        const_cast<Renderer*>(r)->visibleFrame_ = frame_;
        ++stats_.drawCalls;
        if (it.inWindow) ++stats_.windowDraws;
        stats_.triangles += static_cast<int>(sm.indexCount / 3);
    }
    // The device's cache does not track winding, so it is put back by hand for whatever draws
    // next.
    if (!frontCW) glFrontFace(GL_CW);
}

}  // namespace vantorel
