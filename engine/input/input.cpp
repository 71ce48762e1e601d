/*
 * Turns queued raw events into a per-frame input snapshot and serves it through static queries.
 * BeginFrame clears the one-frame flags, then replays the queue in order; held keys, buttons and
 * pointer position carry over between frames. Queries read the snapshot and do not consume it, so
 * callers in the same frame see the same press.
 */
#include "engine/input/input.h"

#include "engine/core/engine.h"

namespace vantorel {

void InputState::BeginFrame() {
    // Runs before the queue is taken, so events the driver pushes apply this frame. The state it
    // sees is still the previous frame's.
    if (driver_) driver_(*this);
    pointerDown = pointerUp = false;
    pointerDelta = Vector2(0);
    scrollDelta = Vector2(0);
    keysDown.fill(false);
    keysUp.fill(false);
    padDown.fill(false);
    text.clear();
    Vector2 start = pointerPosition;
    applied_.clear();
    // Empties the queue and keeps this frame's events for appliedEvents until the next call.
    applied_.swap(queue_);
    for (auto& e : applied_) {
        auto k = static_cast<size_t>(e.key);
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                pointerPosition = e.position;
                // Restarts the delta at the press, so a finger landing elsewhere is no drag. From
                // (100,100), a press at (500,300) and a move to (510,300) give a delta of (10,0).
                start = e.position;
                pointerHeld = true;
                pointerDown = true;
                break;
            case InputEvent::Type::PointerUp:
                pointerPosition = e.position;
                pointerHeld = false;
                pointerUp = true;
                break;
            case InputEvent::Type::PointerMove:
                pointerPosition = e.position;
                break;
            case InputEvent::Type::KeyDown:
                // Only a change from released to held counts, so repeated KeyDown events do not
                // fire again.
                if (!keys[k]) keysDown[k] = true;
                keys[k] = true;
                break;
            case InputEvent::Type::KeyUp:
                if (keys[k]) keysUp[k] = true;
                keys[k] = false;
                break;
            case InputEvent::Type::Text:
                text += e.text;
                break;
            case InputEvent::Type::Scroll:
                scrollDelta += e.position;
                break;
            case InputEvent::Type::GamepadAxes:
                leftStick = e.position;
                break;
            case InputEvent::Type::GamepadButtonDown: {
                auto b = static_cast<size_t>(e.button);
                if (!pad[b]) padDown[b] = true;
                pad[b] = true;
                break;
            }
            case InputEvent::Type::GamepadButtonUp:
                pad[static_cast<size_t>(e.button)] = false;
                break;
        }
    }
    pointerDelta = pointerPosition - start;
}

InputState& Input::state() {
    Engine* e = Engine::instance();
    if (e) return e->GetOrAddSystem<InputState>();
    // With no engine, queries share this fallback instance.
    static InputState none;
    return none;
}

// Only button 0 exists, because the pointer stands in for a single finger.
bool Input::GetMouseButton(int button) {
    return button == 0 && state().pointerHeld;
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && state().pointerDown;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && state().pointerUp;
}
Vector3 Input::mousePosition() {
    return Vector3(state().pointerPosition, 0.0f);
}
Vector2 Input::mouseScrollDelta() {
    return state().scrollDelta;
}

int Input::touchCount() {
    const InputState& s = state();
    // The release frame still counts as one touch, so that a caller can see the Ended phase.
    return (s.pointerHeld || s.pointerUp) ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    const InputState& s = state();
    Touch t;
    // Other indices give a default Touch whose phase reads Began, so check touchCount first.
    if (index != 0) return t;
    t.position = s.pointerPosition;
    t.deltaPosition = s.pointerDelta;
    if (s.pointerDown)
        t.phase = TouchPhase::Began;
    else if (s.pointerUp)
        t.phase = TouchPhase::Ended;
    else
        t.phase = glm::dot(s.pointerDelta, s.pointerDelta) > 0 ? TouchPhase::Moved : TouchPhase::Stationary;
    return t;
}

bool Input::GetKey(KeyCode key) {
    return state().keys[static_cast<size_t>(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return state().keysDown[static_cast<size_t>(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return state().keysUp[static_cast<size_t>(key)];
}
bool Input::GetGamepadButtonDown(GamepadButton b) {
    return state().padDown[static_cast<size_t>(b)];
}
Vector2 Input::gamepadLeftStick() {
    return state().leftStick;
}
// The reference is to live state; copy the text to keep it beyond the next BeginFrame.
const std::string& Input::inputString() {
    return state().text;
}
void Input::SetTextInputActive(bool on) {
    // Stays set across frames until changed, as BeginFrame does not reset it.
    state().textInputWanted = on;
}

}  // namespace vantorel
