#pragma once

#include <string>
#include <vector>

#include "engine/core/types.h"
#include "game/data/enums.h"
#include "game/data/obj_3d.h"

namespace vantorel {

// One piece a character skin attaches to the fighter.
struct CharSkin_Component {
    CharSkin_Skeleton skeleton = CharSkin_Skeleton::None;  // the bone it hangs on
    Vector3 pos_Skin{0, 0, 0};                             // placement on that bone, units
    Vector3 rot_Skin{0, 0, 0};                             // Euler angles on that bone, degrees
    float sca_Skin = 1.0f;                                 // uniform scale on that bone
    bool isSkinMesh = false;          // a skinned mesh of the body that follows it, not a rigid model
    Obj_3D obj_3D;                    // the rigid model (unused for a skinned mesh)
    std::string texture;              // texture id; empty = none
    Vector3 pos_Skin_Offer{0, 0, 0};  // placement in the offer and skin previews
    Vector3 rot_Skin_Offer{0, 0, 0};
    float sca_Skin_Offer = 1.0f;

    bool operator==(const CharSkin_Component&) const = default;
};

// One character skin; entry 0 of the catalogue is the plain fighter.
struct Data_CharSkin {
    std::string keyID;         // stable key that ties the skin to its save record
    std::string nameCharSkin;  // display name, also sent with analytics reports
    CharSkin_Type type = CharSkin_Type::None;
    Property_CharSkin property = Property_CharSkin::None;  // the bonus the skin gives
    int valueProperty = 0;                                 // size of the bonus, percent
    int costUnlock = 0;                                    // gold price
    int amountVideoAds = 0;   // rewarded videos that unlock it instead; 0 = not offered for videos
    bool HideOnIOS = false;   // not offered on iOS devices
    int idMaterial = -1;      // colour id forced on the wearer; -1 = none
    std::string texure_Skin;  // body texture id of a full set; empty = the plain body colour
    std::string iconSkin;     // icon id in the skin screen; empty = a 3D preview
    std::vector<CharSkin_Component> listComponent;

    bool operator==(const Data_CharSkin&) const = default;
};

}  // namespace vantorel
