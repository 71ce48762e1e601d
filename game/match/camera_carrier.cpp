#include "game/match/camera_carrier.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/tween_scale.h"
#include "game/combat/player_controller.h"
#include "game/match/game_manager.h"
#include "game/presentation/fighter_rig.h"
#include "game/presentation/location_indicator.h"

namespace vantorel {

namespace {

constexpr int kRingPoints = 32;

// Whether a ground ring of `radius` round `centre` shows whole inside the free part of the screen.
bool RingFits(const Camera::Projection& cam, const Vector3& centre, float radius) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float side = w * CameraCarrier::kSideMargin;
    const GameManager* gm = GameManager::instance;
    const float bottom =
        (gm && gm->isNoBanner ? 0.0f : LocationIndicator::BannerHeight(Screen::width(), Screen::height())) +
        h * 0.01f;
    const float top = h * (1 - CameraCarrier::kTopShare);
    for (int i = 0; i < kRingPoints; ++i) {
        const float a = Mathf::PI * 2 * static_cast<float>(i) / kRingPoints;
        const Vector3 s = cam.ToScreen(centre + Vector3(std::cos(a), 0, std::sin(a)) * radius);
        if (s.z <= 0 || s.x < side || s.x > w - side || s.y < bottom || s.y > top) return false;
    }
    return true;
}

// The same pose but for the float noise of a moving player (millimetres, hundredths of a degree).
bool Near(const Matrix4x4& a, const Matrix4x4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(a[c][r] - b[c][r]) > 1e-3f) return false;
    return true;
}

}  // namespace

float CameraCarrier::FitRadiusAtZoom1() {
    const Camera* cam = camera;
    const Transform* t = target;
    if (!cam || !t) return 0;
    // The camera's pose relative to the player, with the zoom taken out, and the screen.
    const Matrix4x4 key = glm::scale(Matrix4x4(1.0f), Vector3(1 / zoom)) * cam->worldToCameraMatrix() *
                          glm::translate(Matrix4x4(1.0f), t->position()) *
                          glm::scale(Matrix4x4(1.0f), Vector3(zoom));
    const Vector3 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()),
                         cam->fieldOfView);
    const GameManager* gm = GameManager::instance;
    const bool banner = !(gm && gm->isNoBanner);  // the banner strip is kept free too
    if (fit1_ > 0 && screen == fitScreen_ && banner == fitBanner_ && Near(key, fitKey_)) return fit1_;
    fitKey_ = key;
    fitScreen_ = screen;
    fitBanner_ = banner;
    // The view scales about the player, so a ring that fits at this zoom fits `k` times as wide at
    // k times the zoom: find the widest ring that fits now.
    const Vector3 centre = t->position();
    const Camera::Projection view = cam->CurrentProjection();  // the camera holds still meanwhile
    float lo = 0, hi = 200;
    for (int i = 0; i < 20; ++i) {
        const float mid = (lo + hi) / 2;
        (RingFits(view, centre, mid) ? lo : hi) = mid;
    }
    fit1_ = lo / zoom;
    return fit1_;
}

float CameraCarrier::ZoomToFit(float radius) {
    if (radius <= 0) return 1;
    const float fit = FitRadiusAtZoom1();
    return fit > 0 ? std::max(1.0f, radius / fit) : zoom;
}

void CameraCarrier::LateUpdate() {
    const Transform* t = target;
    if (!t) return;
    transform()->SetPosition(t->position());
    // The zoom is for the eye alone (nothing of the match looks through the camera): frames that
    // are not drawn leave it, and the first drawn one after them takes the zoom the view would
    // have eased to meanwhile.
    if (!Time::frameIsDrawn()) {
        zoomDue_ = true;
        return;
    }
    float wanted = 1;
    if (const PlayerController* p = player; p && p->twn_Scale_RangeAttack) {
        const Transform* ring = p->twn_Scale_RangeAttack->transform();
        if (ring->gameObject()->activeInHierarchy())
            wanted = ZoomToFit(ring->lossyScale().x * FighterRig::kRingRadius);
    }
    const float step = std::min(1.0f, kZoomPerSecond * Time::deltaTime());
    zoom = std::abs(wanted - zoom) < 1e-4f || zoomDue_ ? wanted : Mathf::Lerp(zoom, wanted, step);
    zoomDue_ = false;
    transform()->SetLocalScale(Vector3(zoom));
}

}  // namespace vantorel
