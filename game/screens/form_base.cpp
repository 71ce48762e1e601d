/*
 * Opens and closes a form, with a callback that runs at one Close only.
 */
#include "game/screens/form_base.h"

#include <utility>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/ui/tween_alpha.h"
#include "game/common/plugin_extension.h"
#include "game/screens/gui_manager.h"

namespace vantorel {

void FormBase::Show() {
    isOpened = true;
    if (GUIManager* gui = GUIManager::instance) {
        // Moving between two arena scenes shows no fade at all.
        if (!(gui->HasGamePlayForm() && GUIManager::IsGamePlayForm(GUIManager::formLast)))
            PluginExtension::PlayAToZ(gui->twn_FakeLoading.get());
        if (idForm != FormUI::FormZombieCity) gui->BlockInput(1.0f);
    }
    gameObject()->SetActive(true);
    // Any callback set before Show is dropped here, so it has to be set afterwards.
    OnClosed = nullptr;
}

float FormBase::HudTopRowBottom() const {
    return static_cast<float>(Screen::height());
}

void FormBase::Close() {
    isOpened = false;
    if (OnClosed) {
        // The member is emptied before the call, so a callback may close the form again or set a
        // new OnClosed without repeating itself or losing the new one.
        std::function<void()> once = std::move(OnClosed);
        OnClosed = nullptr;
        once();
    }
}

}  // namespace vantorel
