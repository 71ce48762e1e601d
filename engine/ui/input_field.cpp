/*
 * Runs a single-line text box that edits at the end of its text. While focused, Update gathers
 * typed characters and Backspace into a candidate, SetText cleans and stores it, and Refresh
 * copies the result to the text, placeholder and caret. Focus is routed through the event system
 * when there is one, which calls back into OnSelect and OnDeselect; without it those steps run
 * directly. EndEdit is where the focus is given up and the final text reported.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"

namespace vantorel {

std::string InputField::Clean(const std::string& in) const {
    std::string out;
    size_t n = 0;
    for (uint32_t cp : Utf8::Decode(in)) {
        // Skipped before the limit is checked, so control characters use up none of it: a tab
        // between A and B with limit 2 still gives AB.
        if (cp < 0x20 || cp == 0x7F) continue;
        if (characterLimit > 0 && n >= static_cast<size_t>(characterLimit)) break;
        Utf8::Append(out, cp);
        ++n;
    }
    return out;
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text_ = Clean(value);
    Refresh();
}

void InputField::SetText(const std::string& value) {
    std::string before = text_;
    SetTextWithoutNotify(value);
    // Compares the cleaned text, so typing past the limit raises no event.
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::Start() {
    if (Text* t = textComponent.get()) {
        GameObject* c = CreateUIObject("Caret", t->transform());
        auto* img = c->AddComponent<Image>();
        // The caret lies over the text and must not catch presses meant for the field.
        img->raycastTarget = false;
        img->color = t->color;
        caret_ = img;
    }
    Refresh();
}

void InputField::Refresh() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty() && !focused_);
    Image* caret = caret_.get();
    Text* t = textComponent.get();
    // Before Start has made the caret, the text and placeholder are still updated above.
    if (!caret || !t) return;
    // The caret shows for the first half of each period: at rate 0.85 that is about 0.59 of 1.18
    // seconds. Setting blink_ to 0 therefore makes it visible at once.
    bool show = focused_ && std::fmod(blink_, 1.0f / std::max(caretBlinkRate, 0.01f)) <
                                0.5f / std::max(caretBlinkRate, 0.01f);
    caret->SetEnabled(show);
    if (!show) return;
    // Read after the new text has been assigned above, so that the pen position belongs to it.
    const TextLayout& l = t->layout();
    RectTransform* trt = t->rectTransform();
    RectTransform* crt = caret->rectTransform();
    if (!trt || !crt) return;
    float h = t->fontSize * 1.1f;
    // The caret's rect is placed in the text's space: anchors at the text's lower-left corner.
    crt->Place(Vector2(0.0f), Vector2(l.endPen.x + caretWidth * 0.5f, l.endPen.y + t->fontSize * 0.35f),
               Vector2(caretWidth, h));
    caret->color = t->color;
}

void InputField::Update() {
    if (!focused_) return;
    blink_ += Time::unscaledDeltaTime();
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    std::string typed = Input::inputString();
    std::string next = text_;
    if (!typed.empty()) next += typed;
    // Applied after the typed characters, so Backspace in the same frame removes the last of
    // those.
    if (Input::GetKeyDown(KeyCode::Backspace) && !next.empty()) next = Utf8::DropLast(next);
    if (next != text_) {
        blink_ = 0;
        SetText(next);
    }
    // Checked after SetText, so characters typed in the same frame as Return are part of the final
    // text.
    if (Input::GetKeyDown(KeyCode::Return)) {
        DeactivateInputField();
        return;
    }
    Refresh();
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable() && !focused_) ActivateInputField();
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    // If this object is already selected, the field takes the focus itself rather than selecting
    // it again.
    if (EventSystem* es = EventSystem::current(); es && es->selectedGameObject() != gameObject())
        es->SetSelectedGameObject(gameObject());  // calls OnSelect
    else
        OnSelect();
}

void InputField::DeactivateInputField() {
    if (EventSystem* es = EventSystem::current(); es && es->selectedGameObject() == gameObject())
        es->SetSelectedGameObject(nullptr);  // calls OnDeselect
    else
        EndEdit();
}

void InputField::OnSelect() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    blink_ = 0;
    Input::SetTextInputActive(true);
    Refresh();
}

void InputField::OnDeselect() {
    EndEdit();
}

void InputField::EndEdit() {
    // Lets several paths end the same edit while onEndEdit fires once. The flag is cleared before
    // Refresh, which hides the caret, and listeners run last and see the edit as finished.
    if (!focused_) return;
    focused_ = false;
    Input::SetTextInputActive(false);
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Ends a running edit, so a field that is switched off does not leave the system's text input
    // on.
    DeactivateInputField();
}

}  // namespace vantorel
