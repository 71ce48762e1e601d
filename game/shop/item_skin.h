#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace vantorel {

class Button;
class GameObject;
class Image;
class ModelView;
class RectTransform;
class Text;
class Transform;
struct CharSkin_Save;
struct Data_CharSkin;
struct Prefab;

// One tile of the wardrobe: a character skin with its small 3D preview (or the catalogue icon of a
// full set), its price while locked, and the marks for owned, equipped and viewed. An empty tab
// holds one placeholder tile instead, whose button does nothing. Tapping a tile tries the skin on.
class Item_Skin : public Component {
  public:
    static constexpr const char* kPrefabPath = "Popup/Popup_CharacterSkin/Item_Skin";
    // Side of a tile, canvas units; a placeholder is a wide frame of kPlaceholderSize.
    static constexpr float kSize = 300;

    // The skin of the tile: its catalogue index (-1 before Init and for a placeholder). The
    // catalogue entry and the save record are looked up from it on each use, so a reloaded save is
    // never read through a stale address.
    int idCharSkin = -1;
    bool isComming = false;  // placeholder tile of an empty tab

    Ref<Transform> trans_3D;  // where the 3D preview is built (the stage of preview_)
    Ref<ModelView> preview_3D;
    Ref<Image> img_IconSkin;  // the flat icon shown instead of the preview
    Ref<GameObject> locked, unlocked, selected, comming;
    Ref<Text> txt_unlocked, txt_comming, txt_price;
    Ref<RectTransform> rect_obj;
    Ref<Button> btn_obj;

    // The catalogue entry and the save record (matched by keyID); null when there is none.
    const Data_CharSkin* data() const;
    CharSkin_Save* data_player() const;

    // A skin tile: names the node after the save record's id, builds the preview, refreshes marks.
    void Init(int idSkin);
    // The placeholder of an empty tab.
    void Init();
    // Owned / equipped / locked marks from the save.
    void ReInit();
    // The viewed mark: shown exactly when this tile's skin is skin `id`.
    void ReActive(int id);
    void Load_Item();
    // Views the skin in the wardrobe (without the click sound); the tile's button adds the sound.
    void AutoSelected();
    void Selected();

    static GameObject* BuildPrefab();
    static const Prefab* TilePrefab();
};

}  // namespace vantorel
