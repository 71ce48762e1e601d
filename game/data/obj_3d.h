#pragma once

#include <string>
#include <vector>

#include "engine/core/types.h"

namespace vantorel {

// A model template of the catalogue: a held weapon, a skin piece or a boss hat. The renderer
// resolves the model by its id and paints material slot i with listColor[i].
struct Obj_3D {
    std::string mesh3D;            // model asset id (assets/models/<id>.json)
    std::vector<Color> listColor;  // one colour per material slot of the model

    bool operator==(const Obj_3D&) const = default;
};

}  // namespace vantorel
