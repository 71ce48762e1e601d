#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/data/enums.h"

namespace vantorel {

class GameObject;
class Image;
class Text;

// One upgrade card of the Vazodo Rero screen: the property it raises, its picture, what the
// current level gives, the next level's price on its buy button, or the maximum mark.
class Card_Property : public Component {
  public:
    int id = 0;
    Property type = Property::ShieldTime;
    Ref<Image> icon;
    Ref<Text> txt_Value;
    Ref<Text> txt_Cost;
    Ref<Image> img_Button;
    Ref<GameObject> obj_BtnBuy;
    Ref<GameObject> obj_Max;
};

}  // namespace vantorel
