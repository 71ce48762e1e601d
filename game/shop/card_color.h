#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace vantorel {

class Button;
class GameObject;
class Image;
class Transform;

// A colour card of the weapon shop: a swatch with an outline and an arrow marker. The shop uses
// it twice: one per material slot of the weapon (pressing it picks the slot to paint; the picked
// one has a white outline and its arrow) and one per colour of the custom palette (pressing it
// paints the picked slot).
class Card_Color : public Component {
  public:
    int idCard = 0;             // the slot index (slot cards) or the palette index (palette cards)
    Ref<Image> img_Color;       // the swatch
    Ref<Image> outline;         // the ring around it
    Ref<GameObject> obj_Arrow;  // the marker under the picked slot; may be absent (palette cards)
    Ref<Button> button;

    // A card `size` units square under `parent`, centred at `x`, `y` from the parent's centre;
    // `withArrow` adds the marker under it.
    static Card_Color* Build(Transform* parent, const char* name, float x, float y, float size,
                             bool withArrow);
};

}  // namespace vantorel
