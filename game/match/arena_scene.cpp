/*
 * Maps five scene names to one builder and puts each scene together from parts made elsewhere.
 * Build turns the name into a FormUI, loads the arena's world, then adds the screen manager, the
 * player, the camera rig, the pickups, one driver and the form. The order matters, because later
 * steps use what earlier ones made: the rig needs the player, and the form needs the screen
 * manager. The results are returned in ArenaSceneParts, while the player and pickups are also
 * entered in GUIManager's lists.
 */
#include "game/match/arena_scene.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/combat/fighter_prefab.h"
#include "game/combat/player_controller.h"
#include "game/data/catalogue.h"
#include "game/data/enums.h"
#include "game/match/arena_builder.h"
#include "game/match/arena_camera_rig.h"
#include "game/match/arena_requirements.h"
#include "game/match/camera_carrier.h"
#include "game/match/energy.h"
#include "game/match/tutorial_course_builder.h"
#include "game/opponents/offline_manager.h"
#include "game/opponents/online_manager.h"
#include "game/opponents/opponent_prefabs.h"
#include "game/opponents/tut_manager.h"
#include "game/presentation/cam_follower.h"
#include "game/presentation/clear_viewer.h"
#include "game/screens/form_base.h"
#include "game/screens/form_game_play_builder.h"
#include "game/screens/form_tutorial.h"
#include "game/screens/gui_manager.h"
#include "game/screens/gui_manager_prefab.h"
#include "game/screens/touch_rotate_single.h"
#include "game/screens/ui_kit.h"
#include "game/shop/social_sharing.h"
#include "game/zombie_city/form_zombie_city.h"

