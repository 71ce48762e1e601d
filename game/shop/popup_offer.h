#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "game/screens/popup_base.h"

namespace vantorel {

class CharacterBase;
class GameObject;
class Image;
class ModelView;
class Sprite;
class Text;

// The lobby's skin offer: one locked character skin, shown on a fighter of its own with its
// bonus, for a single rewarded video. The video gives the skin for good and puts it on the
// player's fighter; the way to decline appears two seconds after opening.
class Popup_Offer : public PopupBase {
  public:
    static constexpr const char* kClassName = "Popup_Offer";
    static constexpr const char* kPlacement = "Unlock CharSkin By Offer";
    static constexpr float kDeclineDelay = 2.0f;  // seconds of game time before "No, thanks"
    static constexpr float kPollSeconds = 1.0f;   // the video button's look is refreshed this often

    // Set by the opener before Show: the offered skin (catalogue index); the weapon fields belong
    // to a weapon-skin offer and stay false / 0 here.
    int idCharSkin = 0;
    bool isSkinWeapon = false;
    int idWeaponView = 0;
    int idWeapon_Skin = 0;

    bool isEvent_Click = false;    // the first video press of this opening has been reported
    Ref<CharacterBase> character;  // the preview fighter, on the stage of preview
    Ref<ModelView> preview;
    Ref<GameObject> weaponMain;  // the weapon preview, hidden in a character-skin offer
    Ref<Text> txt_Des, txt_Name;
    Ref<GameObject> obj_BtnVideoAds, obj_BtnLoseIt;
    Ref<Image> img_BtnVideoAds;
    std::shared_ptr<Sprite> sprite_BtnOn, sprite_BtnOff;  // the video button, ready or not

    void Show() override;
    void Close(bool showUIForm) override;
    void BtnVideoAds_Unlock();
    void BtnClose();

    static GameObject* BuildPrefab();

  private:
    Routine PollVideoButton();
    Coroutine poll_, decline_;
};

}  // namespace vantorel
