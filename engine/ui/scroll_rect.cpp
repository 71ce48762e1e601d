/*
 * Scrolls by moving the content's anchoredPosition, from drags, the wheel, direct calls and a step
 * in LateUpdate. Each of these ends in SetContentPosition, which holds the locked axis and reports
 * a change; CalculateOffset tells how far a planned move would leave a gap at an end. LateUpdate
 * does one of three things per frame: measure speed while dragging_ is set, approach snapTarget_
 * while snapping_ is set, or else glide and spring back. A press, a new drag or a wheel turn
 * clears velocity_ and snapping_, so input takes over from movement under way.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"

namespace vantorel {

namespace {
// How far a drag past the end shows: the further the pull, the less it moves.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Grows ever more slowly and stays below viewSize: a stretch of 100 in a view of 200 gives (1
    // - 1 / 1.275) * 200, about 43. The sign follows the input.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           Mathf::Sign(overStretching);
}
}  // namespace

RectTransform* ScrollRect::View() {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() {
    RectTransform* v = View();
    return v ? v->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return {};
    auto corners = c->GetWorldCorners();
    v->SyncLayout();
    // Taking the extremes of all four corners gives a bounding box in the viewport's space even if
    // the content is scaled or rotated.
    Vector2 lo(1e30f), hi(-1e30f);
    for (const Vector3& w : corners) {
        Vector2 p(v->transform()->InverseTransformPoint(w));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Content smaller than the view behaves as if it filled the view around its pivot.
    Rect view = ViewBounds();
    Vector2 size = hi - lo;
    // Content 60 high in a view of 100 has an excess of 40. With pivot y at 1 all of it is added
    // below, so a short list rests at the top; with 0.5 it would be split 20 and 20.
    Vector2 excess = glm::max(view.size() - size, Vector2(0.0f));
    lo -= excess * c->pivot();
    hi += excess * (Vector2(1.0f) - c->pivot());
    return Rect::MinMax(lo, hi);
}

// Returns what must be added to a move of `delta` so that the content still covers the view, zero
// where it does. Example: with a view of -50..50 and content that would land at -40..160, the left
// gap gives -10. ContentBounds is never smaller than the view, so an axis has a gap at one end at
// most.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) {
    Vector2 offset(0.0f);
    if (movementType == Movement::Unrestricted) return offset;
    Rect view = ViewBounds();
    Rect cb = ContentBounds();
    Vector2 min = cb.min() + delta, max = cb.max() + delta;
    if (horizontal) {
        float minOffset = view.x - min.x, maxOffset = view.x + view.width - max.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        float minOffset = view.y - min.y, maxOffset = view.y + view.height - max.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// Pointer positions are screen pixels; converting them makes the content keep pace with the
// pointer on a scaled canvas.
Vector2 ScrollRect::LocalPoint(Vector2 screen) {
    RectTransform* v = View();
    if (!v) return screen;
    v->SyncLayout();
    return Vector2(v->transform()->InverseTransformPoint(Vector3(screen, 0)));
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    // onValueChanged is invoked only for a real change, so a resting list stays quiet although
    // LateUpdate calls this each frame.
    if (p == cur) return;
    c->SetAnchoredPosition(p);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::StopMovement() {
    velocity_ = Vector2(0.0f);
    snapping_ = false;
}

void ScrollRect::OnPointerDown(PointerEventData&) {
    StopMovement();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content || !isActiveAndEnabled()) return;
    // The press may have gone to a handler on a child, such as a button, in which case
    // OnPointerDown did not run here.
    StopMovement();
    dragging_ = true;
    // Measured from where the press began, so the distance covered before the drag was recognised
    // counts too.
    pointerStart_ = LocalPoint(e.pressPosition);
    contentStart_ = content->anchoredPosition();
    // Keeps movement from before the drag out of the first speed sample.
    prevPosition_ = contentStart_;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content) return;
    Vector2 delta = LocalPoint(e.position) - pointerStart_;
    // Always reckoned from the start of the drag, not from the last event, so limiting one step
    // does not shift the later ones.
    Vector2 pos = contentStart_ + delta;
    Vector2 offset = CalculateOffset(pos - content->anchoredPosition());
    pos += offset;
    if (movementType == Movement::Elastic) {
        Rect view = ViewBounds();
        if (offset.x != 0) pos.x -= offset.x - RubberDelta(offset.x, view.width);
        if (offset.y != 0) pos.y -= offset.y - RubberDelta(offset.y, view.height);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // velocity_ is left as measured, and LateUpdate carries it on as the glide.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content || !isActiveAndEnabled()) return;
    StopMovement();
    Vector2 d = e.scrollDelta;
    // The wheel turns the only axis of a one-way list; wheel up shows what lies above (or left).
    if (vertical && !horizontal) d = Vector2(0, d.y != 0 ? d.y : d.x);
    if (horizontal && !vertical) d = Vector2(d.x != 0 ? d.x : -d.y, 0);
    // On a vertical list one notch up lowers pos.y by 60 at the default sensitivity, which moves
    // the content down.
    Vector2 pos = content->anchoredPosition() + Vector2(d.x, -d.y) * scrollSensitivity;
    // Elastic is held to the ends here as well, so the wheel does not pull past them.
    if (movementType == Movement::Clamped || movementType == Movement::Elastic)
        pos += CalculateOffset(pos - content->anchoredPosition());
    SetContentPosition(pos);
    wheelMoved_ = true;
}

Vector2 ScrollRect::normalizedPosition() {
    Rect view = ViewBounds();
    Rect cb = ContentBounds();
    Vector2 out(0.0f);
    for (int a = 0; a < 2; ++a) {
        float range = cb.size()[a] - view.size()[a];
        // With a view from -50, content from -90 and a range of 100, the result is 0.4. Content
        // that fits has no range and reports 0, which also avoids dividing by zero.
        out[a] = range <= 0.001f ? 0.0f : (view.min()[a] - cb.min()[a]) / range;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Rect view = ViewBounds();
    Rect cb = ContentBounds();
    Vector2 pos = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
        float range = cb.size()[a] - view.size()[a];
        if (range <= 0) continue;
        // For p = 0.25, a range of 200 and a view from -50, the content's lower edge has to be at
        // -100; the position shifts by the difference from where it is now.
        float wantMin = view.min()[a] - p[a] * range;
        pos[a] += wantMin - cb.min()[a];
    }
    StopMovement();
    SetContentPosition(pos);
}

Vector2 ScrollRect::TargetFor(RectTransform* item) {
    RectTransform* c = content.get();
    if (!c || !item) return c ? c->anchoredPosition() : Vector2(0.0f);
    Rect wr = item->worldRect();
    Vector2 centre = LocalPoint(wr.center());
    // An item whose centre is 30 to the right of the middle gives -30, so the content moves left
    // by 30.
    Vector2 delta = ViewBounds().center() - centre;
    Vector2 pos = c->anchoredPosition() + delta;
    if (movementType != Movement::Unrestricted) pos += CalculateOffset(pos - c->anchoredPosition());
    return pos;
}

RectTransform* ScrollRect::NearestItem() {
    RectTransform* c = content.get();
    if (!c) return nullptr;
    Vector2 centre = ViewBounds().center();
    RectTransform* best = nullptr;
    float bestD = 1e30f;
    for (Transform* t : c->transform()->children()) {
        if (!t->gameObject()->activeSelf()) continue;
        RectTransform* rt = t->gameObject()->GetComponent<RectTransform>();
        if (!rt) continue;
        Vector2 d = LocalPoint(rt->worldRect().center()) - centre;
        // Distance counts only along the axes that scroll, and squared values are enough for
        // comparing.
        float dist = (horizontal ? d.x * d.x : 0.0f) + (vertical ? d.y * d.y : 0.0f);
        if (dist < bestD) {
            bestD = dist;
            best = rt;
        }
    }
    return best;
}

void ScrollRect::SnapTo(RectTransform* item, bool immediate) {
    if (!content || !item) return;
    // Without this the old glide would resume once the snap has ended.
    velocity_ = Vector2(0.0f);
    Vector2 target = TargetFor(item);
    if (immediate) {
        snapping_ = false;
        SetContentPosition(target);
        return;
    }
    snapping_ = true;
    // The target is taken once, at the call, and is not recomputed during the glide.
    snapTarget_ = target;
    snapVelocity_ = Vector2(0.0f);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    // Also protects the division by dt below.
    if (dt <= 0) return;
    Vector2 pos = c->anchoredPosition();
    if (dragging_) {
        // Blends the new sample in by dt * 10, a weight of 0.2 for a frame of 0.02 s. Holding the
        // pointer still before release therefore lets the speed fade instead of throwing the list.
        if (inertia) velocity_ = glm::mix(velocity_, (pos - prevPosition_) / dt, std::min(1.0f, dt * 10.0f));
        prevPosition_ = pos;
        return;
    }
    if (snapping_) {
        for (int a = 0; a < 2; ++a)
            pos[a] = Mathf::SmoothDamp(pos[a], snapTarget_[a], snapVelocity_[a], snapTime, dt);
        // SmoothDamp closes in gradually, so the last half unit is taken in one step.
        if (glm::length(pos - snapTarget_) < 0.5f) {
            pos = snapTarget_;
            snapping_ = false;
        }
        SetContentPosition(pos);
        prevPosition_ = pos;
        return;
    }
    Vector2 offset = CalculateOffset(Vector2(0.0f));
    for (int a = 0; a < 2; ++a) {
        if (movementType == Movement::Elastic && offset[a] != 0) {
            float v = velocity_[a];
            // The spring starts with the glide's speed, so a fling runs on past the end a little
            // before it turns back.
            pos[a] = Mathf::SmoothDamp(pos[a], pos[a] + offset[a], v, elasticity, dt);
            if (std::abs(v) < 1) v = 0;
            velocity_[a] = v;
        } else if (inertia) {
            // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
            // speed of 1000 is 135 after one second however many frames that took.
            velocity_[a] *= std::pow(decelerationRate, dt);
            if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
            pos[a] += velocity_[a] * dt;
        } else {
            velocity_[a] = 0;
        }
    }
    if (movementType == Movement::Clamped) pos += CalculateOffset(pos - c->anchoredPosition());
    SetContentPosition(pos);
    prevPosition_ = pos;
    // A glide slow enough to land, or a wheel turn, ends on the nearest item.
    bool slow = glm::length(velocity_) < 300.0f;
    // Content past an end springs back first, since offset must be zero. An idle list passes this
    // test each frame, so it centres again if its items move.
    if (snapToItems && (slow || wheelMoved_) && offset == Vector2(0.0f)) {
        if (RectTransform* item = NearestItem()) {
            Vector2 target = TargetFor(item);
            // Without the tolerance a list already in place would start a new snap every frame.
            if (glm::length(target - pos) > 0.5f) SnapTo(item);
        }
    }
    wheelMoved_ = false;
}

}  // namespace vantorel
