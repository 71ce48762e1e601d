/*
 * Popups share this opening and closing: Show sends the form's widgets away, activates the object
 * and restarts the pop-in, and Close runs the pending callback before it brings them back.
 */
#include "game/screens/popup_base.h"

#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/tweener.h"
#include "game/common/plugin_extension.h"
#include "game/screens/gui_manager.h"

namespace vantorel {

void PopupBase::Show() {
    GUIManager* gui = GUIManager::instance;
    if (!isHireUIForm && gui) gui->HideForm(true, !isViewGold);
    isOpened = true;
    gameObject()->SetActive(true);
    if (animator) animator->SetTrigger("Open");
    for (const Ref<Tweener>& tween : twn_Open) PluginExtension::PlayAToZ(tween.get());
}

void PopupBase::Close(bool showUIForm) {
    isOpened = false;
    // Moved out and cleared before the call, so a callback that closes again can't run itself
    // twice.
    if (OnClosed) {
        std::function<void()> once = std::move(OnClosed);
        OnClosed = nullptr;
        once();
    }
    GUIManager* gui = GUIManager::instance;
    if (showUIForm && !isHireUIForm && gui) gui->HideForm(false, !isViewGold);
    gameObject()->SetActive(false);
}

}  // namespace vantorel
