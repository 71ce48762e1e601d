#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/bounds.h"

namespace vantorel {

// One vertex of every mesh: position and normal in the mesh's space (metres), texture
// coordinates, and for skinned meshes the index of the bone that carries it (rigid skinning:
// each vertex follows exactly one bone).
struct Vertex {
    Vector3 position{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    Vector2 uv{0.0f};
    float bone = 0.0f;
};

// A range of the index list drawn with one material slot.
struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

// Triangles with one sub-mesh per material slot. Front faces wind clockwise seen from outside
// (the world is left-handed), so a triangle's outward normal is cross(b - a, c - a).
// The CPU copy stays; the GL buffers are made on first draw and refreshed after MarkChanged().
class Mesh {
  public:
    Mesh() = default;
    explicit Mesh(std::string n) : name(std::move(n)) {}
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    // Skinned meshes: per bone, the inverse of the bone's rest pose in the mesh's space, and the
    // rest-pose box of the vertices it carries (for culling).
    std::vector<Matrix4x4> bindposes;
    std::vector<Bounds> boneBounds;
    // A cheaper stand-in with the same sub-meshes (and bind poses), drawn instead of this mesh
    // when its object spans less than `lowDetailBelow` of the view's height: the round parts of a
    // fighter seen from the match camera, some sixty pixels tall, need no close-up tessellation.
    std::shared_ptr<Mesh> lowDetail;
    float lowDetailBelow = 0.0f;
    // Only ever drawn (nobody reads its arrays once it is on the GPU): in a process that lets
    // uploaded textures drop their pixels (Texture::SetReleaseUploadedPixels, one GL context for
    // the whole run), the vertices and indices are let go once uploaded too. The bounds and the
    // sub-mesh ranges stay.
    bool drawOnly = false;
    // The same name, arrays, bind poses, bounds, low-detail stand-in and draw-only mark, bit for
    // bit: either can be drawn or copied in place of the other.
    bool SameContentAs(const Mesh& other) const;
    // The mesh to draw for an object that spans `viewShare` of the view's height.
    const Mesh* DetailFor(float viewShare) const;

    int subMeshCount() const { return static_cast<int>(subMeshes.size()); }
    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Call after editing the arrays; bounds are recomputed and GL buffers refreshed at next draw.
    void MarkChanged();
    uint64_t version() const { return version_; }

    // Binds the vertex array for drawing, uploading first when needed. False without GL.
    bool BindForDraw();

  private:
    Bounds bounds_;
    uint64_t version_ = 1;
    uint64_t uploaded_ = 0;
    uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    uint64_t glGeneration_ = 0;
};

// Combines parts into one mesh: each part is transformed, assigned to a material slot (its
// sub-mesh) and, for skinned meshes, to a bone.
class MeshBuilder {
  public:
    // Adds `part` (all its sub-meshes) transformed by `m`, into sub-mesh `slot`, carried by `bone`.
    void Append(const Mesh& part, const Matrix4x4& m, int slot, int bone = 0);
    // Ensures at least this many sub-meshes exist (empty slots draw nothing).
    void ReserveSlots(int count);
    std::shared_ptr<Mesh> Build(std::string name);

  private:
    // Vertices are kept per slot, so that each sub-mesh's vertices are contiguous in the built
    // mesh: a draw of one sub-mesh then shades only its own vertices.
    struct Slot {
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
    };
    std::vector<Slot> slots_;
};

}  // namespace vantorel
