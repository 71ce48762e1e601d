#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/data/enums.h"

namespace vantorel {

class TweenPosition;

// Base of every form: the one screen of a scene (the scene carries the name of its FormUI value).
// A form's own Show calls FormBase::Show first: it fades the scene's overlay out (not between
// two gameplay scenes), blocks input for 1 s (not in Vazodo Rero) and activates the form's node.
class FormBase : public Component {
  public:
    bool isOpened = false;  // between Show and Close
    FormUI idForm = FormUI::None;
    // Widgets that slide out while a popup covers the form and back when it closes: played forwards
    // from the start to slide in, backwards from the end to slide out (so `from` is the hidden
    // place and `to` the shown one). A form may swap the list at run time.
    std::vector<Ref<TweenPosition>> twn_Pos;
    // The gold counter's slide, handled like twn_Pos but only when a popup asks for it; may be absent.
    Ref<TweenPosition> twn_Pos_Gold;
    // Runs once at the next Close, then is cleared; may be empty.
    std::function<void()> OnClosed;

    virtual void Show();
    virtual void Close();
    // Screen pixels from the bottom up to the lowest edge of the form's row of widgets along the
    // top of the screen while a match runs (name tags and edge markers keep under it); the screen
    // height when the form has none on screen.
    virtual float HudTopRowBottom() const;
};

}  // namespace vantorel
