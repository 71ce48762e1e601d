// libFuzzer target for model files (assets/models/*.json): a model that loads must be drawable as
// it stands: finite vertices, indices inside the vertex list, sub-meshes inside the index list
// and one per material, and bones whose parents come before them.
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/render/mesh.h"
#include "engine/render/model_library.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace vantorel;
using fuzz::Check;

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A broken rule aborts inside Check, so later checks may rely on earlier ones. The two counts are
// the sizes of the model's own material and bone lists.
void CheckMesh(const Mesh& mesh, size_t materials, size_t bones) {
    const size_t vertices = mesh.vertices.size();
    for (const Vertex& v : mesh.vertices) {
        Check(Finite(v.position) && Finite(v.normal) && std::isfinite(v.uv.x) && std::isfinite(v.uv.y),
              "finite vertices");
        // The bone number is held as a float, and a NaN fails the first comparison. With 3 bones,
        // 0 to 2 pass and 3 fails; a model without bones must have 0 in every vertex.
        Check(v.bone >= 0 && (bones == 0 ? v.bone == 0 : v.bone < static_cast<float>(bones)), "vertex bone");
    }
    Check(mesh.indices.size() % 3 == 0, "whole triangles");
    for (uint32_t i : mesh.indices) Check(i < vertices, "indices inside the vertex list");
    // Fewer sub-meshes than materials pass: 2 with 3 materials is accepted, 3 with 2 is not.
    Check(mesh.subMeshes.size() <= materials, "a material for every sub-mesh");
    // With 12 indices, start 6 and count 6 end at 12 and pass; start 9 and count 6 reach 15 and
    // fail.
    for (const SubMesh& s : mesh.subMeshes)
        Check(
            static_cast<size_t>(s.indexStart) + s.indexCount <= mesh.indices.size() && s.indexCount % 3 == 0,
            "sub-meshes inside the index list");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    // Built on the first input and kept for the whole run. Headless mode is set first, so that it
    // already holds while the Engine is constructed.
    static Engine* engine = [] {
        Application::SetHeadless(true);
        return new Engine();
    }();
    (void)engine;
    // A new library for each input, so Find below cannot return a model left by an earlier one.
    ModelLibrary library;
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!library.LoadText("fuzz.json", text, &error)) {
        Check(error.rfind("fuzz.json", 0) == 0, "a refused model names its file first");
        return 0;
    }
    const Model* model = library.Find("fuzz");
    Check(model && model->mesh(), "a loaded model has its mesh");
    Check(!model->materials.empty(), "a loaded model has a material");
    // Bone 0 can only have parent -1, and bone 2 may have -1, 0 or 1. This rules out cycles and
    // lets one forward pass meet every parent before its children.
    for (size_t i = 0; i < model->bones.size(); ++i) {
        const int parent = model->bones[i].parent;
        Check(parent >= -1 && parent < static_cast<int>(i), "a bone's parent comes before it");
        Check(Finite(model->bones[i].position) && Finite(model->bones[i].rotation), "finite bones");
    }
    CheckMesh(*model->mesh(), model->materials.size(), model->bones.size());
    return 0;
}
