#pragma once

#include <string>

#include "engine/core/types.h"
#include "game/data/obj_3d.h"

namespace vantorel {

// One boss look: the picture on the results screen and the hat the boss wears.
struct Data_Boss {
    std::string sprite_Boss;   // picture id
    Vector3 pos_Hat{0, 0, 0};  // hat placement on the head, units
    Vector3 rot_Hat{0, 0, 0};  // Euler angles, degrees
    float sca_Hat = 1.0f;      // uniform scale
    Obj_3D mesh_Hat;

    bool operator==(const Data_Boss&) const = default;
};

}  // namespace vantorel
