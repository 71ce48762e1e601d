#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/types.h"

namespace vantorel {

class Camera;
class GameObject;
class Indicator;
class Transform;

// Places a name tag once per physics step: over its fighter's tag anchor while the box fits on
// the screen (higher for fighters above the player's level), otherwise at the screen edge in the
// fighter's direction with the arrow turned toward it, its box kept whole on the screen. The
// bottom strip where the banner sits counts as off screen. Positions are screen pixels, origin
// bottom-left (the tag canvas's units).
//
// The locator starts disabled; binding the tag enables it, and its first run reads the camera and
// the screen. It follows a change of target or of screen size at the next step.
class LocationIndicator : public Component {
  public:
    // Pixels kept between an edge arrow and the screen edge, at a 960-pixel-high screen.
    static constexpr float kEdgeInset = 32;
    // Pixels (at 960 high) from the anchor up to the box, before the level difference is added.
    static constexpr float kRaise = 30;
    // Pixels (at 960 high) a tag on screen keeps between its box's point and the match's top row
    // of pills: room for the rank badge and the name above the box.
    static constexpr float kTopRoom = 40;
    // Pixels (at 960 high) between an edge arrow's point and the pills above it.
    static constexpr float kPillGap = 8;

    Ref<Indicator> indicator;
    Ref<GameObject> TargetToIndicate;  // the fighter's tag anchor (obj_CenterIndicator)
    Ref<Transform> targetTransform;    // the anchor being tracked
    float rateResolution = 1;          // screen height / 960
    float standardHeight = 960;        // the screen height, or width × 16 / 9 on screens taller than 11:6
    float highBanner = 0;              // pixels kept free at the bottom for the banner
    Ref<Camera> mainCam;               // the camera rig's camera
    Ref<Transform> UiRotational;       // the edge arrow, turned toward the fighter
    Ref<Transform> UiStational;        // the name and score box
    Vector3 pos{0.0f};                 // the anchor's screen point (z: depth in front of the camera)
    Vector3 pos_Display{0.0f};         // where the box goes
    bool isOnScreen = false;

    // Where an off-screen tag goes: screen point `s` (of an anchor in front of the camera or
    // behind it) pushed to the edge of a `screen`-sized screen, `rate` × 32 pixels in, never below
    // `bottom` + that inset. `angleDegrees` gets the arrow's turn about the screen normal (0
    // points up, positive turns counter-clockwise).
    static Vector3 EdgePoint(Vector3 s, bool inFront, Vector2 screen, float rate, float bottom,
                             float* angleDegrees);
    // The banner's strip for a screen: standardHeight / 2560 × 207 pixels.
    static float BannerHeight(int screenWidth, int screenHeight);

    // Which screen edge the tag stands at after its last placing; None while on the screen.
    enum class EdgeSide { None, Left, Right, Top, Bottom };
    EdgeSide edgeSide() const { return side_; }
    // The band an edge tag keeps to, bottom to top in pixels: above the banner's strip, under the
    // top row of pills.
    float edgeFloor() const { return floor_; }
    float edgeCeiling() const { return ceiling_; }
    // The box of what an edge tag shows (arrow, score box, rank badge), in screen pixels; false
    // when nothing is shown.
    bool EdgeBounds(Vector2& lo, Vector2& hi) const;
    // Moves an edge tag's arrow and box together (the spreading of tags along an edge).
    void MoveEdgeTag(Vector3 by);

    void Start() override;
    // Placing a tag is for the eye only: a step of a frame that is not drawn (a headless run)
    // leaves it, and a drawn frame places it afresh (in LateUpdate when it has no step).
    void FixedUpdate() override;
    void LateUpdate() override;
    // After the fighters and the camera rig have moved in the step.
    int executionOrder() const override { return 100; }

  private:
    // Reads the camera, the screen size and the target (the locator's first run, and after a
    // change).
    void ReadScreen();
    void ReadCamera();
    void Place();
    // How far an edge tag's box must move for its score box and rank badge to show whole on a
    // `width` x `height` screen above `bottom`; the arrow stays at the edge point.
    Vector3 ShiftOnScreen(float width, float height, float bottom) const;
    // Pixels an edge tag's box, placed on its arrow, must back away from the arrow's direction
    // (`angleDegrees`, the arrow's turn) for the arrow to show beside it.
    float ClearOfArrow(float angleDegrees) const;

    int screenWidth_ = 0;
    int screenHeight_ = 0;
    bool placeDue_ = false;  // a step went by undrawn since the last placing
    EdgeSide side_ = EdgeSide::None;
    float floor_ = 0;
    float ceiling_ = 0;
};

}  // namespace vantorel
