#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/types.h"
#include "engine/render/renderer.h"

namespace vantorel {

class Texture;
class Transform;
struct Obj_3D;

// A model attached to a fighter's rig: the held weapon, a skin piece or a boss hat. It sits on the
// root of the model's copy. (The catalogue's Obj_3D record is the model reference it is made from.)
class Obj_3D_Component : public Component {
  public:
    // The model's renderer; one material per coloured part.
    Ref<Renderer> mesh3D;
    // One colour per material of mesh3D: the record's authored colours at creation, the colours
    // actually painted once a weapon skin or palette draw has been applied.
    std::vector<Color> listColor;

    // Makes a live copy of the model `record` names under `parent`, painted with the record's
    // colours (the model's own colours for slots the record does not list). Null, with a warning,
    // when the model is unknown.
    static Obj_3D_Component* Create(const Obj_3D& record, Transform* parent);

    // Paints material i with listColor[i]; materials beyond the list keep their colour. The second
    // form also puts `texture` (null = none) on every material.
    void ApplyColors();
    void ApplyColors(const std::shared_ptr<Texture>& texture);
};

}  // namespace vantorel
