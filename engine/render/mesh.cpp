/*
 * Keeps a triangle mesh's CPU arrays and its GL buffers in step, and merges transformed parts into
 * one such mesh. Edits to the arrays take effect through MarkChanged, which recomputes the bounds
 * and raises the version; BindForDraw sends both buffers again when that version differs from the
 * uploaded one. GL names belong to the context generation they were made in and are not used under
 * another. The builder gathers vertices per slot with indices local to the slot, and Build joins
 * the slots and shifts the indices to match.
 */
#include "engine/render/mesh.h"

#include "engine/render/gl_api.h"

#include <cstddef>
#include <cstring>

#include "engine/render/gl_context.h"
#include "engine/render/texture.h"

namespace vantorel {

Mesh::~Mesh() {
    // A name from an earlier context may denote another object by now, so it is dropped instead of
    // deleted.
    if (!GLContext::current() || glGeneration_ != GLContext::generation()) return;
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Needs the vertices: once BindForDraw has let go of a draw-only mesh's arrays, a call here would
// replace the real box with the default one.
void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 lo = vertices[0].position, hi = lo;
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds_.SetMinMax(lo, hi);
}

namespace {

template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

bool Mesh::SameContentAs(const Mesh& o) const {
    if (this == &o) return true;
    if (name != o.name || !SameBits(vertices, o.vertices) || !SameBits(indices, o.indices) ||
        !SameBits(subMeshes, o.subMeshes) || !SameBits(bindposes, o.bindposes) ||
        !SameBits(boneBounds, o.boneBounds) || std::memcmp(&bounds_, &o.bounds_, sizeof bounds_) != 0 ||
        std::memcmp(&lowDetailBelow, &o.lowDetailBelow, sizeof lowDetailBelow) != 0 || drawOnly != o.drawOnly)
        return false;
    if (!lowDetail || !o.lowDetail) return !lowDetail && !o.lowDetail;
    return lowDetail->SameContentAs(*o.lowDetail);
}

void Mesh::MarkChanged() {
    RecalculateBounds();
    ++version_;
}

bool Mesh::BindForDraw() {
    if (!GLContext::current()) return false;
    if (vao_ && glGeneration_ != GLContext::generation()) vao_ = vbo_ = ibo_ = 0;  // made in a dead context
    if (!vao_) {
        glGeneration_ = GLContext::generation();
        // version_ starts at 1 and only grows, so 0 forces the upload below.
        uploaded_ = 0;
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        // The vertex array remembers this binding, so the index upload below needs no bind of its
        // own; GL_ARRAY_BUFFER is not remembered and is bound again there.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        const GLsizei stride = sizeof(Vertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, bone)));
    } else {
        glBindVertexArray(vao_);
    }
    if (uploaded_ != version_) {
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                     vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        uploaded_ = version_;
        if (drawOnly && Texture::releasesUploadedPixels()) {
            // Swapping with an empty vector frees the memory, which clear() would keep.
            std::vector<Vertex>().swap(vertices);
            std::vector<uint32_t>().swap(indices);
        }
    }
    return true;
}

const Mesh* Mesh::DetailFor(float viewShare) const {
    if (lowDetail && viewShare < lowDetailBelow && lowDetail->subMeshCount() == subMeshCount())
        return lowDetail.get();
    return this;
}

void MeshBuilder::ReserveSlots(int count) {
    if (static_cast<int>(slots_.size()) < count) slots_.resize(static_cast<size_t>(count));
}

void MeshBuilder::Append(const Mesh& part, const Matrix4x4& m, int slot, int bone) {
    ReserveSlots(slot + 1);
    Slot& out = slots_[static_cast<size_t>(slot)];
    // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2 turns
    // (1, 1, 0) into (0.5, 1, 0) before normalizing. It needs an invertible m.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    // A mirroring transform turns the winding inside out; swap two corners to keep fronts outside.
    bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
    uint32_t base = static_cast<uint32_t>(out.vertices.size());
    for (const Vertex& v : part.vertices) {
        Vertex o = v;
        o.position = Vector3(m * Vector4(v.position, 1.0f));
        o.normal = glm::normalize(nm * v.normal);
        o.bone = static_cast<float>(bone);
        out.vertices.push_back(o);
    }
    // Corners 0, 1, 2 become 0, 2, 1 when mirrored; leftover indices short of a triangle are
    // dropped.
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        out.indices.push_back(base + part.indices[i]);
        out.indices.push_back(base + part.indices[mirrored ? i + 2 : i + 1]);
        out.indices.push_back(base + part.indices[mirrored ? i + 1 : i + 2]);
    }
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    for (Slot& s : slots_) {
        // If slot 0 holds 24 vertices and 36 indices, slot 1 gets base 24 and indexStart 36. Empty
        // slots still add a sub-mesh, so sub-mesh numbers equal slot numbers.
        uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
        SubMesh sm;
        sm.indexStart = static_cast<uint32_t>(mesh->indices.size());
        sm.indexCount = static_cast<uint32_t>(s.indices.size());
        mesh->vertices.insert(mesh->vertices.end(), s.vertices.begin(), s.vertices.end());
        for (uint32_t i : s.indices) mesh->indices.push_back(base + i);
        mesh->subMeshes.push_back(sm);
    }
    if (mesh->subMeshes.empty()) mesh->subMeshes.push_back({});
    slots_.clear();
    mesh->MarkChanged();
    return mesh;
}

}  // namespace vantorel
