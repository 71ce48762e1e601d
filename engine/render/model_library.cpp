/*
 * Turns JSON model descriptions into materials, bones and primitive parts, and builds meshes from
 * those parts on demand. Loading from a file or folder passes through LoadText to Load, which
 * checks the whole description and stores the model only at the end; the first fault found is
 * thrown, caught in Load and returned as text. The parts and the finished mesh live in a
 * ModelShape behind a shared pointer, so equal models of two libraries can use one mesh.
 * Instantiate then makes the objects: one renderer for a plain model, or a bone hierarchy and a
 * skinned body for a rigged one.
 */
#include "engine/render/model_library.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/content_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/texture.h"

namespace vantorel {

// The recipe for a model's mesh together with the results made from it. Models hold it by shared
// pointer, so a mesh built or a draw-only mark set through one model shows in every model that
// shares the shape.
struct ModelShape {
    struct Part {
        PrimitiveType type = PrimitiveType::Box;
        Vector3 size{1.0f};
        int segments = 16;
        std::vector<Vector2> outline;  // extruded parts: the outline, scaled by the size
        Vector3 position{0.0f};
        Vector3 rotation{0.0f};
        // Slot is an index into the model's materials. Bone is an index into `rest` and is ignored
        // when that is empty.
        int slot = 0;
        int bone = 0;
    };
    // Equals the number of materials, so a material that no part uses still gets its empty
    // sub-mesh and the numbering stays aligned.
    int slots = 0;
    std::vector<Matrix4x4> rest;  // rigged models: each bone's rest pose in the model's space
    std::vector<Part> parts;
    // What is made of them: the mesh on first use, or only its bounds when asked before.
    bool drawOnly = false;
    std::shared_ptr<Mesh> mesh;
    // True once `bounds` holds the measured box; after the mesh exists, its own bounds are used
    // instead.
    bool measured = false;
    Bounds bounds;
};

namespace {

using json = nlohmann::json;

// A content fault: where and what.
struct Fault {
    std::string text;
};

// Gives messages such as "guard.json: part 3: field 'size': every size must be above 0". It never
// returns, so code after a failed check can rely on the checked condition.
[[noreturn]] void Fail(std::string_view source, const std::string& entry, std::string_view field,
                       std::string_view what) {
    throw Fault{fmt::format("{}: {}: field '{}': {}", source, entry, field, what)};
}

// Sizes and places are metres and angles degrees: anything beyond this is a fault (and past float
// range it would turn the mesh into infinities).
constexpr double kLargestNumber = 100000.0;

bool Plausible(const json& v) {
    if (!v.is_number()) return false;
    // Read as double so that a value like 1e300 is compared at its real size; as a float it would
    // already have left the range.
    const double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= kLargestNumber;
}

Vector3 Vec(const json& o, const char* field, Vector3 def, std::string_view src, const std::string& entry) {
    // An absent field is no fault and yields the default; a field that is present must be fully
    // valid.
    if (!o.contains(field)) return def;
    const json& v = o[field];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        Fail(src, entry, field, "expected an array of 3 numbers");
    if (!Plausible(v[0]) || !Plausible(v[1]) || !Plausible(v[2]))
        Fail(src, entry, field, "every number must be between -100000 and 100000");
    return Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

void ApplyMode(Material& m, std::string_view mode) {
    // The four blend set-ups of the standard material, as the game switches them.
    auto set = [&](float src, float dst, float zw, bool test, bool blend, bool pre, int queue, float modeNo) {
        // Every setting is written in every mode, so nothing of a mode applied earlier survives.
        m.SetFloat("_Mode", modeNo);
        m.SetFloat("_SrcBlend", src);
        m.SetFloat("_DstBlend", dst);
        m.SetFloat("_ZWrite", zw);
        test ? m.EnableKeyword("_ALPHATEST_ON") : m.DisableKeyword("_ALPHATEST_ON");
        blend ? m.EnableKeyword("_ALPHABLEND_ON") : m.DisableKeyword("_ALPHABLEND_ON");
        pre ? m.EnableKeyword("_ALPHAPREMULTIPLY_ON") : m.DisableKeyword("_ALPHAPREMULTIPLY_ON");
        m.SetRenderQueue(queue);
    };
    // The first two numbers are BlendFactor values. At alpha 0.25, fade (5, 10) gives 0.25 ×
    // colour + 0.75 × background. Transparent uses 1 as source factor because its keyword has the
    // colour multiplied by alpha already. Both leave depth unwritten and draw in the Transparent
    // queue. Opaque passes queue -1, which means the shader's own, and any unknown mode ends up
    // there too.
    if (mode == "cutout")
        set(1, 0, 1, true, false, false, RenderQueue::AlphaTest, 1);
    else if (mode == "fade")
        set(5, 10, 0, false, true, false, RenderQueue::Transparent, 2);
    else if (mode == "transparent")
        set(1, 10, 0, false, false, true, RenderQueue::Transparent, 3);
    else
        set(1, 0, 1, false, false, false, -1, 0);
}

// Round parts of the low-detail mesh: half the segments, never fewer than six (a hexagonal limb
// or head still reads as round at the size it is drawn then).
int LowDetailSegments(int segments) {
    // 16 becomes 8 and 8 becomes 6; the outer min keeps a part that has only 4 segments at 4
    // instead of raising it to 6.
    return std::min(segments, std::max(6, segments / 2));
}

// Reads and checks a part's solid (its place and slot are read by the caller).
void ReadSolid(const json& p, std::string_view src, const std::string& entry, ModelShape::Part& out) {
    // Type and size are read first, because the torus and outline checks below depend on them.
    if (!p.contains("primitive") || !p["primitive"].is_string())
        Fail(src, entry, "primitive", "missing or not text");
    std::string name = p["primitive"].get<std::string>();
    if (!PrimitiveMesh::ParseType(name, out.type))
        Fail(src, entry, "primitive", "unknown primitive '" + name + "'");
    out.size = Vec(p, "size", Vector3(1.0f), src, entry);
    const Vector3 size = out.size;
    if (size.x <= 0 || size.y <= 0 || size.z <= 0) Fail(src, entry, "size", "every size must be above 0");
    if (p.contains("segments")) {
        // The type test has to come first: get<int>() on text would throw a JSON exception, whose
        // message lacks the entry and field.
        if (!p["segments"].is_number_integer() || p["segments"].get<int>() < 3 ||
            p["segments"].get<int>() > 128)
            Fail(src, entry, "segments", "expected a whole number from 3 to 128");
        out.segments = p["segments"].get<int>();
    }
    // Half of x less half of y is the ring's radius in MakePart. Size x 1 and y 0.2 leave 0.4;
    // equal x and y leave 0 and are refused.
    if (out.type == PrimitiveType::Torus && size.x * 0.5f - size.y * 0.5f <= 0)
        Fail(src, entry, "size", "a torus must be wider (x) than its tube is thick (y)");
    if (out.type == PrimitiveType::Extrude) {
        if (!p.contains("outline") || !p["outline"].is_array() || p["outline"].size() < 3)
            Fail(src, entry, "outline", "expected at least 3 points [x, y]");
        for (const json& q : p["outline"]) {
            if (!q.is_array() || q.size() != 2 || !Plausible(q[0]) || !Plausible(q[1]))
                Fail(src, entry, "outline", "every point must be [x, y], each between -100000 and 100000");
            // The outline takes its x and y size here, so MakePart passes only the depth, size.z.
            // With size [2, 4, 1] the point [0.5, 0.5] is stored as (1, 2).
            out.outline.emplace_back(q[0].get<float>() * size.x, q[1].get<float>() * size.y);
        }
    }
}

// A part's mesh; `lowDetail` makes it with fewer segments.
std::shared_ptr<Mesh> MakePart(const ModelShape::Part& p, bool lowDetail, Matrix4x4& scale) {
    const Vector3 size = p.size;
    const int seg = lowDetail ? LowDetailSegments(p.segments) : p.segments;
    // The caller must apply this matrix to the returned solid. It stays the identity for solids
    // that are made at their final size.
    scale = Matrix4x4(1.0f);
    switch (p.type) {
        case PrimitiveType::Box:
            return PrimitiveMesh::Box(size);
        case PrimitiveType::Cylinder:
            // The solid is one unit across and one high, so scaling by the size makes the size its
            // full extent, not its radius.
            scale = glm::scale(Matrix4x4(1.0f), size);
            return PrimitiveMesh::Cylinder(0.5f, 1.0f, seg);
        case PrimitiveType::Sphere:
            scale = glm::scale(Matrix4x4(1.0f), size);
            // 16 segments give 10 rings. The low-detail 8 give 5, and 6 would give 3, which is
            // raised to 4.
            return PrimitiveMesh::Sphere(0.5f, seg, std::max(4, seg * 5 / 8));
        case PrimitiveType::Cone:
            scale = glm::scale(Matrix4x4(1.0f), size);
            return PrimitiveMesh::Cone(0.5f, 1.0f, seg);
        case PrimitiveType::Capsule:
            // Width and height go into the solid itself, since stretching a finished capsule in y
            // would distort its round ends; only z is scaled. The height is at least the width, so
            // size [1, 0.5, 1] makes a capsule 1 high.
            scale = glm::scale(Matrix4x4(1.0f), Vector3(1.0f, 1.0f, size.z / size.x));
            return PrimitiveMesh::Capsule(size.x * 0.5f, std::max(size.y, size.x), seg);
        case PrimitiveType::Torus: {
            float minor = size.y * 0.5f;
            // The major radius runs to the middle of the tube: x 1 and y 0.2 give minor 0.1 and
            // major 0.4, so the outer radius is 0.5, half of x.
            float major = size.x * 0.5f - minor;
            scale = glm::scale(Matrix4x4(1.0f), Vector3(1.0f, 1.0f, size.z / size.x));
            return PrimitiveMesh::Torus(major, minor, seg + 4, std::max(6, seg / 2));
        }
        case PrimitiveType::Plane:
            // A plane has no thickness: size.y must still be above 0 to pass ReadSolid but has no
            // effect.
            return PrimitiveMesh::Plane(size.x, size.z);
        case PrimitiveType::Extrude:
            return PrimitiveMesh::Extrude(p.outline, size.z);
    }
    // Reached only for a type without a case above; an empty mesh adds nothing to the builder.
    return std::make_shared<Mesh>();
}

// Bit for bit (a -0 size makes other vertices than a 0 one would); for values without padding.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    // Vectors need this overload because their own bytes are pointers and would differ between
    // equal lists. The empty test keeps a possibly null data() away from memcmp.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Compares only what decides the geometry, so the model's name and draw-only mark are left to the
// caller. Parts must also come in the same order, as that order fixes the order of vertices and
// indices.
bool SameShape(const ModelShape& a, const ModelShape& b) {
    if (a.slots != b.slots || !SameBits(a.rest, b.rest) || a.parts.size() != b.parts.size()) return false;
    for (size_t i = 0; i < a.parts.size(); ++i) {
        const ModelShape::Part &p = a.parts[i], &q = b.parts[i];
        if (p.type != q.type || !SameBits(p.size, q.size) || p.segments != q.segments ||
            !SameBits(p.outline, q.outline) || !SameBits(p.position, q.position) ||
            !SameBits(p.rotation, q.rotation) || p.slot != q.slot || p.bone != q.bone)
            return false;
    }
    return true;
}

// The model's mesh from its checked parts, and its low-detail stand-in when that saves enough.
std::shared_ptr<Mesh> BuildMesh(const std::string& name, const ModelShape& shape, bool drawOnly) {
    const bool rigged = !shape.rest.empty();
    MeshBuilder builder, lowBuilder;
    builder.ReserveSlots(shape.slots);
    lowBuilder.ReserveSlots(shape.slots);
    for (const ModelShape::Part& part : shape.parts) {
        for (bool low : {false, true}) {
            Matrix4x4 scale;
            std::shared_ptr<Mesh> solid = MakePart(part, low, scale);
            // Read from right to left: scale the solid, rotate it, then move it. Another order
            // would skew rotated parts or scale their position.
            Matrix4x4 m = glm::translate(Matrix4x4(1.0f), part.position) *
                          glm::mat4_cast(Quat::Euler(part.rotation)) * scale;
            // In a rigged model a part's place is relative to its bone, and the rest pose carries
            // it into the model's space. A part that names no bone hangs on bone 0.
            if (rigged) m = shape.rest[static_cast<size_t>(part.bone)] * m;
            (low ? lowBuilder : builder).Append(*solid, m, part.slot, rigged ? part.bone : 0);
        }
    }
    std::shared_ptr<Mesh> mesh = builder.Build(name);
    std::shared_ptr<Mesh> low = lowBuilder.Build(name + " (low detail)");
    if (rigged) {
        for (Mesh* one : {mesh.get(), low.get()}) {
            // Multiplying a bone's rest pose by this inverse gives the identity, so a model
            // standing in its rest pose keeps its vertices where they were built.
            for (const Matrix4x4& r : shape.rest) one->bindposes.push_back(glm::inverse(r));
            // One box per bone, in bone order; a bone that carries no vertices keeps the default
            // box.
            one->boneBounds.assign(shape.rest.size(), Bounds());
            std::vector<bool> any(shape.rest.size(), false);
            for (const Vertex& v : one->vertices) {
                // The index is stored as a float, so adding 0.5 before the cast rounds to the
                // nearest bone instead of cutting off.
                size_t b = static_cast<size_t>(v.bone + 0.5f);
                // The first vertex starts the box as a single point; growing the default box
                // instead would keep that box's own extent in the result.
                if (!any[b])
                    one->boneBounds[b] = Bounds(v.position, Vector3(0.0f));
                else
                    one->boneBounds[b].Encapsulate(v.position);
                any[b] = true;
            }
        }
    }
    // Worth a second mesh only when it saves a good share of the triangles (boxes do not
    // simplify).
    if (low->indices.size() * 4 < mesh->indices.size() * 3) {
        // Kept only below three quarters of the indices: 480 against 960 passes, as 1920 < 2880,
        // while a box with 36 in both does not, as 144 is not below 108.
        mesh->lowDetail = std::move(low);
        mesh->lowDetailBelow = ModelLibrary::kLowDetailBelow;
        mesh->lowDetail->drawOnly = drawOnly;
    }
    mesh->drawOnly = drawOnly;
    return mesh;
}

}  // namespace

ModelLibrary::ModelLibrary() = default;
ModelLibrary::~ModelLibrary() = default;

// Works on a fresh model and touches the library only in its last step, so a failed load leaves an
// older model of the same name in place. A successful one replaces it, so pointers from Find
// should not be kept across a load.
bool ModelLibrary::Load(std::string_view name, const json& j, std::string_view src, std::string* error) {
    try {
        if (!j.is_object()) Fail(src, "model", "(top)", "expected an object");
        auto model = std::make_shared<Model>();
        model->name = std::string(name);
        // Materials.
        if (!j.contains("materials") || !j["materials"].is_array() || j["materials"].empty())
            Fail(src, "model", "materials", "expected a non-empty array");
        for (size_t i = 0; i < j["materials"].size(); ++i) {
            const json& m = j["materials"][i];
            std::string entry = fmt::format("material {}", i);
            if (!m.is_object()) Fail(src, entry, "(entry)", "expected an object");
            // An unnamed material is called after the model and its index, for example "guard_1".
            std::string mname = m.value("name", fmt::format("{}_{}", name, i));
            bool unlit = m.contains("unlit") && m["unlit"].is_boolean() && m["unlit"].get<bool>();
            auto mat = std::make_shared<Material>(mname, unlit ? ShaderKind::Unlit : ShaderKind::Standard);
            if (m.contains("color")) {
                const json& c = m["color"];
                if (!c.is_array() || (c.size() != 3 && c.size() != 4))
                    Fail(src, entry, "color", "expected [r, g, b] or [r, g, b, a] from 0 to 1");
                // Starts as opaque white, so three numbers leave alpha at 1.
                Color col(1.0f);
                for (size_t k = 0; k < c.size(); ++k) {
                    if (!c[k].is_number() || c[k].get<float>() < 0 || c[k].get<float>() > 1)
                        Fail(src, entry, "color", "expected [r, g, b] or [r, g, b, a] from 0 to 1");
                    col[static_cast<int>(k)] = c[k].get<float>();
                }
                mat->SetColor(col);
            }
            std::string mode = m.value("mode", std::string("opaque"));
            // Checked here because ApplyMode would treat a misspelt mode as opaque.
            if (mode != "opaque" && mode != "cutout" && mode != "fade" && mode != "transparent")
                Fail(src, entry, "mode", "expected opaque, cutout, fade or transparent");
            ApplyMode(*mat, mode);
            if (m.contains("texture")) {
                if (!m["texture"].is_string()) Fail(src, entry, "texture", "expected a file path");
                // Picture paths are relative to the folder of `src`, so `src` has to be the
                // model's real path when a material has a texture.
                auto base = std::filesystem::path(std::string(src)).parent_path();
                auto tex = Texture::LoadFile((base / m["texture"].get<std::string>()).string());
                if (!tex) Fail(src, entry, "texture", "cannot read the picture");
                tex->repeat = true;
                mat->SetMainTexture(tex);
            }
            model->materials.push_back(std::move(mat));
        }
        // Bones.
        std::vector<Matrix4x4> rest;
        // Bones are optional; `rest` grows in step with the model's bones, so one index serves
        // both.
        if (j.contains("bones")) {
            if (!j["bones"].is_array()) Fail(src, "model", "bones", "expected an array");
            if (j["bones"].size() > static_cast<size_t>(SkinnedMeshRenderer::kMaxBones))
                Fail(src, "model", "bones", "at most 32 bones");
            for (size_t i = 0; i < j["bones"].size(); ++i) {
                const json& b = j["bones"][i];
                std::string entry = fmt::format("bone {}", i);
                if (!b.is_object() || !b.contains("name") || !b["name"].is_string() ||
                    b["name"].get<std::string>().empty())
                    Fail(src, entry, "name", "missing or not text");
                Model::Bone bone;
                bone.name = b["name"].get<std::string>();
                // Parents and parts refer to bones by name, so a second bone of the same name
                // would make those references ambiguous.
                for (auto& other : model->bones)
                    if (other.name == bone.name)
                        Fail(src, entry, "name", "a second bone named '" + bone.name + "'");
                std::string parent = b.value("parent", std::string());
                if (!parent.empty()) {
                    // Only bones already read are searched. A parent therefore always comes before
                    // its children, which rules out cycles and lets the rest pose below and
                    // Instantiate work in one pass.
                    for (size_t k = 0; k < model->bones.size(); ++k)
                        if (model->bones[k].name == parent) bone.parent = static_cast<int>(k);
                    if (bone.parent < 0) Fail(src, entry, "parent", "no earlier bone named '" + parent + "'");
                }
                bone.position = Vec(b, "position", Vector3(0.0f), src, entry);
                bone.rotation = Vec(b, "rotation", Vector3(0.0f), src, entry);
                Matrix4x4 local = glm::translate(Matrix4x4(1.0f), bone.position) *
                                  glm::mat4_cast(Quat::Euler(bone.rotation));
                // Poses add up along the chain: without rotations, a child at (0, 0.5, 0) under a
                // parent at (0, 1, 0) rests at (0, 1.5, 0).
                rest.push_back(bone.parent >= 0 ? rest[static_cast<size_t>(bone.parent)] * local : local);
                model->bones.push_back(std::move(bone));
            }
        }
        // Parts: checked now, built into the mesh on first use.
        if (!j.contains("parts") || !j["parts"].is_array() || j["parts"].empty())
            Fail(src, "model", "parts", "expected a non-empty array");
        auto shape = std::make_shared<ModelShape>();
        shape->slots = static_cast<int>(model->materials.size());
        // BuildMesh takes a non-empty `rest` as the sign of a rigged model.
        if (model->rigged()) shape->rest = std::move(rest);
        for (size_t i = 0; i < j["parts"].size(); ++i) {
            const json& p = j["parts"][i];
            std::string entry = fmt::format("part {}", i);
            if (!p.is_object()) Fail(src, entry, "(entry)", "expected an object");
            ModelShape::Part part;
            if (p.contains("material")) {
                if (!p["material"].is_number_integer() || p["material"].get<int>() < 0 ||
                    p["material"].get<int>() >= static_cast<int>(model->materials.size()))
                    Fail(src, entry, "material",
                         fmt::format("expected a slot from 0 to {}", model->materials.size() - 1));
                part.slot = p["material"].get<int>();
            }
            if (p.contains("bone")) {
                if (!p["bone"].is_string()) Fail(src, entry, "bone", "expected a bone name");
                std::string bn = p["bone"].get<std::string>();
                // The default 0 is a valid bone, so -1 stands for "not found" during the search.
                // Naming a bone in a model without bones is a fault as well.
                part.bone = -1;
                for (size_t k = 0; k < model->bones.size(); ++k)
                    if (model->bones[k].name == bn) part.bone = static_cast<int>(k);
                if (part.bone < 0) Fail(src, entry, "bone", "no bone named '" + bn + "'");
            }
            part.position = Vec(p, "position", Vector3(0.0f), src, entry);
            part.rotation = Vec(p, "rotation", Vector3(0.0f), src, entry);
            ReadSolid(p, src, entry, part);
            shape->parts.push_back(std::move(part));
        }
        model->shape_ = std::move(shape);
        models_[std::string(name)] = std::move(model);
        return true;
    } catch (const Fault& f) {
        if (error) *error = f.text;
        return false;
    } catch (const json::exception& e) {
        // Reached, for example, when a material's "name" is a number: value() throws, and the
        // message carries the source but not the entry.
        if (error) *error = fmt::format("{}: {}", src, e.what());
        return false;
    }
}

bool ModelLibrary::LoadFile(const std::string& path, std::string* error) {
    std::string text;
    if (!ContentFolder::ReadText(path, text)) {
        if (error) *error = fmt::format("{}: cannot open the file", path);
        return false;
    }
    return LoadText(path, text, error);
}

bool ModelLibrary::LoadText(const std::string& path, const std::string& text, std::string* error) {
    JsonText::Error fault;
    json j = JsonText::Parse(text, &fault);
    if (fault) {
        if (error) *error = fmt::format("{}: {}", path, fault.what);
        return false;
    }
    // The file name without folder and extension becomes the model's name: "models/guard.json"
    // loads as "guard". A later file with the same stem replaces that model.
    return Load(std::filesystem::path(path).stem().string(), j, path, error);
}

bool ModelLibrary::LoadDirectory(const std::string& dir, std::vector<std::string>* errors) {
    return ContentFolder::LoadEach(
        dir, "Model",
        [this](const std::filesystem::path& f, const std::string& text, std::string* error) {
            return LoadText(f.string(), text, error);
        },
        errors);
}

// The library owns the result; null means no such model.
const Model* ModelLibrary::Find(std::string_view name) const {
    auto it = models_.find(name);
    return it == models_.end() ? nullptr : it->second.get();
}

std::vector<std::string> ModelLibrary::names() const {
    std::vector<std::string> out;
    for (auto& [n, m] : models_) out.push_back(n);
    return out;
}

// Builds on the first call and keeps the mesh in the shared shape, even though the method is
// const. There is no lock, so first calls on one shape must not run on two threads at once.
const std::shared_ptr<Mesh>& Model::mesh() const {
    // The function returns a reference, so the null result needs an object that outlives the call.
    static const std::shared_ptr<Mesh> kNone;
    if (!shape_) return kNone;
    if (!shape_->mesh) shape_->mesh = BuildMesh(name, *shape_, shape_->drawOnly);
    return shape_->mesh;
}

// Lets a caller ask without setting off the build that mesh() would start.
bool Model::meshBuilt() const {
    return shape_ && shape_->mesh;
}

Bounds Model::bounds() const {
    if (!shape_) return Bounds();
    if (shape_->mesh) return shape_->mesh->bounds();
    if (!shape_->measured) {
        // Measuring builds the whole mesh, keeps its box and discards the rest; a later mesh()
        // builds it again. Ask for the mesh first when both are needed.
        shape_->bounds = BuildMesh(name, *shape_, shape_->drawOnly)->bounds();
        shape_->measured = true;
    }
    return shape_->bounds;
}

std::vector<std::string> ModelLibrary::ShareMeshesWith(const ModelLibrary& other) {
    std::vector<std::string> shared;
    for (auto& [name, model] : models_) {
        const Model* theirs = other.Find(name);
        // Skips names the other library lacks, a library compared with itself, and models without
        // a shape.
        if (!theirs || theirs == model.get() || !model->shape_ || !theirs->shape_) continue;
        // The name and the draw-only mark are part of what a mesh is (Mesh::SameContentAs).
        if (model->name != theirs->name || model->shape_->drawOnly != theirs->shape_->drawOnly) continue;
        // Shapes that are already the same object need no comparison, yet the name is still
        // reported as shared.
        if (model->shape_ != theirs->shape_ && !SameShape(*model->shape_, *theirs->shape_)) continue;
        // Only the geometry is shared; materials and bones stay with each model. A mesh this model
        // had built before is dropped from it, but whoever still holds that mesh keeps it alive.
        model->shape_ = theirs->shape_;  // built once, by whichever asks first
        shared.push_back(name);
    }
    return shared;
}

void ModelLibrary::MarkDrawOnly(std::string_view name) {
    auto it = models_.find(name);
    if (it == models_.end()) return;
    ModelShape* shape = it->second->shape_.get();
    if (!shape) return;
    shape->drawOnly = true;
    if (shape->mesh)
        for (Mesh* mesh : {shape->mesh.get(), shape->mesh->lowDetail.get()})
            if (mesh) mesh->drawOnly = true;
}

GameObject* ModelLibrary::Instantiate(std::string_view name, Transform* parent) const {
    const Model* m = Find(name);
    if (!m) {
        Log::Warning("No model named '{}'", name);
        return nullptr;
    }
    GameObject* root = CreateGameObject(m->name, parent);
    if (!m->rigged()) {
        // All instances of a model use the same mesh and the same material objects, so editing a
        // shared material changes each of them.
        auto* r = root->AddComponent<MeshRenderer>(m->mesh());
        r->SetSharedMaterials(m->materials);
        return root;
    }
    std::vector<Transform*> bones;
    for (const Model::Bone& b : m->bones) {
        // Parents precede their children in the list, so the parent's transform has already been
        // created.
        Transform* p = b.parent >= 0 ? bones[static_cast<size_t>(b.parent)] : root->transform();
        GameObject* node = CreateGameObject(b.name, p);
        // Position and rotation are local to the parent, just as Load combined them into the rest
        // pose; the fresh instance therefore stands in that pose.
        node->transform()->SetLocalPosition(b.position);
        node->transform()->SetLocalEulerAngles(b.rotation);
        bones.push_back(node->transform());
    }
    GameObject* body = CreateGameObject("Body", root->transform());
    auto* s = body->AddComponent<SkinnedMeshRenderer>();
    s->SetSharedMesh(m->mesh());
    // The order must match the model's bones, because the vertices and bind poses refer to them by
    // index.
    s->SetBones(bones);
    s->SetRootBone(bones[0]);
    s->SetSharedMaterials(m->materials);
    return root;
}

}  // namespace vantorel
