#pragma once

#include <string>
#include <vector>

namespace vantorel {

// One Vazodo Rero upgrade. Level k (GameSave::updateProperty) runs from 0 to costUpgrade's length
// (the maximum); valueUpgrade[k] and des[k] are in force at level k, costUpgrade[k] buys level k + 1.
struct Data_Property {
    std::vector<std::string> des;     // description shown at each level
    std::string icon;                 // picture id
    std::vector<float> valueUpgrade;  // effect value at each level
    std::vector<int> costUpgrade;     // gold price of each next level

    bool operator==(const Data_Property&) const = default;
};

}  // namespace vantorel
