#include "game/screens/touch_rotate_single.h"

#include "engine/input/input.h"
#include "engine/ui/event_system.h"

namespace vantorel {

namespace {

// The keys' direction on the screen (up = away from the camera); zero when none is held or they
// cancel out.
Vector2 KeyDirection() {
    Vector2 d(0.0f);
    if (Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::UpArrow)) d.y += 1;
    if (Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::DownArrow)) d.y -= 1;
    if (Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::RightArrow)) d.x += 1;
    if (Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::LeftArrow)) d.x -= 1;
    return d;
}

bool AnySteeringKey() {
    for (KeyCode k : {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D, KeyCode::UpArrow, KeyCode::DownArrow,
                      KeyCode::LeftArrow, KeyCode::RightArrow})
        if (Input::GetKey(k)) return true;
    return false;
}

}  // namespace

void TouchRotateSingle::Awake() {
    isHeld = false;
}

void TouchRotateSingle::Update() {
    // A press in a frame that ran no physics step: the drag starts where the finger went down.
    if (!dragging && Input::GetMouseButtonDown(0) && !EventSystem::IsPressOnUI()) {
        pressedAt_ = Input::mousePosition();
        hasPressedAt_ = true;
    }
}

void TouchRotateSingle::OnDisable() {
    hasPressedAt_ = false;
    dragging = false;
    fingerWasDown_ = false;
    isHeld = false;
}

void TouchRotateSingle::FixedUpdate() {
    // Edges are taken from the held state step to step: a frame may run no physics step, so a
    // press and its release can fall between two steps.
    const bool finger = Input::GetMouseButton(0) && !EventSystem::IsPressOnUI();
    const Vector3 at = Input::mousePosition();
    if (finger) {
        if (!fingerWasDown_ || !dragging) {
            dragging = true;
            center = hasPressedAt_ ? pressedAt_ : at;
        }
        direction = at - center;
        eulerRotation = Vector3(direction.x, 0, direction.y);
    } else if (fingerWasDown_) {
        dragging = false;
    }
    fingerWasDown_ = finger;
    hasPressedAt_ = false;
    if (finger) {
        isHeld = true;
        return;
    }

    const Vector2 keys = KeyDirection();
    const Vector2 stick = Input::gamepadLeftStick();
    const bool keyHeld = AnySteeringKey();
    const bool stickHeld = stick != Vector2(0.0f);
    isHeld = keyHeld || stickHeld;
    if (keyHeld && keys != Vector2(0.0f))
        eulerRotation = Vector3(keys.x, 0, keys.y);
    else if (!keyHeld && stickHeld)
        eulerRotation = Vector3(stick.x, 0, stick.y);
}

}  // namespace vantorel
