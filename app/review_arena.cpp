#include "app/review_arena.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/match/arena_builder.h"
#include "game/match/arena_requirements.h"
#include "game/match/game_manager.h"
#include "game/presentation/cam_follower.h"
#include "game/screens/form_game_play_builder.h"
#include "game/screens/gui_manager.h"
#include "game/screens/gui_manager_prefab.h"
#include "game/screens/popup_registry.h"
#include "game/screens/touch_rotate_single.h"
#include "game/services/ad_screen.h"
#include "game/services/ads_manager.h"

namespace vantorel {

std::optional<ReviewArena> ReviewArena::Build(Scene& scene, const Catalogue& catalogue,
                                              const std::string& layout) {
    std::optional<ArenaWorld> built =
        ArenaBuilder::LoadAndBuild(layout, scene, ArenaRequirements::ForScene(layout, catalogue));
    if (!built || built->startGroups.empty()) return std::nullopt;
    ReviewArena out;
    out.world = std::make_shared<ArenaWorld>(*built);
    const ArenaWorld& w = *out.world;

    GameObject* carrier = scene.CreateGameObject("CameraCarrier");
    GameObject* rigObject = scene.CreateGameObject("camFollower", carrier->transform());
    GameObject* cam = scene.CreateGameObject("Main Camera", rigObject->transform());
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = w.camera.fieldOfView;
    camera->farClipPlane = 400.0f;
    camera->backgroundColor = w.sky.background;
    auto* rig = rigObject->AddComponent<camFollower>();
    rig->_camera = camera;
    rig->angle_2 = w.camera.angle_2;
    rig->localPosition_2 = w.camera.localPosition_2;
    rig->rate21_9 = w.camera.rate21_9;
    rig->angle_1 = w.camera.angle_1;
    rig->rateXY_1 = w.camera.rateXY_1;
    rig->remapDistance_1 = w.camera.remapDistance_1;
    out.carrier = carrier->transform();
    out.rig = rig;
    out.camera = camera;
    return out;
}

GUIManager* ReviewArena::BuildLobbyServices(Scene& scene, const Catalogue& catalogue) const {
    GameObject* ads = scene.CreateGameObject("AdsManager");
    ads->AddComponent<AdsManager>();
    ads->AddComponent<AdScreen>();
    scene.CreateGameObject("GameManager")->AddComponent<GameManager>(catalogue);
    PopupRegistry::RegisterAll();
    GUIManager* gui = GUIManagerPrefab::Build();
    gui->camFollower = rig;
    BuildFormGamePlay(*gui, nullptr);
    scene.CreateGameObject("Steering")->AddComponent<TouchRotateSingle>();
    return gui;
}

}  // namespace vantorel
