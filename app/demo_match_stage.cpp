#include "app/demo_match_stage.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/data/catalogue_loader.h"
#include "game/data/data_loader.h"
#include "game/data/game_mode_save.h"
#include "game/data/game_save.h"
#include "game/match/game_manager.h"
#include "game/presentation/game_assets.h"
#include "game/screens/form_base.h"
#include "game/screens/gui_manager.h"
#include "game/screens/touch_rotate_single.h"

namespace vantorel {

const Catalogue* DemoMatchStage::catalogue() {
    static Catalogue c;
    static const bool ok = [] {
        CatalogueStatus s = CatalogueLoader::Load(CatalogueLoader::DefaultDirectory(), c);
        if (!s) Log::Error("The review scenes cannot read the catalogue: {}", s.message);
        return s.ok;
    }();
    return ok ? &c : nullptr;
}

void DemoMatchStage::Start() {
    if (GameManager::instance) GameManager::instance->isFirstOpen_FormMainMenu = true;
    if (build) build();
    build = nullptr;
}

bool DemoMatchStage::Set(Scene& scene, std::function<void()> build) {
    const Catalogue* cat = catalogue();
    if (!cat || !GameAssets::Shared().ok()) {
        Log::Error("The review scene cannot be built: content did not load");
        return false;
    }
    if (!DataLoader::gameSave) {
        // A record of defaults held in memory: the start-up load sees it and reads nothing, and
        // the quit does not write it (the load never ran).
        auto save = std::make_shared<GameSave>();
        save->gameMode = std::vector<GameMode_Save>{GameMode_Save::Initial(0), GameMode_Save::Initial(1),
                                                    GameMode_Save::Initial(2)};
        save->isNew = true;
        DataLoader::gameSave = save;
    }
    if (!GameManager::instance) scene.CreateGameObject("GameManager")->AddComponent<GameManager>(*cat);
    auto* gui = scene.CreateGameObject("GUIManager")->AddComponent<GUIManager>();
    // A bare form, shown at once as in any scene after the start-up one.
    gui->formCurrent = scene.CreateGameObject("Form")->AddComponent<FormBase>();
    scene.CreateGameObject("Steering")->AddComponent<TouchRotateSingle>();
    scene.CreateGameObject("Stage")->AddComponent<DemoMatchStage>()->build = std::move(build);
    return true;
}

}  // namespace vantorel
