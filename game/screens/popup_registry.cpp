#include "game/screens/popup_registry.h"

#include <string>

#include "engine/core/resources.h"
#include "game/screens/popup_dialog.h"

namespace vantorel {

void PopupRegistry::RegisterAll() {
    // One line per popup; the later popups (weapon shop, wardrobe, results …) join here.
    Resources::Register(std::string("Popup/") + Popup_Dialog::kClassName, &Popup_Dialog::BuildPrefab);
}

}  // namespace vantorel
