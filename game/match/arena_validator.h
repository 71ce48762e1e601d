#pragma once

#include <string>
#include <vector>

#include "game/match/arena_geometry.h"
#include "game/match/arena_layout.h"
#include "game/match/arena_requirements.h"

namespace vantorel {

class ArenaModels;

// What blocks fighters on the ground: a building's or a solid prop's collider box, or water.
struct ArenaBlocker {
    ArenaRect rect;
    std::string what;  // for messages: "building \"b_12\"", "props[4] (prop_car)", "area \"harbour\""
};

// Checks a layout's content against the models it uses and what the game's modes need. The
// first fault found comes back naming the file, the entry and the field.
class ArenaValidator {
  public:
    static ArenaStatus Check(const ArenaLayout& layout, const ArenaModels& models,
                             const ArenaRequirements& requirements);
    // The footprints of everything that blocks fighters (buildings, solid props, water).
    static std::vector<ArenaBlocker> Blockers(const ArenaLayout& layout, const ArenaModels& models);
    // Whether a prop blocks fighters: the layout's word, else the model's.
    static bool IsSolid(const ArenaProp& prop, const ArenaModels& models);

    static constexpr float kEdgeMargin = 1.5f;  // nodes keep this far inside the ground's edge
    static constexpr float kClearance = 1.0f;   // nodes keep this far from anything that blocks
    static constexpr float kOverlapTolerance = 0.05f;
};

}  // namespace vantorel
