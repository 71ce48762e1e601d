/*
 * Draws renderers into a shadow map from the light's side and works out the light's view and the
 * area a camera needs covered. A pass binds its target, calls Begin, sets uSkinned, calls Draw per
 * renderer and finishes with End. CastingSubMeshes and Draw share one test of what casts, so a
 * recorded mask agrees with what is drawn.
 */
#include "engine/render/shadow_casters.h"

#include "engine/render/gl_api.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/mathf.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace vantorel {

namespace {
bool Casts(const Renderer& r, int subMesh) {
    const auto& mats = r.sharedMaterials();
    if (mats.empty()) return false;
    // Sub-meshes beyond the material list use the last material: with two materials, sub-mesh 4
    // takes index 1.
    const Material* m =
        mats[static_cast<size_t>(std::min<int>(subMesh, static_cast<int>(mats.size()) - 1))].get();
    return m && m->renderQueue() <= RenderQueue::GeometryLast;
}
}  // namespace

uint64_t ShadowCasters::CastingSubMeshes(const Renderer& r, const Mesh& mesh) {
    uint64_t bits = 0;
    // The mask has 64 bits, and shifting by 64 or more is undefined.
    const int n = std::min(mesh.subMeshCount(), 64);
    for (int i = 0; i < n; ++i)
        if (Casts(r, i)) bits |= uint64_t{1} << i;
    return bits;
}

int ShadowCasters::Draw(const Renderer& r, Mesh& mesh, const RenderDevice::DepthProgram& P) {
    int draws = 0;
    bool bound = false;
    const int n = mesh.subMeshCount();
    for (int i = 0; i < n;) {
        if (!Casts(r, i)) {
            ++i;
            continue;
        }
        // Extend the run while sub-meshes cast: starts 0, 300 and 450 with a last count of 90 give
        // one draw of 540 indices. This relies on index ranges being stored in sub-mesh order
        // without gaps.
        int j = i + 1;
        while (j < n && Casts(r, j)) ++j;
        const uint32_t start = mesh.subMeshes[static_cast<size_t>(i)].indexStart;
        const SubMesh& last = mesh.subMeshes[static_cast<size_t>(j - 1)];
        const uint32_t count = last.indexStart + last.indexCount - start;
        i = j;
        if (count == 0) continue;
        // Uniforms and buffers are set at the first non-empty run, so a renderer that casts
        // nothing costs no GL calls.
        if (!bound) {
            if (r.isSkinned()) {
                const auto& pal = static_cast<const SkinnedMeshRenderer&>(r).palette();
                if (pal.empty()) return draws;
                glUniformMatrix4fv(P.bones, static_cast<GLsizei>(pal.size()), GL_FALSE, &pal[0][0][0]);
            } else {
                auto* mr = dynamic_cast<const MeshRenderer*>(&r);
                if (!mr) return draws;
                glUniformMatrix4fv(P.model, 1, GL_FALSE, &mr->worldMatrix()[0][0]);
            }
            if (!mesh.BindForDraw()) return draws;
            bound = true;
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(start) * 4));
        ++draws;
    }
    return draws;
}

Matrix4x4 ShadowCasters::LightView(const Vector3& dir) {
    // An up vector parallel to the direction leaves the roll undefined, so within about 8 degrees
    // of vertical the forward axis stands in.
    const Quaternion rot = Quat::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vec3::forward : Vec3::up);
    return glm::mat4_cast(glm::inverse(rot));
}

bool ShadowCasters::SlabFootprint(const Vector3 corners[8], float yLo, float yHi, const Matrix4x4& view,
                                  Bounds& out) {
    // Room for 8 corners plus 12 edges crossing 2 planes.
    Vector3 points[8 + 24];
    int n = 0;
    for (int i = 0; i < 8; ++i)
        if (corners[i].y >= yLo && corners[i].y <= yHi) points[n++] = corners[i];
    // The slab's planes cross the frustum's twelve edges (corners one index bit apart).
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4}) {
            if (i & bit) continue;
            const Vector3 a = corners[i], b = corners[i | bit];
            // The strict test leaves ends lying on a plane to the corner loop and rules out
            // dividing by zero on level edges. From height 10 to -2, the plane at 4 is met at (4 -
            // 10) / -12 = 0.5.
            for (float y : {yLo, yHi})
                if ((a.y - y) * (b.y - y) < 0.0f) points[n++] = a + (b - a) * ((y - a.y) / (b.y - a.y));
        }
    if (n == 0) return false;
    for (int i = 0; i < n; ++i) {
        const Vector3 p(view * Vector4(points[i], 1.0f));
        if (i == 0)
            out = Bounds(p, Vector3(0.0f));
        else
            out.Encapsulate(p);
    }
    return true;
}

void ShadowCasters::Begin(RenderDevice& device, const Matrix4x4& viewProj) {
    device.SetDepth(true, true);
    device.SetBlend(false, BlendFactor::One, BlendFactor::Zero);
    device.SetCull(true);
    glFrontFace(GL_CW);
    // Clears whatever framebuffer is bound, so the target must be bound before Begin.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes casters slightly away from the light, more on steep slopes, so lit surfaces do not
    // shadow themselves.
    glPolygonOffset(1.5f, 3.0f);
    device.UseProgram(device.depth.program.id());
    glUniformMatrix4fv(device.depth.viewProj, 1, GL_FALSE, &viewProj[0][0]);
}

void ShadowCasters::End() {
    glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace vantorel
