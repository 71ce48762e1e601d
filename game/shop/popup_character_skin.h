#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/types.h"
#include "game/screens/popup_base.h"

namespace vantorel {

class GameObject;
class Image;
class ScrollRect;
class Sprite;
class Text;
class Transform;
class Item_Skin;
class PlayerController;
struct CharSkin_Save;
struct Data_CharSkin;

// The wardrobe, opened from the lobby over the player's fighter (the camera comes close). Four tabs
// list the catalogue's hats, shields, pants and full sets as tiles; tapping a tile tries the skin
// on the fighter. A locked skin is bought with gold for good, or lent for one match by rewarded
// videos; an owned skin is equipped or taken off. Closing puts the equipped skin back on.
class Popup_CharacterSkin : public PopupBase {
  public:
    static constexpr const char* kClassName = "Popup_CharacterSkin";
    static constexpr const char* kVideoPlacement = "Unlock CharSkin";
    static constexpr int kTabCount = 4;  // 0 hats, 1 shields, 2 pants, 3 sets

    static inline Popup_CharacterSkin* Instance = nullptr;

    // --- panels and buttons ---
    Ref<GameObject> obj_label_buy;     // buy panel: price and video
    Ref<GameObject> obj_label_select;  // owned panel: equip / take off
    Ref<GameObject> btn_buy, btn_ads;
    Ref<GameObject> obj_1Time;  // the "one match" badge of a lent skin
    Ref<Text> txt_price, txt_select, txt_des;
    Ref<Text> txt_name;   // the viewed skin's name
    Ref<Text> txt_ads;    // the video button's caption: videos watched of those needed
    Ref<Image> bt_equip;  // the equip button's face
    std::shared_ptr<Sprite> equip, unequip;
    Color equip_color{229 / 255.0f, 126 / 255.0f, 33 / 255.0f, 1};
    Color un_equip_color{91 / 255.0f, 94 / 255.0f, 99 / 255.0f, 1};

    // --- tabs: one entry per tab ---
    std::vector<Ref<GameObject>> label_container;
    std::vector<Ref<Image>> label_tabs, label_tabs_Icon;
    std::shared_ptr<Sprite> sprite_BGTabOn, sprite_BGTabOff;
    std::vector<std::shared_ptr<Sprite>> sprite_IconTabOn, sprite_IconTabOff;
    Ref<Transform> hat_container, hair_container, short_container, outfit_container;
    Ref<ScrollRect> scroll_rect;

    // --- skin ids by type; the tiles are built on the first opening of the scene ---
    std::vector<int> listIDCharSkinNone, listIDCharSkinHat, listIDCharSkinPants, listIDCharSkinShield,
        listIDCharSkinSet;
    bool isID = false;
    int index = 0;  // current tab

    // The skin being viewed (catalogue index), and its entry and save record; -1 / null when none.
    int idSelected = -1;
    const Data_CharSkin* data_selected() const;
    CharSkin_Save* data_player_selected() const;

    void Show() override;
    // `showUIForm`: slide the lobby's widgets back. Puts the equipped skin back on the fighter.
    void Close(bool showUIForm) override;
    void BtnClose();

    void PickTab(int i);
    void ItemEquip();
    // Views skin `idSkin` and tries it on the fighter; a skin without a save record is not viewed.
    void SelectItem(int idSkin);
    void Unlock_Gold();
    void Unlock_Ads();
    void Equip();

    void ReloadItem();
    void ReloadActiveItem(int id);
    void ReloadCharSkin();
    void Load_Img_Equip();

    // Every tile of the four tabs, in tab order.
    std::vector<Item_Skin*> Tiles() const;
    // The tab a skin type is listed on (None goes with the hats).
    static int TabOf(int idSkin);

    void Awake() override;
    void OnDestroy() override;

    static GameObject* BuildPrefab();

  private:
    void BuildTiles();
    Transform* Container(int tab) const;
    // Equips skin `id`: the save's and the fighter's skin id, saved at once.
    static void WearForGood(int id);
    static PlayerController* Player();

    bool videoPending_ = false;  // a video is on screen: presses wait for its answer
};

}  // namespace vantorel
