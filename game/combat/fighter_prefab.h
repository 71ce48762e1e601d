#pragma once

#include <type_traits>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/ui/tween_scale.h"
#include "game/combat/character_base.h"
#include "game/combat/player_controller.h"
#include "game/presentation/character_model.h"
#include "game/presentation/fighter_rig.h"

namespace vantorel {

// A whole fighter: the visual rig with its CharacterModel, the fighter's component T (the player's
// PlayerController, a bot's Leader, a zombie's Corona) wired to every part of the rig, the body
// collider, the sounds and, for the opponents, the navigation slots. The root is scaled by Huge.
//
// The player's body is a CharacterController (tag "Player"): it slides along buildings and stays
// on the ground plane. An opponent's body is a capsule (tag "Leader") moved by its NavMeshAgent; a
// NavMeshObstacle, off until a zombie asks for it, sits beside it.
class FighterPrefab {
  public:
    // Body sizes at scale 1 (a fighter of the base size 0.5 is half as big), units. The collider
    // stands as tall as the drawn body; its radius is the hit size the match is balanced for
    // (about the drawn body's shoulders).
    static constexpr float kBodyRadius = 0.45f;
    static constexpr float kBodyHeight = 3.6f;
    static constexpr float kRingGrowSeconds = 0.25f;

    // Makes the fighter under `parent` (the scene root when null). Null, with a warning, when the
    // rig cannot be built.
    template <class T>
    static T* Build(FighterKind kind = FighterKind::Fighter, Transform* parent = nullptr) {
        static_assert(std::is_base_of_v<CharacterBase, T>);
        constexpr bool player = std::is_base_of_v<PlayerController, T>;
        Engine* engine = Engine::instance();
        if (!engine) return nullptr;
        // The fighter wakes once it is wired: its first enable dresses it.
        engine->BeginConstruction();
        FighterRig rig;
        GameObject* root = BuildRig(kind, parent, player, rig);
        if (!root) {
            engine->EndConstruction();
            return nullptr;
        }
        T* fighter = root->AddComponent<T>();
        Wire(*fighter, rig);
        if constexpr (player) {
            fighter->controller = root->GetComponent<CharacterController>();
        } else {
            if constexpr (requires { fighter->thisAgent; })
                fighter->thisAgent = root->GetComponent<NavMeshAgent>();
            if constexpr (requires { fighter->thisObstacle; })
                fighter->thisObstacle = root->GetComponent<NavMeshObstacle>();
            if constexpr (requires { fighter->obj_Hat; }) fighter->obj_Hat = rig.obj_Hat;
        }
        engine->EndConstruction();
        return fighter;
    }

  private:
    // The root with its rig, CharacterModel, body and sounds (the fighter component comes after).
    static GameObject* BuildRig(FighterKind kind, Transform* parent, bool player, FighterRig& rig);
    // Points the fighter's fields at the parts of its rig.
    static void Wire(CharacterBase& fighter, const FighterRig& rig);
};

}  // namespace vantorel
