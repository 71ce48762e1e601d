#pragma once

#include "engine/core/types.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"

namespace vantorel {

// The see-through window (RenderSettings) as one camera sees it: an ellipse on its screen round
// the cylinder's outline, the soft rim beyond it, and the depth in front of which surfaces open.
// Worked out once per camera and frame; also tells which renderers can be touched by it, so that
// only those draw with the window's program (the others keep the cheaper opaque one).
struct SeeThroughWindow {
    // The rim, as a share of the ellipse's half-axes, over which a surface comes back whole.
    static constexpr float kRim = 0.3f;
    // Metres of depth, centred on the middle, over which a surface comes back whole: a wall the
    // middle's depth cuts across fades out over a band instead of along a hard line.
    static constexpr float kDepthSoftness = 1.0f;

    bool active = false;
    Vector2 centre{0.0f};    // pixels of the camera's target, origin bottom-left
    Vector2 halfAxes{0.0f};  // pixels
    float depth = 0;         // metres along the camera's forward axis, of the cylinder's middle

    // From RenderSettings for `camera` now; inactive while the radius is 0 or the cylinder reaches
    // behind the camera.
    static SeeThroughWindow For(const Camera::Projection& camera);
    // The same for an explicit cylinder.
    static SeeThroughWindow For(const Camera::Projection& camera, const Vector3& foot, float radius,
                                float height);

    // Whether any of `box` could be left out: part of it covers the ellipse or its rim on the
    // screen and part of it stands in front of the middle (a box reaching behind the camera
    // always could).
    bool Touches(const Camera::Projection& camera, const Bounds& box) const;
    // How much of a surface at screen point `pixel` and depth `z` stays (0 open, 1 whole): what
    // the window's program computes for each of its pixels.
    float Keep(const Vector2& pixel, float z) const;
};

}  // namespace vantorel
