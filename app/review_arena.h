#pragma once

#include <memory>
#include <optional>
#include <string>

namespace vantorel {

class Camera;
class GUIManager;
class Scene;
class Transform;
class camFollower;
struct ArenaWorld;
struct Catalogue;

// The arena part that review scenes share: the arena world of a layout with the camera rig of
// its framing (carrier → rig → main camera), as the game's arena scenes have it.
struct ReviewArena {
    std::shared_ptr<ArenaWorld> world;
    Transform* carrier = nullptr;
    camFollower* rig = nullptr;
    Camera* camera = nullptr;

    // Builds arena `layout` into `scene`; none (logged by the builder) when it cannot be built.
    static std::optional<ReviewArena> Build(Scene& scene, const Catalogue& catalogue,
                                            const std::string& layout = "FormGamePlay_0");
    // The game services a lobby needs over the arena: the ads manager with its screen, the game
    // manager, the popups, the screen manager with the lobby form and the steering input.
    GUIManager* BuildLobbyServices(Scene& scene, const Catalogue& catalogue) const;
};

}  // namespace vantorel
