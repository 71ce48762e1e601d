/*
 * Fills one wardrobe tile from the catalogue and the save, and passes its taps on to the wardrobe.
 * A new tile gets one of the two Init calls: the one with an id names the node, builds the picture
 * through Load_Item and sets the marks through ReInit; the other makes a placeholder, on which the
 * refresh and select calls return at once. A tap runs from Selected through AutoSelected to the
 * wardrobe's SelectItem, which comes back to the tiles with ReActive to move the viewed mark.
 */
#include "game/shop/item_skin.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/model_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/char_skin_save.h"
#include "game/data/data_char_skin.h"
#include "game/data/data_loader.h"
#include "game/data/game_save.h"
#include "game/match/game_manager.h"
#include "game/presentation/game_assets.h"
#include "game/presentation/obj_3d_component.h"
#include "game/screens/gui_manager.h"
#include "game/shop/popup_character_skin.h"
#include "game/shop/wardrobe_lookup.h"

namespace vantorel {

namespace {

// A placeholder fills the width of the list, as a wide card.
const Vector2 kPlaceholderSize(1000, 500);
constexpr float kPlaceholderFont = 75;

// Nodes that are not set are skipped, so a tile may lack some of its marks.
void SetShown(const Ref<GameObject>& node, bool on) {
    if (GameObject* g = node.get()) g->SetActive(on);
}

// One piece of the skin on the preview stage at its shop placement, in its own colours and texture.
void Place(const CharSkin_Component& c, Transform* stage) {
    if (c.isSkinMesh) return;  // a painted body part has no model of its own to show
    Obj_3D_Component* piece = Obj_3D_Component::Create(c.obj_3D, stage);
    // A piece whose model cannot be created is left out; the other pieces of a set are still
    // placed.
    if (!piece) return;
    Transform* t = piece->transform();
    t->SetLocalPosition(c.pos_Skin_Offer);
    t->SetLocalEulerAngles(c.rot_Skin_Offer);
    t->SetLocalScale(Vector3(c.sca_Skin_Offer));
    piece->ApplyColors(GameAssets::Shared().textures.Get(c.texture));
    piece->gameObject()->SetActive(true);
}

// The nearer the camera, the larger the piece: at 3.3 a shield looks about 1.8 times the size it
// would have at 6.0.
float DistanceFor(CharSkin_Type type) {
    switch (type) {
        case CharSkin_Type::Hat:
            return 5.8f;
        case CharSkin_Type::Shield:
        case CharSkin_Type::Pants:
            return 3.3f;
        default:
            return 6.0f;
    }
}

}  // namespace

// One description shared by the tiles; being a function static, it is made on the first call and
// its address stays valid afterwards.
const Prefab* Item_Skin::TilePrefab() {
    static const Prefab prefab{kPrefabPath, &Item_Skin::BuildPrefab};
    return &prefab;
}

const Data_CharSkin* Item_Skin::data() const {
    return isComming ? nullptr : WardrobeLookup::Skin(idCharSkin);
}

CharSkin_Save* Item_Skin::data_player() const {
    return isComming ? nullptr : WardrobeLookup::Record(idCharSkin);
}

void Item_Skin::Init(int idSkin) {
    // Cleared before the lookups below, since data() and data_player() return null while it is
    // set.
    isComming = false;
    SetShown(comming, false);
    idCharSkin = idSkin;
    // Without a record the node gets a name that is not a number, so the wardrobe's search for the
    // equipped id cannot match it.
    const CharSkin_Save* record = data_player();
    // The wardrobe finds the equipped skin's tile by this name.
    gameObject()->name = record ? std::to_string(record->id) : std::string("Item_Skin");
    if (const Data_CharSkin* d = data(); d && txt_price) txt_price->text = std::to_string(d->costUnlock);
    Load_Item();
    ReInit();
}

// Turns the tile into the placeholder: marks, preview and icon off, button dead, and the frame
// widened to fill the list.
void Item_Skin::Init() {
    isComming = true;
    idCharSkin = -1;
    SetShown(locked, false);
    SetShown(unlocked, false);
    SetShown(selected, false);
    SetShown(comming, true);
    if (ModelView* view = preview_3D) view->gameObject()->SetActive(false);
    if (img_IconSkin) img_IconSkin->gameObject()->SetActive(false);
    if (Button* b = btn_obj) b->interactable = false;
    if (RectTransform* r = rect_obj) r->SetSizeDelta(kPlaceholderSize);
    if (Text* t = txt_comming) t->fontSize = kPlaceholderFont;
}

// A missing record counts as locked. The unlocked node is shown just for the equipped skin, so an
// owned skin that is not worn shows neither node.
void Item_Skin::ReInit() {
    if (isComming) return;
    const CharSkin_Save* record = data_player();
    const GameSave* save = DataLoader::gameSave.get();
    if (!record || !record->isUnlock) {
        SetShown(locked, true);
        SetShown(unlocked, false);
        return;
    }
    const bool equipped = save && record->id == save->idCharSkin;
    SetShown(locked, false);
    SetShown(unlocked, equipped);
    if (Text* t = txt_unlocked) t->text = equipped ? "EQUIPPED" : "OWNED";
}

// Compares save record ids, not catalogue indices; an id no record has, such as the wardrobe's -1,
// clears the mark.
void Item_Skin::ReActive(int id) {
    if (isComming) return;
    const CharSkin_Save* record = data_player();
    SetShown(selected, record && record->id == id);
}

// Chooses between the 3D preview and the flat icon by the skin's type. The stage is emptied first,
// so loading again does not pile up models.
void Item_Skin::Load_Item() {
    const Data_CharSkin* d = data();
    GameObject* view = preview_3D ? preview_3D->gameObject() : nullptr;
    Image* icon = img_IconSkin;
    // Keeps exactly one of the two pictures on, where both exist.
    auto showPreview = [&](bool on) {
        if (view) view->SetActive(on);
        if (icon) icon->gameObject()->SetActive(!on);
    };
    if (!d) {
        if (view) view->SetActive(false);
        if (icon) icon->gameObject()->SetActive(false);
        return;
    }
    Transform* stage = preview_3D ? preview_3D->stage() : nullptr;
    // Walks a copy of the child list, so the loop does not depend on what Destroy does to the
    // stage's own list.
    if (stage)
        for (Transform* old : std::vector<Transform*>(stage->children())) Destroy(old->gameObject());
    trans_3D = stage;
    // The shop placements size every piece alike; the camera stands back by the kind of piece so
    // that each fills its tile.
    if (ModelView* v = preview_3D) v->distance = DistanceFor(d->type);
    switch (d->type) {
        case CharSkin_Type::Hat:
        case CharSkin_Type::Pants:
        case CharSkin_Type::Shield:
            showPreview(true);
            // These types show just their first component; a set places its whole list.
            if (stage && !d->listComponent.empty()) Place(d->listComponent.front(), stage);
            break;
        case CharSkin_Type::Set:
            // A set without an icon name, or a tile without an icon image, goes on to the 3D
            // preview below.
            if (!d->iconSkin.empty() && icon) {
                showPreview(false);
                icon->sprite = GameAssets::Shared().icons.Get(d->iconSkin);
                icon->preserveAspect = true;
                break;
            }
            showPreview(true);
            if (stage)
                for (const CharSkin_Component& c : d->listComponent) Place(c, stage);
            break;
        case CharSkin_Type::None:
            if (view) view->SetActive(false);
            if (icon) icon->gameObject()->SetActive(false);
            break;
    }
}

// Hands over the catalogue index, which SelectItem expects, and not the save record's id.
void Item_Skin::AutoSelected() {
    if (isComming) return;
    if (Popup_CharacterSkin* wardrobe = Popup_CharacterSkin::Instance) wardrobe->SelectItem(idCharSkin);
}

void Item_Skin::Selected() {
    if (isComming) return;
    if (GUIManager* gui = GUIManager::instance) gui->PlayClickSound();
    AutoSelected();
}

}  // namespace vantorel
