/*
 * Turns each frame's pointer state into UI events and keeps track of the selected object.
 * BeginFrame lays the UI out, then passes the input to Press, Move, Release and Scroll in that
 * order. Press picks the down, click and drag handlers once, and the gesture stays with them
 * wherever the pointer goes; moving as far as dragThreshold with a drag handler present makes it a
 * drag and rules out a click.
 */
#include "engine/ui/event_system.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace vantorel {

namespace {
// The first component implementing `I` on `go` or its ancestors.
template <class I>
Component* FindHandler(GameObject* go, PointerEventKind kind) {
    // Nearest object first, then component order within it. A component whose filter declines this
    // kind of event is passed over, so the search can still end at another one further up.
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->gameObject()->components()) {
            if (c->isBeingDestroyed() || !c->enabled()) continue;
            if (!dynamic_cast<I*>(c.get())) continue;
            if (auto* f = dynamic_cast<IPointerEventFilter*>(c.get()); f && !f->HandlesPointerEvent(kind))
                continue;
            return c.get();
        }
    }
    return nullptr;
}
Component* FindSelectable(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (!c->isBeingDestroyed() && c->enabled() && dynamic_cast<ISelectHandler*>(c.get()))
                return c.get();
    return nullptr;
}
template <class I>
I* As(const Ref<Component>& r) {
    // Null both for an empty reference and for a component without the interface, so callers need
    // one check.
    Component* c = r.get();
    return c ? dynamic_cast<I*>(c) : nullptr;
}
}  // namespace

EventSystem* EventSystem::current() {
    Engine* e = Engine::instance();
    return e ? e->GetSystem<EventSystem>() : nullptr;
}

bool EventSystem::IsPointerOverUI() {
    EventSystem* es = current();
    if (!es) return false;
    // Asked for, not routed: the raycast runs only when someone wants the answer, once a frame.
    Engine* e = Engine::instance();
    const uint64_t frame = e ? e->frameCount() : 0;
    if (es->overUIFrame_ != frame) {
        es->overUIFrame_ = frame;
        es->overUI_ = es->RaycastTopmost(Input::state().pointerPosition) != nullptr;
    }
    return es->overUI_;
}

bool EventSystem::IsPressOnUI() {
    EventSystem* es = current();
    return es && es->pressOnUI_;
}

GameObject* EventSystem::selectedGameObject() const {
    Component* c = selected_.get();
    return c ? c->gameObject() : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    Component* next = object ? FindSelectable(object) : nullptr;
    Component* prev = selected_.get();
    if (next == prev) return;
    // Stored before the handlers run, so one that reads or changes the selection works on the new
    // value.
    selected_ = next;
    if (auto* h = prev ? dynamic_cast<ISelectHandler*>(prev) : nullptr) h->OnDeselect();
    // The deselect handler may have moved the focus again; only a still-current pick is told.
    if (selected_.get() == next && next)
        if (auto* h = dynamic_cast<ISelectHandler*>(next)) h->OnSelect();
}

GameObject* EventSystem::RaycastTopmost(Vector2 screen) {
    UISystem* ui = UISystem::Find();
    return ui ? ui->RaycastTopmost(screen) : nullptr;
}

void EventSystem::BeginFrame() {
    UISystem* ui = UISystem::Find();
    if (!ui) return;
    ui->UpdateLayout();
    const InputState& in = Input::state();
    // Kept through the frame of the lift, so code reacting to the release can still tell that the
    // press began on the UI.
    if (!in.pointerHeld && !in.pointerUp) pressOnUI_ = false;
    // Down is handled before up, so a tap that starts and ends within one frame still goes through
    // Press and Release.
    if (in.pointerDown) Press(in.pointerPosition);
    if (pressing_ && in.pointerHeld) Move(in.pointerPosition);
    if (pressing_ && in.pointerUp) Release(in.pointerPosition);
    if (in.scrollDelta != Vector2(0.0f)) Scroll(in.pointerPosition, in.scrollDelta);
    overUIFrame_ = ~0ull;  // a new frame: the pointer or what lies under it may have moved
}

