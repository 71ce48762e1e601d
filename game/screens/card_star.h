#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace vantorel {

class GameObject;

// One star of the rating popup.
class Card_Star : public Component {
  public:
    int idCard = 0;              // 0 = one star … 4 = five stars
    Ref<GameObject> obj_StarOn;  // the lit star, shown up to the chosen one
};

}  // namespace vantorel
