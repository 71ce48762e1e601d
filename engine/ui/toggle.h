#pragma once

#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace vantorel {

class GameObject;

// An on/off switch: a click flips it. `onMark` is shown while on and `offMark` while off
// (a check mark, or the two looks of a slide switch).
class Toggle : public Selectable, public IPointerClickHandler {
  public:
    Ref<GameObject> onMark;
    Ref<GameObject> offMark;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the state; listeners hear of a change.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Start() override;
    void OnPointerClick(PointerEventData& e) override;

  private:
    void ShowMarks();
    bool isOn_ = false;
};

}  // namespace vantorel
