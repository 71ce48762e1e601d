#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/engine_system.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handlers.h"

namespace vantorel {

class GameObject;

// Routes the pointer to the UI at the start of each frame, right after input is read, so that
// every Update and FixedUpdate of the frame can ask whether the pointer is over the UI.
//
// A press goes to the topmost raycast target under it (canvases by sort order, then hierarchy
// order: what draws last is hit first). The handlers are looked up from the hit object upwards.
// A target with no handler (a full-screen blocker image) still swallows the press. Moving a
// pressed pointer past dragThreshold pixels starts a drag on the nearest drag handler; the press
// then no longer counts as a click. The back key is left to the game.
class EventSystem : public EngineSystem {
  public:
    int order() const override { return -900; }
    void BeginFrame() override;

    static EventSystem* current();
    // Whether the pointer is over a raycast target (false with no UI), as the UI stood when
    // first asked in this frame.
    static bool IsPointerOverUI();
    // Whether the press in progress (or the one that ended this frame) began over the UI.
    static bool IsPressOnUI();

    float dragThreshold = 10.0f;  // screen pixels

    GameObject* selectedGameObject() const;
    // Moves the focus; the old holder gets OnDeselect, the new one OnSelect.
    void SetSelectedGameObject(GameObject* object);
    // The object whose raycast target lies under `screen`, or nullptr.
    GameObject* RaycastTopmost(Vector2 screen);
    bool pointerOverUI() const { return IsPointerOverUI(); }

  private:
    void Press(Vector2 pos);
    void Move(Vector2 pos);
    void Release(Vector2 pos);
    void Scroll(Vector2 pos, Vector2 delta);

    bool overUI_ = false;
    uint64_t overUIFrame_ = ~0ull;  // the frame overUI_ was found in
    bool pressOnUI_ = false;
    bool pressing_ = false;
    PointerEventData data_;
    Ref<Component> down_, click_, drag_;
    Ref<GameObject> pressedObject_;
    Ref<Component> selected_;
};

}  // namespace vantorel
