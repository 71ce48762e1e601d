#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/types.h"
#include "engine/input/key_code.h"

namespace vantorel {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0};       // pixels, origin bottom-left
    Vector2 deltaPosition{0};  // since last frame
    TouchPhase phase = TouchPhase::Began;
};

// One raw input event, as the window or a script delivers it. Pointer positions are in pixels
// with the origin at the bottom-left corner of the screen.
struct InputEvent {
    enum class Type {
        PointerDown,
        PointerUp,
        PointerMove,
        KeyDown,
        KeyUp,
        Text,
        Scroll,
        GamepadAxes,
        GamepadButtonDown,
        GamepadButtonUp
    };
    InputEvent() = default;
    InputEvent(Type t, Vector2 p = Vector2(0), KeyCode k = KeyCode::None) : type(t), position(p), key(k) {}
    Type type = Type::PointerMove;
    Vector2 position{0};  // pointer; Scroll: wheel delta; GamepadAxes: left stick (-1..1, up positive)
    KeyCode key = KeyCode::None;
    GamepadButton button = GamepadButton::South;
    std::string text;  // UTF-8, for Text
};

// The input read at the start of each frame. Events queued between frames (by the window, a test
// or the autoplay pilot) are applied in order, so a press and a release inside one frame still show
// as a "down" and an "up" that frame.
class InputState : public EngineSystem {
  public:
    int order() const override { return -1000; }
    void BeginFrame() override;

    void Push(InputEvent e) { queue_.push_back(std::move(e)); }
    void PushPointerDown(Vector2 p) { Push({InputEvent::Type::PointerDown, p}); }
    void PushPointerUp(Vector2 p) { Push({InputEvent::Type::PointerUp, p}); }
    void PushPointerMove(Vector2 p) { Push({InputEvent::Type::PointerMove, p}); }
    void PushKey(KeyCode k, bool down) {
        Push({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, {}, k});
    }
    void PushText(std::string utf8) {
        InputEvent e(InputEvent::Type::Text);
        e.text = std::move(utf8);
        Push(std::move(e));
    }
    // Called at the start of every frame before queued events apply; the autoplay pilot lives here.
    void SetDriver(std::function<void(InputState&)> driver) { driver_ = std::move(driver); }
    // Whether the text-input service should be on (an input field has focus).
    bool textInputWanted = false;

    bool pointerHeld = false;
    bool pointerDown = false;
    bool pointerUp = false;
    Vector2 pointerPosition{0};
    Vector2 pointerDelta{0};
    Vector2 scrollDelta{0};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keys{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keysDown{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keysUp{};
    std::array<bool, static_cast<size_t>(GamepadButton::Count)> pad{};
    std::array<bool, static_cast<size_t>(GamepadButton::Count)> padDown{};
    Vector2 leftStick{0};
    std::string text;
    // The events applied at the start of this frame, in order (what a recorder writes down).
    const std::vector<InputEvent>& appliedEvents() const { return applied_; }

  private:
    std::vector<InputEvent> queue_;
    std::vector<InputEvent> applied_;
    std::function<void(InputState&)> driver_;
};

// The game's view of the input (mouse as the finger on desktop).
class Input {
  public:
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vector3 mousePosition();  // pixels, origin bottom-left, z = 0
    static Vector2 mouseScrollDelta();
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetGamepadButtonDown(GamepadButton b);
    // Left stick, dead zone removed; (0, 0) with no pad.
    static Vector2 gamepadLeftStick();
    static const std::string& inputString();  // text typed this frame
    static void SetTextInputActive(bool on);
    // The state behind it, created on first use.
    static InputState& state();
};

}  // namespace vantorel
