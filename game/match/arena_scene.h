#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/ref.h"
#include "game/match/arena_world.h"
#include "game/match/tutorial_course_builder.h"

namespace vantorel {

class Camera;
class Canvas;
class Energy;
class GUIManager;
class OfflineManager;
class OnlineManager;
class TutManager;
class PlayerController;
class Scene;
class camFollower;
struct Catalogue;

// What an arena scene is made of, for the code that builds or inspects one.
struct ArenaSceneParts {
    ArenaWorld world;                  // the arena's static world and nodes
    Ref<GUIManager> gui;               // the scene's screen manager with its canvases and registry
    Ref<PlayerController> player;      // slot 0 of the fighter list
    Ref<camFollower> follower;         // the camera rig, carried with the player
    Ref<Camera> camera;                // the main camera, a child of the rig
    Ref<OnlineManager> driver;         // the bots' driver; absent in the Vazodo Rero scene
    Ref<OfflineManager> zombieDriver;  // the zombies' driver; only in the Vazodo Rero scene
    Ref<TutManager> tutorialDriver;    // the tutorial bots' driver; only in the tutorial scene
    Ref<Canvas> formCanvas;            // where the scene's form is built
    TutorialCourseParts course;        // the tutorial's course; empty elsewhere
};

// The arena scenes "FormGamePlay_0", "FormGamePlay_1", "FormGamePlay_2" (Survival and Battle IO),
// "FormZombieCity" (Vazodo Rero) and "FormTutorial" (the tutorial's course). Each is the arena world of its
// layout (assets/scenes) with its nodes wired to the screen manager's fighter list; the screen manager with
// its canvases; the steering input; the player's fighter on the first start group; the camera rig with the
// layout's framing, carried with the player and clearing buildings from its line of sight; the energy
// pickups; the Survival driver or, in Vazodo Rero, the zombie driver (in the tutorial, its own
// driver, its course and opponents: TutorialCourseBuilder); and the form.
//
// The opponents are not part of the scene: the match set-up (GameManager::StartGame) makes them
// from their prefabs, which registering the scenes also registers.
class ArenaScene {
  public:
    // Registers the five scenes; each build reads its requirements from `catalogue`.
    static void RegisterAll(std::shared_ptr<const Catalogue> catalogue);
    // Builds arena scene `name` into `scene` (inside its load). None, with the reason logged,
    // when the name is not an arena scene or its layout cannot be built; the scene then stays
    // empty and the game goes on without a match there.
    static std::optional<ArenaSceneParts> Build(Scene& scene, std::string_view name,
                                                const Catalogue& catalogue);
    static bool IsArenaScene(std::string_view name);

    // The far plane of the match camera, units.
    static constexpr float kFarClip = 400.0f;
};

}  // namespace vantorel
