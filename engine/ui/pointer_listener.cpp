/*
 * Tells which pointer events a listener takes, judging by the callbacks that are set.
 */
#include "engine/ui/pointer_listener.h"

namespace vantorel {

bool PointerListener::HandlesPointerEvent(PointerEventKind kind) const {
    switch (kind) {
        case PointerEventKind::Down:
            return static_cast<bool>(onPointerDown);
        case PointerEventKind::Up:
            return static_cast<bool>(onPointerUp);
        case PointerEventKind::Click:
            return static_cast<bool>(onClick);
        // The drag phases go together: with only onDrag set, BeginDrag and EndDrag are taken too,
        // and Call skips their empty callbacks.
        case PointerEventKind::BeginDrag:
        case PointerEventKind::Drag:
        case PointerEventKind::EndDrag:
            return onBeginDrag || onDrag || onEndDrag;
        case PointerEventKind::Scroll:
            return static_cast<bool>(onScroll);
    }
    return false;
}

}  // namespace vantorel
