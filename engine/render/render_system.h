#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/types.h"
#include "engine/render/bounds.h"
#include "engine/render/render_device.h"
#include "engine/render/static_shadow_map.h"

namespace vantorel {

class Camera;
class Light;
class Material;
class Mesh;
class ParticleSystem;
class Renderer;
class RenderTexture;

// Draws the scene once per frame (Render hook): every enabled camera by ascending depth, each
// drawing the active renderers and particle systems on its culling mask that its frustum sees —
// the opaque queues first (batched by program and material), then the queues above
// GeometryLast sorted back to front — lit by the brightest directional light with soft shadows
// and the ambient light; then every RenderOverlay. The frame's shadow map covers what the camera
// sees: the texels of the static renderers' map (StaticShadowMap, drawn again only when one of
// them changes) are copied into it, and only the moving casters are drawn on top. Without a GL context
// nothing is drawn, but the registries, draw lists and camera queries all work.
class RenderSystem : public EngineSystem {
  public:
    struct DrawItem {
        const Renderer* renderer = nullptr;         // a mesh draw, or
        const ParticleSystem* particles = nullptr;  // a particle system
        const Material* material = nullptr;
        const Mesh* mesh = nullptr;  // the renderer's mesh at the detail this camera needs
        int subMesh = 0;
        int queue = 0;
        float distance = 0.0f;  // squared, camera to the bounds centre
        uint64_t key = 0;       // batching key within the opaque queues
        // A see-through surface the window can touch (SeeThroughWindow): drawn with the window's
        // program after every other solid surface, back to front, blended over what lies behind.
        bool inWindow = false;
    };
    struct Stats {
        int drawCalls = 0;
        int shadowDrawCalls = 0;        // casters drawn into the frame's shadow map
        int staticShadowDrawCalls = 0;  // into the static map (none on frames it holds)
        int triangles = 0;
        int particles = 0;
        int windowDraws = 0;  // draws through the see-through window's program
    };

    RenderSystem();
    ~RenderSystem() override;
    int order() const override { return 0; }
    void Render() override;
    bool DrawsFrame() const override;

    // The engine's render system, or null when none exists yet.
    static RenderSystem* Find();

    void Add(Renderer* r);
    void Remove(Renderer* r);
    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(Light* l);
    void Remove(Light* l);
    void Add(ParticleSystem* p);
    void Remove(ParticleSystem* p);
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // The brightest enabled directional light, or null.
    Light* mainLight() const;

    // Where cameras without a target texture and the overlays draw: an offscreen capture, or
    // the window's framebuffer when null.
    void SetScreenTarget(RenderTexture* target) { screenTarget_ = target; }
    RenderTexture* screenTarget() const { return screenTarget_; }
    int screenWidth() const;
    int screenHeight() const;

    // Renders one camera now into its target.
    void RenderCamera(Camera& camera);
    // Someone else drew with GL (an offscreen canvas): the next draw sets every state afresh.
    void InvalidateDeviceState() { device_.InvalidateState(); }
    // The ordered draw list a camera would use this frame (culled, queued and sorted).
    void BuildDrawList(const Camera& camera, std::vector<DrawItem>& out) const;

    // False: frames are not drawn (a capture that wants only a few frames of a long run turns
    // it on for those). The registries and queries work either way.
    bool drawing = true;

    const Stats& stats() const { return stats_; }
    const StaticShadowMap& staticShadows() const { return staticShadows_; }
    uint64_t frame() const { return frame_; }

  private:
    template <class T>
    static void AddTo(std::vector<T*>& v, T* x);
    template <class T>
    static void RemoveFrom(std::vector<T*>& v, T* x);
    // The shadow map as the lit programs sample it for one camera: its light view, and 1 / width,
    // 1 / height and the depth bias.
    struct ShadowMaps {
        Matrix4x4 lightViewProj{1.0f};
        Vector3 texel{0.0f};
    };
    struct MovingCaster {
        const Renderer* renderer;
        Bounds bounds;
        bool held;  // in the static map
    };
    // Where the frame's shadow map lies: the light's view, the texel grid's origin in it, metres a
    // texel, and the depth range along the light.
    struct ShadowBox {
        Matrix4x4 view{1.0f};
        Vector2 origin{0.0f};
        float texel = 1.0f, zNear = 0.0f, zFar = 1.0f;
    };
    void DrawCamera(Camera& camera, bool toScreen);
    bool RenderShadows(const Camera& camera, const Light& light, ShadowMaps& maps);
    bool FitShadowBox(const Camera& camera, const Light& light, bool still, ShadowBox& box,
                      Bounds& seen) const;
    void CopyStaticShadows(const Vector2& corner, float texel);
    void DrawItems(const Camera& camera, bool shadows);
    void SetFrameUniforms(const Camera& camera, const Matrix4x4& viewProj, const ShadowMaps& maps,
                          bool shadows);
    bool BindScreen();

    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particleSystems_;
    RenderTexture* screenTarget_ = nullptr;
    RenderDevice device_;
    bool deviceFailed_ = false;
    uint64_t frame_ = 0;
    Stats stats_;
    // Scratch kept between frames so drawing allocates nothing once warm.
    mutable std::vector<DrawItem> items_;
    std::vector<Camera*> cameraOrder_;
    std::vector<ParticleVertex> particleVerts_;
    std::vector<MovingCaster> moving_;
    StaticShadowMap staticShadows_;
};

}  // namespace vantorel
