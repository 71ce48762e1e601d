#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace vantorel {

// Calls onClick when a press is released over it (without a drag), while interactable.
class Button : public Selectable, public IPointerClickHandler {
  public:
    Button() { pressedScale = 0.95f; }
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks it from code (the autoplay pilot, tests): the same checks as a real click.
    void Press();
};

}  // namespace vantorel
