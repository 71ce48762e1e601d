#pragma once

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/data/enums.h"
#include "game/presentation/obj_3d_component.h"

namespace vantorel {

// One attachment slot of a fighter's rig, indexed by its CharSkin_Skeleton value.
struct SkinModel {
    CharSkin_Skeleton skeleton = CharSkin_Skeleton::None;  // the bone this slot belongs to
    bool isSkinMesh = false;              // the slot has a body-following mesh for mesh-type pieces
    Ref<Transform> tran_Container;        // the bone node under which attached models are placed
    Ref<Obj_3D_Component> obj_3D;         // the model attached here, if any
    Ref<SkinnedMeshRenderer> skinMesh3D;  // the body mesh shown for mesh-type pieces, if any
};

}  // namespace vantorel
