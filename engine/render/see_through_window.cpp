#include "engine/render/see_through_window.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/render/render_settings.h"

namespace vantorel {

namespace {

// Points round each of the cylinder's two circles, and what the ellipse grown to hold them all
// grows more to hold the outline between them too.
constexpr int kOutlinePoints = 24;
constexpr float kBetweenPoints = 1.02f;

float SmoothStep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

SeeThroughWindow SeeThroughWindow::For(const Camera::Projection& camera) {
    return For(camera, RenderSettings::seeThroughPoint, RenderSettings::seeThroughRadius,
               RenderSettings::seeThroughHeight);
}

SeeThroughWindow SeeThroughWindow::For(const Camera::Projection& camera, const Vector3& foot, float radius,
                                       float height) {
    SeeThroughWindow w;
    if (!(radius > 0)) return w;
    height = std::max(height, 0.0f);
    Vector2 lo(1e30f), hi(-1e30f);
    Vector2 pts[2 * kOutlinePoints];
    for (int i = 0; i < kOutlinePoints; ++i) {
        const float a = Mathf::PI * 2 * static_cast<float>(i) / kOutlinePoints;
        const Vector3 rim = foot + Vector3(std::cos(a), 0, std::sin(a)) * radius;
        for (int k = 0; k < 2; ++k) {
            const Vector3 s = camera.ToScreen(rim + Vector3(0, k * height, 0));
            // Part of the fight behind the camera: no patch of the screen stands for it.
            if (!(s.z > 0)) return w;
            pts[2 * i + k] = Vector2(s);
            lo = glm::min(lo, Vector2(s));
            hi = glm::max(hi, Vector2(s));
        }
    }
    w.centre = (lo + hi) * 0.5f;
    w.halfAxes = glm::max((hi - lo) * 0.5f, Vector2(1.0f));
    // The ellipse inside that box cuts its corners; grow it until it holds every point.
    float reach = 1;
    for (const Vector2& p : pts) reach = std::max(reach, glm::length((p - w.centre) / w.halfAxes));
    w.halfAxes *= reach * kBetweenPoints;
    w.depth = camera.ToScreen(foot + Vector3(0, height * 0.5f, 0)).z;
    w.active = true;
    return w;
}

bool SeeThroughWindow::Touches(const Camera::Projection& camera, const Bounds& box) const {
    if (!active) return false;
    Vector2 lo(1e30f), hi(-1e30f);
    float nearest = 1e30f;
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner =
            box.center + box.extents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const Vector3 s = camera.ToScreen(corner);
        if (!(s.z > 0)) return true;
        lo = glm::min(lo, Vector2(s));
        hi = glm::max(hi, Vector2(s));
        nearest = std::min(nearest, s.z);
    }
    if (nearest >= depth + kDepthSoftness * 0.5f) return false;  // all of it behind the fight
    const Vector2 reach = halfAxes * (1 + kRim);
    return lo.x < centre.x + reach.x && hi.x > centre.x - reach.x && lo.y < centre.y + reach.y &&
           hi.y > centre.y - reach.y;
}

float SeeThroughWindow::Keep(const Vector2& pixel, float z) const {
    if (!active) return 1;
    const float d = glm::length((pixel - centre) / halfAxes);
    return std::max(SmoothStep(1, 1 + kRim, d),
                    SmoothStep(depth - kDepthSoftness * 0.5f, depth + kDepthSoftness * 0.5f, z));
}

}  // namespace vantorel
