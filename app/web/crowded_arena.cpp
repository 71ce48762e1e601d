#include "app/web/crowded_arena.h"

#include "engine/core/scene.h"
#include "game/match/crowded_field.h"
#include "game/match/game_manager.h"

namespace vantorel {

// Right after the arena's builder, before the lobby's first frame places the fighters.
void CrowdedArena::OnSceneLoaded(Scene& scene) {
    if (scene.name().rfind("FormGamePlay_", 0) != 0) return;
    if (GameManager* gm = GameManager::instance) CrowdedField::Prepare(*gm, fighters_);
}

}  // namespace vantorel