namespace vantorel {

namespace {

// A scene's name is the EnumName of its form, so an entry here is enough to register the scene and
// have Build accept it. A form without a branch of its own in Build gets the OnlineManager and the
// game-play HUD.
constexpr FormUI kArenaForms[] = {FormUI::FormGamePlay_0, FormUI::FormGamePlay_1, FormUI::FormGamePlay_2,
                                  FormUI::FormZombieCity, FormUI::FormTutorial};

std::optional<FormUI> FormOf(std::string_view name) {
    for (FormUI f : kArenaForms)
        if (EnumName(f) == name) return f;
    return std::nullopt;
}

// The camera rig: carrier (at the player) → rig (camFollower, framing) → main camera. It starts
// in the lobby framing; the screens ease it into the others.
void BuildCameraRig(ArenaSceneParts& parts, PlayerController& player) {
    ArenaCameraRig rig =
        ArenaCameraRig::Build(parts.world.camera, parts.world.sky.background, ArenaScene::kFarClip, &player);
    parts.follower = rig.follower;
    parts.camera = rig.camera;
    if (GUIManager* gui = parts.gui) gui->camFollower = rig.follower;
}

}  // namespace

bool ArenaScene::IsArenaScene(std::string_view name) {
    return FormOf(name).has_value();
}

void ArenaScene::RegisterAll(std::shared_ptr<const Catalogue> catalogue) {
    OpponentPrefabs::RegisterAll();
    for (FormUI f : kArenaForms) {
        const std::string name(EnumName(f));
        // The callback outlives this call, so it holds its own copy of the name and a share in the
        // catalogue. The catalogue is dereferenced at each load and must not be null. Build's
        // result is dropped here, so a failed build shows only in the log.
        SceneManager::RegisterScene(name,
                                    [catalogue, name](Scene& scene) { Build(scene, name, *catalogue); });
    }
}

std::optional<ArenaSceneParts> ArenaScene::Build(Scene& scene, std::string_view name,
                                                 const Catalogue& catalogue) {
    const std::optional<FormUI> form = FormOf(name);
    if (!form) {
        Log::Error("ArenaScene: \"{}\" is not an arena scene", name);
        return std::nullopt;
    }
    const std::string sceneName(name);
    std::optional<ArenaWorld> world =
        ArenaBuilder::LoadAndBuild(sceneName, scene, ArenaRequirements::ForScene(sceneName, catalogue));
    // Tested together because the code below uses allNodes and startGroups[0] without looking
    // again.
    if (!world || !world->allNodes || world->startGroups.empty()) {
        Log::Error("ArenaScene: the arena \"{}\" could not be built; the scene has no match", name);
        return std::nullopt;
    }
    OpponentPrefabs::RegisterAll();
    ArenaSceneParts parts;
    parts.world = *world;

    GUIManager* gui = GUIManagerPrefab::Build();
    parts.gui = gui;
    // The name-tag pool (GUIManager::listIndicator, on the tag canvas) is made with the form
    // below; the match set-up hands its slots out to the fighters.
    // The nodes read the match's fighters from the screen manager's list.
    parts.world.allNodes->listAllChar = [] {
        // The manager is looked up on each call and nothing is captured, so the list follows the
        // current GUIManager and is empty when there is none. Empty references are skipped, but a
        // fighter with zero Hp is still listed.
        std::vector<NodeFighter> out;
        if (GUIManager* g = GUIManager::instance)
            for (const Ref<CharacterBase>& ref : g->listAllChar)
                if (const CharacterBase* c = ref) out.push_back({c->transform()->position(), c->Hp});
        return out;
    };
    CreateGameObject("TouchRotateSingle")->AddComponent<TouchRotateSingle>();
    CreateGameObject("SocialSharing")->AddComponent<SocialSharing>();

    // The player, on the first start group until the match set-up places it.
    PlayerController* player = FighterPrefab::Build<PlayerController>();
    if (!player) {
        Log::Error("ArenaScene: the player's fighter could not be made in \"{}\"", name);
        return std::nullopt;
    }
    // A group without a player node leaves the fighter where the prefab put it. The position goes
    // to the fighter's own transform but the heading goes to tran_Rotate.
    if (const Transform* start = parts.world.startGroups[0].node_Player) {
        player->transform()->SetPosition(start->position());
        player->tran_Rotate->SetRotation(start->rotation());
    }
    parts.player = player;
    gui->playerInstance = player;
    // Assigned, not appended: the player has to be slot 0, and whatever the list held before is
    // dropped.
    gui->listAllChar = {player};

    BuildCameraRig(parts, *player);

    // The energy pickups, on the first roaming points until the set-up spreads them.
    GameObject* pickups = CreateGameObject("Energies");
    // Pickup i goes to roaming point i. With 5 pickups and 3 points, Energy_0 to Energy_2 are
    // placed and the other two stay where Energy::Build left them, yet all five enter listEnergy.
    for (int i = 0; i < parts.world.energyPickups; ++i) {
        Energy* e = Energy::Build(pickups->transform());
        e->gameObject()->name = "Energy_" + std::to_string(i);
        if (static_cast<size_t>(i) < parts.world.nodes_MoveAI.size())
            if (const Transform* point = parts.world.nodes_MoveAI[static_cast<size_t>(i)])
                e->transform()->SetPosition(point->position());
        gui->listEnergy.push_back(e);
    }

    if (*form == FormUI::FormZombieCity)
        parts.zombieDriver = CreateGameObject("OfflineManager")->AddComponent<OfflineManager>();
    else if (*form == FormUI::FormTutorial)
        parts.tutorialDriver = CreateGameObject("TutManager")->AddComponent<TutManager>();
    else
        parts.driver = CreateGameObject("OnlineManager")->AddComponent<OnlineManager>();

    // The form's canvas: the Survival arenas carry the lobby and match HUD, the Vazodo Rero scene
    // its day screen, the tutorial its banner over the course.
    const char* canvasName = *form == FormUI::FormZombieCity ? "FormZombieCity"
                             : *form == FormUI::FormTutorial ? "FormTutorial"
                                                             : "FormGamePlay";
    Canvas* canvas = UiKit::MakeCanvas(canvasName, GUIManagerPrefab::kFormOrder);
    parts.formCanvas = canvas;
    if (*form == FormUI::FormZombieCity) {
        FormZombieCity::Build(*gui, canvas->transform());
    } else if (*form == FormUI::FormTutorial) {
        FormTutorial* tutorial = FormTutorial::Build(*gui, canvas->transform());
        // A world without a course still gets the tutorial form and the match framing below; only
        // the course itself, the banner's tween and its cards are left out.
        if (parts.world.course) {
            parts.course =
                TutorialCourseBuilder::Build(*parts.world.course, parts.world, *gui, canvas->transform());
            tutorial->twn_Pos_Banner = parts.course.bannerLeave;
            // A caption that is gone or has no "Card/Pill" child is passed over, so banner_Cards
            // can be shorter than captions and the two must not be matched by index.
            for (const Ref<GameObject>& caption : parts.course.captions)
                if (Transform* pill = caption ? caption->transform()->Find("Card/Pill") : nullptr)
                    tutorial->banner_Cards.emplace_back(pill->gameObject()->GetComponent<RectTransform>());
        }
        // The course is played in the match framing from its first frame.
        if (Transform* rig = parts.follower ? parts.follower->transform() : nullptr) {
            // Set outright, with no easing. This has to come after BuildCameraRig, which leaves
            // the rig in the lobby framing and fills parts.follower.
            const ArenaCameraFraming& f = parts.world.camera;
            rig->SetLocalPosition(f.localPosition_2 * f.rate21_9);
            rig->SetEulerAngles(Vector3(f.angle_2, 0, 0));
        }
    } else {
        BuildFormGamePlay(*gui, canvas->transform());
    }
    return parts;
}

}  // namespace vantorel
