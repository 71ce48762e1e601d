#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace vantorel {

class Text;
class Image;
class Graphic;

// A one-line text box (the player's name). Pressing it takes the focus and turns on the system's
// text input; typed text is appended at the end (where the caret blinks), Backspace removes the
// last character, Return or a press elsewhere ends the edit: onEndEdit gets the text. The text
// keeps to characterLimit code points (0: no limit); control characters are dropped.
class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler {
  public:
    Ref<Text> textComponent;   // shows the text
    Ref<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;
    float caretBlinkRate = 0.85f;  // blinks a second, real time
    float caretWidth = 4.0f;       // canvas units
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit) without ending an edit; listeners hear of a change.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    bool isFocused() const { return focused_; }
    // Takes the focus from code, or ends the edit.
    void ActivateInputField();
    void DeactivateInputField();

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

  private:
    void Refresh();
    void EndEdit();
    std::string Clean(const std::string& in) const;

    std::string text_;
    bool focused_ = false;
    float blink_ = 0;
    Ref<Image> caret_;
};

}  // namespace vantorel
