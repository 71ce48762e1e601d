#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/types.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace vantorel {

// A scroll view: dragging or the wheel moves `content` inside `viewport` (put a RectMask on the
// viewport to clip). After a drag the content glides on (inertia) and, when it was pulled past
// an end, springs back (elastic) or stops at the end (clamped). With snapToItems the glide ends
// centred on the nearest child of the content. Runs on real time, so lists scroll in a paused
// game. Units are the viewport's local units (canvas units).
class ScrollRect : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class Movement { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // defaults to this object's rect
    bool horizontal = false;
    bool vertical = true;
    Movement movementType = Movement::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 60.0f;  // units per wheel notch
    bool snapToItems = false;
    float snapTime = 0.12f;           // seconds to settle on an item
    UIEvent<Vector2> onValueChanged;  // normalized position

    Vector2 velocity() const { return velocity_; }
    void StopMovement();
    bool isDragging() const { return dragging_; }
    // 0..1 per axis: 0 shows the left / bottom end of the content, 1 the right / top end.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 p);
    // Scrolls so that `item` (a descendant of the content) sits in the middle of the viewport,
    // as far as the ends allow; at once, or gliding over snapTime.
    void SnapTo(RectTransform* item, bool immediate = false);

    void LateUpdate() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

  private:
    RectTransform* View();
    Rect ViewBounds();
    Rect ContentBounds();
    Vector2 CalculateOffset(Vector2 delta);
    Vector2 LocalPoint(Vector2 screen);
    void SetContentPosition(Vector2 p);
    Vector2 TargetFor(RectTransform* item);
    RectTransform* NearestItem();

    Vector2 velocity_{0};
    bool dragging_ = false;
    Vector2 pointerStart_{0};
    Vector2 contentStart_{0};
    Vector2 prevPosition_{0};
    bool snapping_ = false;
    Vector2 snapTarget_{0};
    Vector2 snapVelocity_{0};
    bool wheelMoved_ = false;
};

}  // namespace vantorel
