#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/types.h"
#include "engine/render/bounds.h"

namespace vantorel {

class GameObject;
class Material;
class Mesh;
class Transform;

// The parts of a model as loading checked them, and the mesh once built from them (libraries
// that load the same model share it).
struct ModelShape;

// A model built from primitive parts: one mesh with a sub-mesh per material slot and, when the
// model has bones, a rig that the parts follow (a skinned mesh).
struct Model {
    struct Bone {
        std::string name;
        int parent = -1;         // index of an earlier bone; -1 = under the model's root
        Vector3 position{0.0f};  // metres, in the parent bone's space
        Vector3 rotation{0.0f};  // Euler degrees
    };
    std::string name;
    std::vector<std::shared_ptr<Material>> materials;  // shared by every instance
    std::vector<Bone> bones;
    bool rigged() const { return !bones.empty(); }

    // The mesh, built from the parts the first time it is asked for: a run shows a few of the
    // folder's models, and the others' arrays would only take memory. Loading checked every
    // part, so building cannot fail; the same parts always give the same mesh, bit for bit.
    // Main thread only, like the rest of the scene.
    const std::shared_ptr<Mesh>& mesh() const;
    bool meshBuilt() const;
    // The mesh's bounds, without keeping a mesh that was not built yet (it is measured and let
    // go, and built again when it is wanted).
    Bounds bounds() const;

  private:
    friend class ModelLibrary;
    std::shared_ptr<ModelShape> shape_;
};

// The models of assets/models/*.json, each file one model named after the file:
//   { "materials": [ {"name": "Skin", "color": [r, g, b, a], "mode": "opaque"|"cutout"|"fade"|
//                     "transparent", "unlit": false, "texture": "relative/path.png"} ],
//     "bones": [ {"name": "Hips", "parent": "", "position": [x, y, z], "rotation": [x, y, z]} ],
//     "parts": [ {"primitive": "box"|"cylinder"|"sphere"|"capsule"|"cone"|"torus"|"extrude"|"plane",
//                 "size": [x, y, z], "position": [x, y, z], "rotation": [x, y, z], "material": 0,
//                 "bone": "Spine", "segments": 16, "outline": [[x, y], ...]} ] }
// Sizes are the part's extent along each axis in metres (a cylinder's diameter is x and z, its
// height y; a torus is x across with a tube y thick; an extruded outline is scaled by x and y and
// is z deep). A part of a rigged model is placed in its bone's rest space (the first bone when it
// names none). Loading checks everything and names the file, the entry and the field at fault.
class ModelLibrary {
  public:
    // A model whose round parts simplify carries a low-detail mesh (half the segments), drawn
    // while the model spans less than this share of the view's height.
    static constexpr float kLowDetailBelow = 0.15f;

    ModelLibrary();
    ~ModelLibrary();

    // Loads every *.json of a folder (sorted by name). On any fault nothing of the faulty file
    // is kept, the others are, and false comes back with every message in `errors`.
    bool LoadDirectory(const std::string& dir, std::vector<std::string>* errors = nullptr);
    bool LoadFile(const std::string& path, std::string* error = nullptr);
    // `source` names the content in messages (a file path).
    bool Load(std::string_view name, const nlohmann::json& j, std::string_view source,
              std::string* error = nullptr);

    // One model file's text, named after the file.
    bool LoadText(const std::string& path, const std::string& text, std::string* error);

    const Model* Find(std::string_view name) const;
    std::vector<std::string> names() const;
    // Models here that another library holds too, built from the very same parts (so their
    // meshes would be the same bit for bit), draw the other library's meshes from now on (one
    // copy in memory). Returns their names.
    std::vector<std::string> ShareMeshesWith(const ModelLibrary& other);
    // The model's mesh (and its low-detail stand-in) is only ever drawn, built now or later:
    // see Mesh::drawOnly.
    void MarkDrawOnly(std::string_view name);

    // A live copy of the model: a node named after it carrying a MeshRenderer, or for a rigged
    // model, its bone nodes and a "Body" child with a SkinnedMeshRenderer. Null (and a warning)
    // for an unknown name.
    GameObject* Instantiate(std::string_view name, Transform* parent = nullptr) const;

  private:
    std::map<std::string, std::shared_ptr<Model>, std::less<>> models_;
};

}  // namespace vantorel
