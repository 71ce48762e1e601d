#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/types.h"
#include "game/screens/popup_base.h"

namespace vantorel {

class Card_Color;
class Card_Weapon;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
class TweenAlpha;
struct Weapon_Save;
struct WeaponData;

// The weapon shop of the lobby. The player browses the catalogue (owned weapons first, then those
// a rewarded video can unlock, then the rest), buys a weapon with gold or unlocks it with videos
// once the weapon before it is owned, previews its colour skins, unlocks a skin with a video,
// paints the custom skin 0 from the palette, and equips a weapon and skin. It only edits the save
// record and shows previews; the screen manager re-dresses the lobby fighter when it closes.
class Popup_Weapon : public PopupBase {
  public:
    static constexpr const char* kClassName = "Popup_Weapon";
    static constexpr const char* kVideoWeapon = "Unlock Weapon";  // placement of a weapon's videos
    static constexpr const char* kVideoSkin = "Unlock Skin";      // placement of a skin's video
    static constexpr const char* kBuyEvent = "Buy_Weapon";        // what the gold was spent on
    // Local height of the select and skin-unlock buttons: lower while the palette is on show.
    static constexpr float kButtonsY_Custom = -590;
    static constexpr float kButtonsY = -380;
    // Seconds between two asks whether a video is ready.
    static constexpr float kVideoPollSeconds = 1.0f;

    // --- state, alive while the popup is open ---
    int idWeaponView = 0;               // catalogue index of the weapon on show
    int idWeapon_Skin = 1;              // skin index previewed
    int idWeapon_Color = 0;             // material slot picked for painting (skin 0 only)
    int idWeaponEquippedSort = 0;       // position of idWeaponView in listIDWeaponSort
    std::vector<int> listIDWeaponSort;  // browsing order, built at each opening

    // --- widgets ---
    Ref<Text> txt_NameWeapon, txt_Info, txt_CostUnlock, txt_AmountVideoAds, txt_UnlockByAds, txt_Select;
    Ref<Card_Weapon> weaponMain;
    std::vector<Ref<Card_Weapon>> list_SkinWeapon;  // one per skin, as many as the widest weapon needs
    float skinCardSpacing = 170;                    // canvas units between two skin cards' middles
    std::vector<Ref<Card_Color>> list_ColorCur;     // one per material slot
    std::vector<Ref<Card_Color>> list_ColorCustom;  // the palette
    Ref<GameObject> obj_TextLock, obj_ListSkin, obj_ListColor, obj_TableColors;
    Ref<GameObject> obj_BtnBuy, obj_BtnVideoAds, obj_BtnSelect, obj_BtnUnlockSkin;
    Ref<Image> img_BtnBuy, img_BtnVideoAds, img_BtnVideoAds2;
    std::shared_ptr<Sprite> sprite_BtnOn, sprite_BtnOff;          // video buttons: a video is ready / not
    std::shared_ptr<Sprite> sprite_BtnOn_Buy, sprite_BtnOff_Buy;  // buy button: enabled / not
    std::shared_ptr<Sprite> sprite_BGSkin_Active, sprite_BGSkin_NoActive;  // skin card picked / not
    Color color_TextOn_Buy{1.0f}, color_TextOff_Buy{1.0f};                 // the price, enabled / not
    // The shop's own gold counter over the veil (the lobby's lies under it), and its flash when
    // the gold is short.
    Ref<Text> txt_Gold;
    Ref<TweenAlpha> twn_Alpha_Gold;

    void Show() override;

    // --- buttons ---
    void BtnLeft();
    void BtnRight();
    void BtnSelectSkin(Card_Weapon* card);
    void BtnClickColor(Card_Color* card);
    void BtnChooseColor(Card_Color* card);
    void BtnUnlock();
    void BtnVideoAds_Unlock();
    void BtnVideoAds_Unlock_Skin();
    void BtnSelect();
    void BtnClose();

    // --- refreshes ---
    // Everything shown of the weapon on view; unlocks it first when its videos are all watched.
    void Reload_Weapon();
    // The buttons, the palette and the main model for the previewed skin.
    void Reload_SelectSkin();
    // The shop's gold counter from the save.
    void Reload_Gold();

    static GameObject* BuildPrefab();

  private:
    Routine PollVideo();
    void BuildSortList();
    void Browse(int step);
    // Picks slot `idCard` for painting (white outline and arrow), the others plain.
    void SelectSlot(int idCard);
    // Unlocks weapon `id`: idWeaponBest raised and the unlock reported with `how` ("Ads", "Gold").
    static void UnlockWeapon(int id, const char* how);
    static void Equip(int idWeapon, int idSkin);
    static bool PreviousUnlocked(int id);
    static Weapon_Save* Record(int id);
    static const WeaponData* Weapon(int id);
    bool CustomSkin() const { return idWeapon_Skin == 0; }

    Coroutine poll_;
};

}  // namespace vantorel
