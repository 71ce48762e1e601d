/*
 * Tracks one press and turns it into a tint and a scale. Pointer down starts it; pointer up,
 * disabling or losing interactability ends it through Release. LateUpdate reapplies the tint, so
 * changes to the flag or the groups show without an event.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace vantorel {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::GroupInteractable(transform());
}

void Selectable::ApplyLook() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    bool on = IsInteractable();
    g->tint = !on ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Selectable::LateUpdate() {
    if (pressed_ && !IsInteractable()) Release();
    ApplyLook();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    // Saved once per press: a second pointer down at 0.95 would otherwise store the shrunken scale
    // as the base.
    if (pressedScale != 1.0f && !scaled_) {
        baseScale_ = transform()->localScale();
        transform()->SetLocalScale(baseScale_ * pressedScale);
        scaled_ = true;
    }
    ApplyLook();
}

void Selectable::Release() {
    pressed_ = false;
    if (scaled_) {
        transform()->SetLocalScale(baseScale_);
        scaled_ = false;
    }
    ApplyLook();
}

void Selectable::OnPointerUp(PointerEventData&) {
    Release();
}

void Selectable::OnDisable() {
    Release();
}

}  // namespace vantorel
