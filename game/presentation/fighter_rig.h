#pragma once

#include <array>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/data/enums.h"

namespace vantorel {

// The kinds of body a fighter rig can have. They share the bone names, the slots and the node
// layout; only the look and the animation controller differ.
enum class FighterKind {
    Fighter,  // the player and the bots
    Zombie,   // Vazodo Rero's zombie (also the hat mini-boss and the boss)
    Dog,      // Vazodo Rero's zombie dog, a quadruped whose arms are its front legs
};

// One attachment slot of the rig, indexed by CharSkin_Skeleton value.
struct FighterRigSlot {
    CharSkin_Skeleton skeleton = CharSkin_Skeleton::None;
    Ref<Transform> bone;            // the body bone the slot belongs to (the model node for None)
    Ref<Transform> tran_Container;  // child of the bone; skin pieces go under it at their pos_Skin
    // A body-following mesh this slot can show for mesh-type pieces (hidden until a skin asks for
    // it; the piece's texture goes on its materials). Only Spine (a full suit) and Pants have one.
    Ref<SkinnedMeshRenderer> skinMesh3D;
    bool isSkinMesh = false;  // skinMesh3D exists
};

constexpr int kCharSkinSkeletonCount = 12;

// What FighterRigBuilder::Build made, for the fighter's components to wire up. Every node is a
// descendant of the root that was given. The root is the node that CharacterBase scales by Huge;
// the sizes below are at local scale 1 (a fighter at the base size 0.5 shows them at half size);
// Rotate draws the body at FighterRigBuilder::kBodyScale.
//
// Layout under the root:
//   Rotate                    tran_Rotate: turn this to face; carries the model and the dead body
//     Model                   the rig: bones (Hips … R_Foot), "Body" mesh, overlays, Animator
//       …/R_Hand/RightHandContainer    the held weapon goes here at identity
//       …/<bone>/Slot_<name>           the slot containers
//     Die                     obj_Die: the dead body lying on its back (hidden)
//   Center                    obj_CenterIndicator at chest height
//   Crown                     obj_Crown floating over the head (hidden); the crown model below it
//   RangeAttack, RangeAttack_Fake      ground rings (hidden; fighters only)
//   TargetAttack              the target marker (hidden; fighters only)
//   Effect_GetHit, Effect_LevelUp      particle effects (hidden; play when shown)
//   Center/Effect_KillBurst   the pieces of a kill (hidden; plays when shown)
struct FighterRig {
    // The reach ring's outer radius at unit scale, metres (ring_range.json).
    static constexpr float kRingRadius = 9.68f;

    FighterKind kind = FighterKind::Fighter;
    Ref<GameObject> root;
    Ref<Transform> tran_Rotate;
    Ref<GameObject> model;            // CharacterModel's node; shown exactly while the fighter is not dead
    Ref<Animator> animator;           // TempAnimator: answers the parameters of FighterRigBuilder
    Ref<SkinnedMeshRenderer> mesh3D;  // the body; material 0 is the tinted / textured one
    Ref<GameObject> obj_Die;          // dead body; shown exactly while dead
    Ref<SkinnedMeshRenderer> mesh3D_Die;  // its material 0 copies the body's tint and texture
    Ref<Transform> rightHandContainer;
    std::array<FighterRigSlot, kCharSkinSkeletonCount> listSkinModel;
    Ref<GameObject> obj_CenterIndicator;
    Ref<GameObject> obj_Crown;
    // Unit local scale = the reach of the reference weapon (4.84 units) for a fighter of base
    // size; scale them as the range rule says. Material 0 is the rim, 1 (range ring only) the fill.
    Ref<GameObject> rangeRing;
    Ref<GameObject> rangeRingFake;
    Ref<GameObject> targetAttack;  // flat ring with four arrows, 0.85 units across at scale 1
    Ref<GameObject> obj_Hat;       // the zombie mini-boss hat on the head (zombies only)
    Ref<GameObject> effect_GetHit;
    Ref<GameObject> effect_LevelUp;
    Ref<GameObject> effect_KillBurst;  // the pieces of a kill, in the fighter's colour (HitFeedback)

    explicit operator bool() const { return static_cast<bool>(root) && static_cast<bool>(model); }
    FighterRigSlot& slot(CharSkin_Skeleton s) { return listSkinModel[static_cast<size_t>(s)]; }
    const FighterRigSlot& slot(CharSkin_Skeleton s) const { return listSkinModel[static_cast<size_t>(s)]; }
};

}  // namespace vantorel
