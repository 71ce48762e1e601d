/*
 * Keeps an on/off state and its two marks in step; clicks go through SetIsOn, the only path that
 * notifies listeners.
 */
#include "engine/ui/toggle.h"

#include "engine/core/game_object.h"

namespace vantorel {

void Toggle::Start() {
    ShowMarks();
}

void Toggle::ShowMarks() {
    if (GameObject* on = onMark.get()) on->SetActive(isOn_);
    if (GameObject* off = offMark.get()) off->SetActive(!isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowMarks();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    // Invoked last, so listeners already see the new state and marks.
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace vantorel
