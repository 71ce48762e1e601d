#pragma once

#include <cstdint>

#include "engine/core/types.h"
#include "engine/render/bounds.h"
#include "engine/render/render_device.h"

namespace vantorel {

class Mesh;
class Renderer;

// What the shadow maps share: how a caster is drawn from the light, and the light's view.
struct ShadowCasters {
    // Bit i set: sub-mesh i of `mesh` (i < 64) casts with the material it draws with. See-through
    // and fading surfaces cast nothing.
    static uint64_t CastingSubMeshes(const Renderer& r, const Mesh& mesh);
    // Draws what of `r` casts, as `mesh`, into the bound shadow target with the depth program
    // (in use, uSkinned set for `r`'s kind). Runs of casting sub-meshes lie one after another in
    // the index list and go out as one draw (a whole fighter in one call when all its materials
    // are solid). Returns the draws made.
    static int Draw(const Renderer& r, Mesh& mesh, const RenderDevice::DepthProgram& program);
    // The light's view (a rotation) looking along `dir`; the world's up stays up in it.
    static Matrix4x4 LightView(const Vector3& dir);
    // The box, in the light's view `view`, round what a camera sees between the heights `yLo` and
    // `yHi`: the part of its frustum (`corners`: near then far, each bottom-left, bottom-right,
    // top-left, top-right) inside that slab. False when it sees nothing of the slab.
    static bool SlabFootprint(const Vector3 corners[8], float yLo, float yHi, const Matrix4x4& view,
                              Bounds& out);
    // GL state for drawing casters into a bound target with `viewProj`, and back after.
    static void Begin(RenderDevice& device, const Matrix4x4& viewProj);
    static void End();
};

}  // namespace vantorel