void EventSystem::Press(Vector2 pos) {
    // A second press with no lift in between ends the first gesture at its last known position.
    if (pressing_) Release(data_.position);
    GameObject* hit = RaycastTopmost(pos);
    pressOnUI_ = hit != nullptr;
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = pos;
    data_.eligibleForClick = true;
    pressing_ = true;
    pressedObject_ = hit;
    down_ = FindHandler<IPointerDownHandler>(hit, PointerEventKind::Down);
    click_ = FindHandler<IPointerClickHandler>(hit, PointerEventKind::Click);
    drag_ = FindHandler<IDragHandler>(hit, PointerEventKind::Drag);
    // A press on empty space or on nothing selectable clears the selection.
    SetSelectedGameObject(hit);
    data_.pressed = hit;
    if (auto* h = As<IPointerDownHandler>(down_)) h->OnPointerDown(data_);
}

void EventSystem::Move(Vector2 pos) {
    data_.delta = pos - data_.position;
    data_.position = pos;
    data_.pressed = pressedObject_.get();
    // With a threshold of 10, a press at x = 100 that moves to 106 and then 112 becomes a drag on
    // the second move, and its first OnDrag gets a delta of 12, not 6.
    if (!data_.dragging && drag_ && glm::length(pos - data_.pressPosition) >= dragThreshold) {
        data_.dragging = true;
        data_.eligibleForClick = false;
        // The drag takes over from a pressed widget below it (a button on a list tile lets go).
        if (down_.get() && down_.get() != drag_.get()) {
            if (auto* h = As<IPointerUpHandler>(down_)) h->OnPointerUp(data_);
            // Cleared so that Release does not send it a second OnPointerUp.
            down_ = nullptr;
        }
        if (auto* h = As<IBeginDragHandler>(drag_)) h->OnBeginDrag(data_);
        // The drag starts at the press: the movement so far is delivered as the first drag.
        data_.delta = pos - data_.pressPosition;
    }
    if (data_.dragging && data_.delta != Vector2(0.0f))
        if (auto* h = As<IDragHandler>(drag_)) h->OnDrag(data_);
}

void EventSystem::Release(Vector2 pos) {
    // The last stretch of movement before the lift still counts (it may start or end a drag).
    if (pos != data_.position) Move(pos);
    data_.delta = pos - data_.position;
    data_.position = pos;
    data_.pressed = pressedObject_.get();
    if (auto* h = As<IPointerUpHandler>(down_)) h->OnPointerUp(data_);
    if (data_.eligibleForClick && click_) {
        GameObject* hit = RaycastTopmost(pos);
        // Handlers are compared, not the objects hit: pressing one child of a button and lifting
        // over another is still a click, while lifting over a different button is not.
        if (FindHandler<IPointerClickHandler>(hit, PointerEventKind::Click) == click_.get())
            if (auto* h = As<IPointerClickHandler>(click_)) h->OnPointerClick(data_);
    }
    if (data_.dragging)
        if (auto* h = As<IEndDragHandler>(drag_)) h->OnEndDrag(data_);
    pressing_ = false;
    down_ = click_ = drag_ = nullptr;
    pressedObject_ = nullptr;
}

void EventSystem::Scroll(Vector2 pos, Vector2 delta) {
    GameObject* hit = RaycastTopmost(pos);
    // Uses event data of its own, so scrolling during a press leaves that gesture's positions and
    // handlers untouched.
    Component* c = FindHandler<IScrollHandler>(hit, PointerEventKind::Scroll);
    if (!c) return;
    PointerEventData e;
    e.position = pos;
    e.scrollDelta = delta;
    if (auto* h = dynamic_cast<IScrollHandler*>(c)) h->OnScroll(e);
}

}  // namespace vantorel
