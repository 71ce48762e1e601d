#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/ref.h"

namespace vantorel {

class Camera;
class GUIManager;
class PlayerController;
class Scene;
class Transform;
class camFollower;
struct ArenaWorld;
struct Catalogue;
struct GameSave;

// The arena part that review scenes share: the arena world of a layout with the camera rig of
// its framing (carrier → rig → main camera), as the game's arena scenes have it.
struct ReviewArena {
    std::shared_ptr<ArenaWorld> world;
    Ref<Transform> carrier;
    Ref<camFollower> rig;
    Ref<Camera> camera;

    // A returning player's record ("Sunny", rank 3, the tutorial done, the three mode records),
    // after installing a preference store of its own: a review never reads or writes the
    // player's save. The scene adjusts it, then hands it to UseSave.
    static std::shared_ptr<GameSave> ReviewSave();
    // Makes `save` the loaded record, as on the way back from a match (no fade).
    static void UseSave(std::shared_ptr<GameSave> save);
    // Builds arena `layout` into `scene`; none (logged by the builder) when it cannot be built.
    static std::optional<ReviewArena> Build(Scene& scene, const Catalogue& catalogue,
                                            const std::string& layout = "FormGamePlay_0");
    // The game services a lobby needs over the arena: the ads manager with its screen, the game
    // manager, the popups, the screen manager with the lobby form and the steering input.
    GUIManager* BuildLobbyServices(Scene& scene, const Catalogue& catalogue) const;
    // Once the services run: the player on start group 0 and up to `bots` standing fighters on
    // the group's other points, dressed (colours, names, ranks, scores of every box width,
    // weapons, skins) and tagged as a match start does, with the camera rig carried with the
    // player in the lobby framing. Null when the player's fighter cannot be made.
    PlayerController* DressField(int bots) const;
};

}  // namespace vantorel
