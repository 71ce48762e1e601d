#include "game/match/arena_building_mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/mathf.h"
#include "engine/render/mesh.h"

namespace vantorel {

namespace {

// A wall face: vertices of slot 0 sharing a horizontal normal direction and plane.
struct FaceKey {
    int axis;   // 0: faces along x, 2: along z
    int sign;   // +1 / -1
    int plane;  // plane offset in centimetres
    auto operator<=>(const FaceKey&) const = default;
};

struct Span {
    float lo = 1e30f, hi = -1e30f;
    void Add(float v) { lo = std::min(lo, v), hi = std::max(hi, v); }
};

}  // namespace

namespace {

// Height factor of the stretched middle, and where it starts.
void Stretch(const ArenaModelInfo& m, float height, float& from, float& factor) {
    from = m.groundFloor < height - 0.5f ? m.groundFloor : 0.0f;
    factor = (height - from) / (m.footprint.y - from);
}

}  // namespace

Vector3 ArenaBuildingMesh::Fit(const ArenaModelInfo& m, const Vector3& p, const Vector3& size) {
    const Vector3& fp = m.footprint;
    float from, factor;
    Stretch(m, size.y, from, factor);
    float y = p.y;
    if (p.y > fp.y)
        y = p.y + (size.y - fp.y);
    else if (p.y > from)
        y = from + (p.y - from) * factor;
    return Vector3(p.x * size.x / fp.x, y, p.z * size.z / fp.z);
}

float ArenaBuildingMesh::BandV() {
    // The middle of the band of the first cell row, in texture space.
    return (kBandPixels * 0.5f) / static_cast<float>(kCellPixels * kTileFloors);
}

std::shared_ptr<Mesh> ArenaBuildingMesh::Make(const ArenaModelInfo& model, const Vector3& size) {
    const Mesh& src = *model.model->mesh();
    auto mesh = std::make_shared<Mesh>(model.name);
    mesh->vertices = src.vertices;
    mesh->indices = src.indices;
    mesh->subMeshes = src.subMeshes;
    const Vector3 fp = model.footprint;
    float from, factor;
    Stretch(model, size.y, from, factor);
    const Vector3 scale(size.x / fp.x, factor, size.z / fp.z);

    // Which slot each vertex belongs to (sub-meshes hold contiguous vertex ranges, but go by the
    // indices so nothing depends on that).
    std::vector<int> slotOf(mesh->vertices.size(), 0);
    for (size_t s = 0; s < mesh->subMeshes.size(); ++s) {
        const SubMesh& sm = mesh->subMeshes[s];
        for (uint32_t i = sm.indexStart; i < sm.indexStart + sm.indexCount; ++i)
            slotOf[mesh->indices[i]] = static_cast<int>(s);
    }
    for (Vertex& v : mesh->vertices) {
        const bool stretched = v.position.y <= fp.y && v.position.y > from;
        Vector3 n(v.normal.x / scale.x, v.normal.y / (stretched ? scale.y : 1.0f), v.normal.z / scale.z);
        v.normal = glm::normalize(n);
        v.position = Fit(model, v.position, size);
    }

    // Walls: whole bays across each face, whole floors up the body.
    const int floors = std::max(1, Mathf::RoundToInt(size.y / model.floor));
    const float floorH = size.y / static_cast<float>(floors);
    std::map<FaceKey, Span> faces;
    auto round = [](const Vertex& v) { return std::min(std::abs(v.normal.x), std::abs(v.normal.z)) > 0.05f; };
    auto keyOf = [&round](const Vertex& v, FaceKey& k) {
        const Vector3& n = v.normal;
        if (std::abs(n.y) > 0.35f || round(v)) return false;
        k.axis = std::abs(n.x) >= std::abs(n.z) ? 0 : 2;
        k.sign = n[k.axis] >= 0 ? 1 : -1;
        k.plane = Mathf::RoundToInt(v.position[k.axis] * 100.0f);
        return true;
    };
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        FaceKey k;
        const Vertex& v = mesh->vertices[i];
        if (slotOf[i] == 0 && keyOf(v, k)) faces[k].Add(v.position[k.axis == 0 ? 2 : 0]);
    }
    const float band = BandV();
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        Vertex& v = mesh->vertices[i];
        FaceKey k;
        if (slotOf[i] == 0 && std::abs(v.normal.y) <= 0.35f && round(v)) {
            // A round wall (a tower): the primitive's own coordinate runs once around it.
            const float around = 2.0f * Mathf::PI * glm::length(Vector2(v.position.x, v.position.z));
            const int bays = std::max(1, Mathf::RoundToInt(around / model.bay));
            v.uv = Vector2(src.vertices[i].uv.x * static_cast<float>(bays) / kTileBays,
                           v.position.y / floorH / static_cast<float>(kTileFloors));
            continue;
        }
        if (slotOf[i] != 0 || !keyOf(v, k)) {
            // Roofs, trims and details: the band, running along x so nothing repeats visibly.
            v.uv = Vector2(v.position.x / (model.bay * kTileBays), band);
            continue;
        }
        const Span& s = faces[k];
        const float width = std::max(0.01f, s.hi - s.lo);
        const int bays = std::max(1, Mathf::RoundToInt(width / model.bay));
        const float along = v.position[k.axis == 0 ? 2 : 0] - s.lo;
        v.uv = Vector2(along / width * static_cast<float>(bays) / kTileBays,
                       v.position.y / floorH / static_cast<float>(kTileFloors));
    }
    mesh->MarkChanged();
    return mesh;
}

std::vector<ColliderShape::Box> ArenaBuildingMesh::Colliders(const ArenaModelInfo& model,
                                                             const Vector3& size) {
    std::vector<ColliderShape::Box> out;
    for (const ColliderShape::Box& b : model.colliders) {
        const Vector3 lo = Fit(model, b.center - b.size * 0.5f, size);
        const Vector3 hi = Fit(model, b.center + b.size * 0.5f, size);
        out.push_back({(lo + hi) * 0.5f, hi - lo, b.eulerAngles});
    }
    return out;
}

}  // namespace vantorel
