#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/model_library.h"

namespace vantorel {

// How a building's walls are painted: the pattern of one bay (window column) on one floor.
enum class FacadeStyle { Windows, Glass, Shop, Warehouse, House };

// A model an arena is built from, with what the arena needs beyond its mesh. Arena models are the
// building_, prop_ and ground_ files of assets/models; besides the parts every model has, they may
// carry an "arena" object that only the arenas read:
//   "arena": {
//     "footprint": [w, h, d],  // buildings: the body box a layout's size maps to (metres; default:
//                              // the mesh's bounds). Parts above h keep their height when a layout
//                              // makes the body taller or lower: rooftops ride on the body.
//     "facade": "windows" | "glass" | "shop" | "warehouse" | "house",  // buildings (default windows)
//     "bay": 3.0, "floor": 3.0,  // buildings: width of a window column and height of a floor (metres)
//     "groundFloor": 0,        // buildings: parts below this height (doors, awnings, plinths)
//                              // keep their height when the body is stretched
//     "colliders": [ {"center": [x, y, z], "size": [x, y, z]} ],  // what blocks fighters, in the
//                              // model's space (default: the mesh's bounds)
//     "solid": true            // props: fighters cannot walk through it (default false; buildings
//                              // always block)
//   }
// Building models draw with three material slots: 0 the body (walls and roof, painted with the
// facade), 1 the trims, 2 the details; their colours come from the layout, so the model's own
// material colours are ignored.
struct ArenaModelInfo {
    std::string name;
    const Model* model = nullptr;
    bool building = false;
    Vector3 footprint{1.0f};
    FacadeStyle facade = FacadeStyle::Windows;
    float bay = 3.0f;
    float floor = 3.0f;
    float groundFloor = 0.0f;
    std::vector<ColliderShape::Box> colliders;
    bool solid = false;
};

class ArenaModels {
  public:
    ArenaModels();
    ~ArenaModels();
    ArenaModels(const ArenaModels&) = delete;
    ArenaModels& operator=(const ArenaModels&) = delete;

    // Loads the arena models of a folder (building_* files with an "arena" section, prop_*,
    // ground_*; others are left to their owners). False when any of them is faulty, with one message per
    // fault in `errors`; the good ones are kept.
    bool LoadDirectory(const std::string& dir, std::vector<std::string>* errors = nullptr);
    // One model from its JSON text; `source` names it in messages.
    bool Load(std::string_view name, std::string_view text, std::string_view source, std::string* error);

    const ArenaModelInfo* Find(std::string_view name) const;
    const ModelLibrary& library() const { return library_; }
    std::vector<std::string> names() const;

    // The models of this build's assets/models, loaded on first use; faults are logged and kept
    // in loadErrors().
    static ArenaModels& Shared();
    // The faults of the last LoadDirectory, one line each.
    const std::vector<std::string>& loadErrors() const { return loadErrors_; }
    static std::string DefaultDirectory();
    static bool IsArenaModelName(std::string_view name);

  private:
    std::vector<std::string> loadErrors_;
    ModelLibrary library_;
    std::map<std::string, ArenaModelInfo, std::less<>> infos_;
};

}  // namespace vantorel
