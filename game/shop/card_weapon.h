#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace vantorel {

class Button;
class GameObject;
class Image;
class ModelView;
class Obj_3D_Component;
class Transform;
struct WeaponSkinData;

// A weapon card of the weapon shop: a background, a 3D preview of a weapon and a lock icon. The
// large card shows the weapon on view; the small ones show its colour skins, one each.
class Card_Weapon : public Component {
  public:
    // Gloss of the previewed weapon's materials (0..1).
    static constexpr float kGlossiness = 0.83f;

    int idCard = 0;     // the skin index this card shows
    int idWeapon = -1;  // the catalogue weapon its model shows; -1 before the first model
    Ref<Image> img_BG;
    Ref<Transform> tran_3D;  // the 3D anchor on the preview's stage; Frame moves it to centre the model
    Ref<Obj_3D_Component> weapon;
    Ref<GameObject> obj_Lock;
    Ref<ModelView> view;
    Ref<Button> button;   // absent on the large card
    float aspect = 1.0f;  // width over height of the picture
    float fill = 0.86f;   // share of the picture the model spans along its tighter side

    // Replaces the model with catalogue weapon `id`'s held model in its shop pose, when the card
    // shows no model or another weapon. False (logged) when the weapon or its model is unknown.
    bool ShowWeapon(int id);
    // Centres the model on the preview camera and moves the camera so the model fills the picture.
    void Frame();
    // Paints every material of the model from `skin`: colour, gloss and texture.
    void Paint(const WeaponSkinData& skin);

    // A card of `width` × `height` units under `parent`, centred at `x`, `y` from its centre; the
    // preview camera stands `distance` metres from the model. `pressable` makes it a button.
    static Card_Weapon* Build(Transform* parent, const char* name, float x, float y, float width,
                              float height, float distance, bool pressable);
};

}  // namespace vantorel
