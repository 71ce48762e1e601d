/*
 * Builds the start-up scene in code. Registration stores a builder under the scene's name, and
 * each load runs it to make the camera, the services, the screen manager, the game manager and
 * finally the splash. The splash form is then handed to the screen manager, whose Start shows it
 * or holds it behind the start-up gate.
 */
#include "game/screens/form_main_menu_scene.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/data/catalogue.h"
#include "game/match/game_manager.h"
#include "game/screens/form_main_menu.h"
#include "game/screens/gui_manager.h"
#include "game/screens/gui_manager_prefab.h"
#include "game/screens/popup_registry.h"
#include "game/screens/ui_kit.h"
#include "game/services/ad_screen.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_manager.h"
#include "game/services/app_open_ad_manager.h"
#include "game/services/mobile_notification_manager.h"

namespace vantorel {

namespace {

// The splash: the sky, the title and a spinner; the overlay above it looks the same, so the
// overlay's fade-out at the form's Show changes nothing on screen.
FormMainMenu* BuildSplash() {
    Canvas* canvas = UiKit::MakeCanvas("FormMainMenu", GUIManagerPrefab::kFormOrder);
    Transform* t = canvas->transform();
    UiKit::Backdrop(t);
    UiKit::Logo(t, {0.5f, 0.5f}, {0, 260});
    UiKit::Spinner(t, {0.5f, 0}, {0, 300}, 120);
    Text* version = UiKit::Label(t, "Version", {0.5f, 0}, {0, 200}, {600, 50}, "v" + Application::version(),
                                 32, Color(1, 1, 1, 0.55f));
    version->bold = true;
    auto* form = canvas->gameObject()->AddComponent<FormMainMenu>();
    // ChangeForm reads this id as the form being left and keeps it in formLast, which the next
    // scene's screen manager checks.
    form->idForm = FormUI::FormMainMenu;
    return form;
}

}  // namespace

void RegisterFormMainMenuScene(std::shared_ptr<const Catalogue> catalogue) {
    PopupRegistry::RegisterAll();
    // The builder holds its own share of the catalogue, so the data stays alive for later loads
    // even after the caller lets go of it.
    SceneManager::RegisterScene(kFormMainMenuScene,
                                [catalogue](Scene& scene) { BuildFormMainMenuScene(scene, *catalogue); });
}

void BuildFormMainMenuScene(Scene& scene, const Catalogue& catalogue) {
    auto* camera = scene.CreateGameObject("Main Camera")->AddComponent<Camera>();
    camera->backgroundColor = UiKit::Hex(UiKit::kSkyBottom);

    // Each service keeps itself across scene loads; on a later load of this scene the new copies
    // destroy themselves.
    scene.CreateGameObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
    GameObject* ads = scene.CreateGameObject("AdsManager");
    ads->AddComponent<AdsManager>();
    // The ad screen shares the ads manager's object, so the two are kept or destroyed together.
    ads->AddComponent<AdScreen>();
    scene.CreateGameObject("AppOpenAdManager")->AddComponent<AppOpenAdManager>();
    scene.CreateGameObject("MobileNotificationManager")->AddComponent<MobileNotificationManager>();
    GUIManager* gui = GUIManagerPrefab::Build();
    scene.CreateGameObject("GameManager")->AddComponent<GameManager>(catalogue);

    FormMainMenu* form = BuildSplash();
    // This must be set before the screen manager's Start runs: with no current form it logs an
    // error, releases the input block and shows nothing.
    gui->formCurrent = form;
    gui->formMainMenu = form;
}

}  // namespace vantorel
