#include "game/screens/form_main_menu_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/data/catalogue.h"
#include "game/match/game_manager.h"
#include "game/services/ad_screen.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_manager.h"

namespace vantorel {

void RegisterFormMainMenuScene(std::shared_ptr<const Catalogue> catalogue) {
    SceneManager::RegisterScene(kFormMainMenuScene,
                                [catalogue](Scene& scene) { BuildFormMainMenuScene(scene, *catalogue); });
}

void BuildFormMainMenuScene(Scene& scene, const Catalogue& catalogue) {
    // Each service keeps itself across scene loads; on a later load of this scene the new copies
    // destroy themselves.
    scene.CreateGameObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
    GameObject* ads = scene.CreateGameObject("AdsManager");
    ads->AddComponent<AdsManager>();
    ads->AddComponent<AdScreen>();
    scene.CreateGameObject("GameManager")->AddComponent<GameManager>(catalogue);
    scene.CreateGameObject("FormMainMenu");
}

}  // namespace vantorel
