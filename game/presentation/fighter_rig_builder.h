#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "game/presentation/fighter_rig.h"

namespace vantorel {

class GameObject;
class ModelLibrary;
class Transform;

// Builds the visual rig of a fighter from the rigged models of assets/models (fighter,
// fighter_zombie, dog_zombie and their dead bodies, overlays and markers). The builder keeps a
// reference to the model library, which must outlive it, and holds one animation controller per
// kind, shared by every rig it builds.
//
// Every controller answers the eight boolean parameters of the game, by name:
//   IsIdle, IsDead, IsAttack, IsUlti, IsWin, IsDance, IsWalk, IsBite
// Fighter: Dead (IsDead) > Win (IsWin) > Ulti, the strong throw (IsAttack and IsUlti) > Attack,
//   the throw (IsAttack) > Dance (IsDance) > Idle (IsIdle) > Walk (IsWalk) > Run. A new rig idles.
// Zombie and dog: Dead (IsDead) > Win (IsWin) > Bite (IsBite) > Walk (IsWalk) > Run, the chase.
//   A new rig walks.
class FighterRigBuilder {
  public:
    // The body (model and dead body) is drawn at this many times the model's metres, under the
    // root that Huge scales: a fighter of the base size stands 1.7 m tall, a person beside the
    // cars and doors of the arena, and big enough against its reach ring to read on a phone. The
    // reach rings keep the model's scale.
    static constexpr float kBodyScale = 2.0f;
    // How tall a fighter of size `huge` stands as drawn, metres (the model is 1.7 m tall).
    static constexpr float kModelHeight = 1.7f;
    static constexpr float DrawnHeight(float huge) { return kModelHeight * kBodyScale * huge; }
    // The held weapon is drawn a little oversized in the hand: it reads better from the camera.
    static constexpr float kHeldWeaponScale = 1.3f;

    explicit FighterRigBuilder(const ModelLibrary& models);

    // Makes the rig under `parent` (the fighter's root node). On a missing or unfit model (a body
    // without one of the humanoid bones) the rig comes back empty (false) with a warning, and
    // nothing is left under `parent`.
    FighterRig Build(Transform* parent, FighterKind kind = FighterKind::Fighter) const;

    const std::shared_ptr<const AnimatorController>& controller(FighterKind kind) const;

    // The effects a rig carries, also for pools of their own (Vazodo Rero's "Effect_GetHit"
    // copies): a hidden node with a ParticleSystem that bursts each time the node is shown. The
    // level-up effect's start colour is meant to be set to the fighter's colour before showing it.
    static GameObject* BuildHitEffect(Transform* parent);
    static GameObject* BuildLevelUpEffect(Transform* parent);

    // The bone each slot hangs on, by name ("Model" for None).
    static const char* SlotBoneName(CharSkin_Skeleton slot);
    // The names of the models a kind needs, to check a library before building.
    static std::vector<std::string> RequiredModels(FighterKind kind);

  private:
    // Why the library cannot make a rig of this kind; empty when it can.
    std::string Problem(FighterKind kind) const;

    const ModelLibrary& models_;
    std::shared_ptr<const AnimatorController> fighter_;
    std::shared_ptr<const AnimatorController> zombie_;
    std::shared_ptr<const AnimatorController> dog_;
};

}  // namespace vantorel
