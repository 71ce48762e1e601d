#pragma once

#include "engine/core/types.h"

namespace vantorel {

class GameObject;

// One pointer interaction as the handlers see it. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    Vector2 position{0};
    Vector2 delta{0};          // since the last event of this press
    Vector2 pressPosition{0};  // where the press began
    Vector2 scrollDelta{0};    // wheel notches (y up)
    bool dragging = false;
    bool eligibleForClick = false;
    GameObject* pressed = nullptr;  // the object that took the press; valid during the call only
    bool used = false;              // a handler may mark the event as consumed
};

enum class PointerEventKind { Down, Up, Click, BeginDrag, Drag, EndDrag, Scroll };

// Widgets take pointer events by implementing these on a component; the event system finds the
// first implementer on the hit object or its ancestors (so a press on a button's label reaches
// the button, and a drag on a list tile reaches the scroll view). Game code that wants plain
// callbacks uses PointerListener instead.
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// A press released over the object it began on, without a drag in between.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
  public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
// Focus: the event system keeps one selected object (an input field being edited). Pressing
// another object, or nothing, deselects it.
class ISelectHandler {
  public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

// A component implementing several handlers may decline some kinds, so the event goes on to an
// ancestor (a click-only listener on a list tile leaves drags to the scroll view).
class IPointerEventFilter {
  public:
    virtual ~IPointerEventFilter() = default;
    virtual bool HandlesPointerEvent(PointerEventKind kind) const = 0;
};

}  // namespace vantorel
