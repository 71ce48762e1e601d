#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/types.h"

namespace vantorel {

class Camera;
class PlayerController;
class Transform;

// Carries the camera rig along with the player: the rig's node is a child of this one, which
// stands where the player's fighter stands after every frame's movement (the match framing of
// the rig is a local position, so it stays on the player). It runs before the rig eases.
//
// While the player's reach ring shows (the match), the carrier also scales the rig about the
// player so that the whole ring stays in the free part of the screen (between the top row of the
// match's pills and the banner strip) as the fighter grows or holds a longer-reaching weapon; the
// view never comes closer than the framing itself. Outside the match it eases back to scale 1.
class CameraCarrier : public Component {
  public:
    Ref<Transform> target;                      // the player's fighter
    Ref<PlayerController> player;               // whose reach ring the view keeps whole; may be absent
    Ref<Camera> camera;                         // the rig's camera, for the ring's place on screen
    float zoom = 1;                             // the rig's scale now (1: the framing as authored)
    static constexpr float kZoomPerSecond = 4;  // how quickly the view follows the ring
    // Shares of the screen the ring keeps clear of: each side, and the top row of the pills.
    static constexpr float kSideMargin = 0.04f;
    static constexpr float kTopShare = 0.12f;

    void LateUpdate() override;
    int executionOrder() const override { return -10; }

    // The zoom at which a ring of `radius` metres round the player fits the free part of the
    // screen, as the camera sees it now at the zoom `zoom` (at least 1).
    float ZoomToFit(float radius);

  private:
    // The widest ring that fits at zoom 1: it depends only on the view's pose about the player and
    // the screen, so it is worked out again only when those change (the framing eases, a shake).
    float FitRadiusAtZoom1();
    float fit1_ = 0;
    Matrix4x4 fitKey_{0.0f};
    Vector3 fitScreen_{0.0f};
    bool fitBanner_ = false;
    bool zoomDue_ = false;  // frames went by undrawn since the zoom was last set
};

}  // namespace vantorel
