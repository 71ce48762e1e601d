#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"

namespace vantorel {

// Plain callbacks for pointer events on an object with a raycast target (a drag pad, a tile).
// Only the callbacks that are set take their events; the others go on to the ancestors.
class PointerListener : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IScrollHandler,
                        public IPointerEventFilter {
  public:
    using Callback = std::function<void(PointerEventData&)>;
    Callback onPointerDown, onPointerUp, onClick, onBeginDrag, onDrag, onEndDrag, onScroll;

    bool HandlesPointerEvent(PointerEventKind kind) const override;
    void OnPointerDown(PointerEventData& e) override { Call(onPointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Call(onPointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Call(onClick, e); }
    void OnBeginDrag(PointerEventData& e) override { Call(onBeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Call(onDrag, e); }
    void OnEndDrag(PointerEventData& e) override { Call(onEndDrag, e); }
    void OnScroll(PointerEventData& e) override { Call(onScroll, e); }

  private:
    static void Call(const Callback& c, PointerEventData& e) {
        if (c) c(e);
    }
};

}  // namespace vantorel
