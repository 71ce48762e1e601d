#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/data/enums.h"

namespace vantorel {

class Animator;
class Tweener;

// Base of every popup: a prefab loaded on first use from "Popup/" + its class name, parented
// under the scene's popup canvas and kept until the scene goes (GUIManager opens them). A popup's
// own Show and Close call these first.
class PopupBase : public Component {
  public:
    PopupUI idPopup = PopupUI::None;  // tag set on the prefab; nothing branches on it
    // Receives the trigger "Open" on Show, when present (popups with a rigged figure).
    Ref<Animator> animator;
    // The pop-in (the veil fading in, the panel springing up), played from the start on Show.
    std::vector<Ref<Tweener>> twn_Open;
    bool isOpened = false;         // between Show and Close
    bool isCloseByEscape = false;  // the back key may close this popup
    bool isViewGold = false;       // the gold counter stays on screen while this popup is open
    bool isHireUIForm = false;     // the popup leaves the form's widgets where they are
    // Runs once at the next Close, before anything else; the opener sets it. May be empty.
    std::function<void()> OnClosed;

    virtual void Show();
    // `showUIForm`: slide the form's widgets back in (unless isHireUIForm).
    virtual void Close(bool showUIForm);
};

}  // namespace vantorel
