#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/types.h"
#include "engine/ui/pointer_handlers.h"

namespace vantorel {

class Graphic;

// Base of the widgets the player presses (buttons, toggles, input fields): the interactable flag
// (combined with the canvas groups above), and the pressed and disabled looks: a tint on the
// target graphic and a scale on the object while pressed.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // defaults to the graphic on the same object
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.8f, 0.8f, 0.8f, 1};
    Color disabledColor{0.7f, 0.7f, 0.7f, 0.6f};
    float pressedScale = 1.0f;  // local scale factor while pressed (e.g. 0.95)

    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

  protected:
    void ApplyLook();

  private:
    void Release();
    bool pressed_ = false;
    bool scaled_ = false;
    Vector3 baseScale_{1.0f};
};

}  // namespace vantorel
