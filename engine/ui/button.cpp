/*
 * Turns pointer clicks into onClick calls; Press holds the checks for both routes.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"

namespace vantorel {

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace vantorel
