#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ray.h"
#include "engine/core/types.h"
#include "engine/render/bounds.h"

namespace vantorel {

class RenderTexture;
class Texture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A view of the scene. Screen points are pixels of the camera's target (its targetTexture, or
// the screen) with the origin at the bottom-left corner; their z is the depth in metres in front
// of the camera along its forward axis (negative behind it). Viewport points are the same in
// 0..1. The camera looks along its transform's +Z with +Y up. Every query works headless.
class Camera : public Component {
  public:
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in metres, when orthographic
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Cameras draw by ascending depth; higher draws over lower.
    float depth = 0.0f;
    // Layers drawn: bit n for layer n.
    uint32_t cullingMask = 0xFFFFFFFFu;
    // Draw into this instead of the screen (null = the screen).
    std::shared_ptr<RenderTexture> targetTexture;

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // World → camera space (left-handed: +Z forward) and camera → clip space (GL depth −1..1).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // The camera's view as it stands, for projecting many points: the same answers as
    // WorldToViewportPoint and WorldToScreenPoint, without working the matrices out each time.
    struct Projection {
        Matrix4x4 worldToCamera{1.0f};
        Matrix4x4 projection{1.0f};
        float pixelWidth = 1, pixelHeight = 1;
        Vector3 ToViewport(const Vector3& world) const;
        Vector3 ToScreen(const Vector3& world) const;
    };
    Projection CurrentProjection() const;
    // `p.z` is the depth in front of the camera at which to place the point.
    Vector3 ScreenToWorldPoint(const Vector3& p) const;
    Vector3 ViewportToWorldPoint(const Vector3& p) const;
    // From the near plane through the screen point, away from the camera.
    Ray ScreenPointToRay(const Vector3& p) const;
    Ray ScreenPointToRay(const Vector2& p) const { return ScreenPointToRay(Vector3(p, 0.0f)); }
    Ray ViewportPointToRay(const Vector3& p) const;
    // About how much of the view's height a box spans (its largest side over the height the view
    // shows at the box's distance); 1 fills the view. Picks the detail meshes are drawn with.
    float ViewHeightShare(const Bounds& box) const;

    // Renders this camera once, now, into its target (the screen target when it has none).
    void Render();
    // Renders once into a fresh offscreen target of the given size and returns the picture
    // (RGBA8, rows bottom to top). Headless the picture is the background colour.
    std::shared_ptr<Texture> RenderToTexture(int width, int height);

    // The first enabled camera on an active object tagged "MainCamera"; null when none.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderSystem;
    int systemIndex_ = -1;
};

}  // namespace vantorel
