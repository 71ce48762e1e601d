/*
 * Shows a weapon model on the card's own preview stage, centres it, sets the camera distance and
 * paints it. Build leaves an empty anchor on the stage; ShowWeapon swaps the model under that
 * anchor and calls Frame to fit it in the picture. Paint works on the model present at that
 * moment, so it belongs after ShowWeapon and has to be repeated when the model is replaced.
 */
#include "game/shop/card_weapon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/model_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_factory.h"
#include "game/data/weapon_data.h"
#include "game/data/weapon_skin_data.h"
#include "game/match/game_manager.h"
#include "game/presentation/game_assets.h"
#include "game/presentation/obj_3d_component.h"
#include "game/screens/ui_kit.h"

namespace vantorel {

bool Card_Weapon::ShowWeapon(int id) {
    // Both tests are needed: after a failed attempt idWeapon already holds the id but there is no
    // model, so asking for the same id tries again.
    if (weapon && idWeapon == id) return true;
    if (GameObject* old = weapon ? weapon->gameObject() : nullptr) {
        old->SetActive(false);  // gone from the picture now; removed at the end of the frame
        Destroy(old);
    }
    // Cleared before the checks below, so a failure leaves the card empty instead of showing the
    // previous weapon.
    weapon = nullptr;
    idWeapon = id;
    const GameManager* gm = GameManager::instance;
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (!gm || id < 0 || static_cast<size_t>(id) >= gm->listWeapon.size() || !tran_3D) {
        Log::Warning("Card_Weapon: weapon {} is not in the catalogue; the card stays empty", id);
        return false;
    }
    const WeaponData& w = gm->listWeapon[static_cast<size_t>(id)];
    Obj_3D_Component* model = Obj_3D_Component::Create(w.rightHandObject, tran_3D);
    if (!model) return false;
    Transform* t = model->transform();
    t->SetLocalPosition(w.pos_WeaponUI);
    t->SetLocalEulerAngles(w.rot_WeaponUI);
    t->SetLocalScale(Vector3(w.sca_WeaponUI));
    model->gameObject()->SetActive(true);
    weapon = model;
    // Fitted last, because the bounds depend on the position, rotation and scale just set.
    Frame();
    return true;
}

// Measures the model's joint bounds, shifts the anchor so that their centre sits at the stage's
// origin, and sets the camera distance from the side that needs more room.
void Card_Weapon::Frame() {
    Obj_3D_Component* model = weapon;
    Transform* anchor = tran_3D;
    ModelView* picture = view;
    if (!model || !anchor || !picture) return;
    // Back to zero before measuring; otherwise the shift of an earlier call would be part of the
    // bounds and repeated calls would drift.
    anchor->SetLocalPosition(Vector3(0.0f));
    bool any = false;
    Bounds box;
    std::vector<Renderer*> parts;
    model->gameObject()->GetComponentsInChildren<Renderer>(parts, true);
    for (Renderer* r : parts) {
        const Bounds b = r->bounds();
        // The first box is copied, so the default-made box does not enter the union.
        if (any) {
            box.Encapsulate(b);
        } else {
            box = b;
            any = true;
        }
    }
    if (!any) return;
    // The models' own origin is their grip; the picture wants their middle.
    anchor->SetLocalPosition(-(box.center - picture->stage()->position()));
    // Half the height the camera sees at distance 1: for a field of view of 30 degrees, tan 15° =
    // 0.268.
    const float halfView = std::tan(picture->fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Half the width is divided by the aspect to compare it with half the height. With extents 1.0
    // by 0.3 and aspect 2, half is max(0.3, 0.5) = 0.5, and at a fill of 0.86 the distance is 0.5
    // / (0.268 * 0.86) = 2.17 plus the depth extent.
    const float half = std::max(box.extents.y, box.extents.x / std::max(aspect, 0.1f));
    // The depth extent is added so that the model's near side, which looks larger, fits too; 0.5
    // is the closest the camera gets.
    picture->distance = std::max(0.5f, half / (halfView * fill) + box.extents.z);
}

// Colours are written into the model's own listColor first and applied from there. With two skin
// colours and three slots, the third is set to what the model already holds; a slot beyond the
// model's list gets gloss and texture but no colour.
void Card_Weapon::Paint(const WeaponSkinData& skin) {
    Obj_3D_Component* model = weapon;
    if (!model || !model->mesh3D) return;
    const std::shared_ptr<Texture> texture = GameAssets::Shared().textures.Get(skin.texture);
    auto mats = model->mesh3D->materials();
    for (size_t j = 0; j < mats.size(); ++j) {
        // A skin listing fewer colours than the model has slots leaves the rest as they are.
        if (j < skin.listColor.size() && j < model->listColor.size()) model->listColor[j] = skin.listColor[j];
        if (j < model->listColor.size()) mats[j]->SetColor(model->listColor[j]);
        mats[j]->SetFloat("_Glossiness", kGlossiness);
        mats[j]->SetMainTexture(texture);
    }
}

Card_Weapon* Card_Weapon::Build(Transform* parent, const char* name, float x, float y, float width,
                                float height, float distance, bool pressable) {
    RectTransform* root = UiKit::Node(parent, name, {0.5f, 0.5f}, {x, y}, {width, height});
    Transform* t = root->transform();
    auto* card = root->gameObject()->AddComponent<Card_Weapon>();
    Image* bg = UiKit::Picture(t, "BG", {0.5f, 0.5f}, {0, 0}, {width, height}, SpriteFactory::RoundedBox(32));
    bg->type = Image::Type::Sliced;
    bg->raycastTarget = pressable;
    card->img_BG = bg;
    RectTransform* picture = UiKit::Node(t, "Preview", {0.5f, 0.5f}, {0, 0}, {width - 12, height - 12});
    auto* view = picture->gameObject()->AddComponent<ModelView>();
    // A starting distance; Frame replaces it once there is a model to measure.
    view->distance = distance;
    view->fieldOfView = 30.0f;
    card->view = view;
    card->aspect = width / std::max(height, 1.0f);
    // Frame moves this anchor and not the model, so the model keeps its shop pose from the
    // catalogue.
    card->tran_3D = CreateGameObject("Anchor", view->stage())->transform();
    // On a card of 200 by 300 the lock is 68 units wide and sits 10.2 units in from the top right
    // corner.
    const float lock = std::min(width, height) * 0.34f;
    Image* padlock = UiKit::Picture(t, "Lock", {1, 1}, {-lock * 0.15f, -lock * 0.15f}, {lock, lock},
                                    SpriteFactory::MakeIcon(Icon::Lock, 96));
    padlock->gameObject()->SetActive(false);
    card->obj_Lock = padlock->gameObject();
    if (pressable) {
        auto* button = root->gameObject()->AddComponent<Button>();
        button->targetGraphic = bg;
        card->button = button;
    }
    return card;
}

}  // namespace vantorel
