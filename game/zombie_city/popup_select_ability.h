#pragma once

#include "engine/core/ref.h"
#include "game/data/enums.h"
#include "game/screens/popup_base.h"

namespace vantorel {

class GameObject;
class Image;
class Text;

// The card of the ability on offer.
class Card_Ability : public Component {
  public:
    int idAbility = 0;
    Ability ability_Type = Ability::None;
    Ref<Image> icon;
    Ref<Text> txt_Name;
    Ref<Text> txt_Des;
};

// The day's ability, offered before every Vazodo Rero day but the first: one of two abilities
// drawn for the day is shown at a time; a rewarded video takes it for the day, "No, thanks" plays
// without, home leaves the mode. Closing lets the day's held countdown run.
class Popup_SelectAbility : public PopupBase {
  public:
    static constexpr const char* kClassName = "Popup_SelectAbility";
    static constexpr const char* kPlacement = "Select Ability";

    int idAbility = 0;  // catalogue position shown now
    Ref<Card_Ability> ability;
    Ref<GameObject> obj_BtnChangeAbility;

    void Show() override;
    void Close(bool showUIForm) override;
    void BtnChangeAbility();
    void BtnSelectByVideoAds();
    void BtnNoThanks();
    void BtnHome();

    // Draws the next day's pair from the abilities' weights: the first differs from the last
    // first, the second from the new first; weight 0 is never drawn.
    static void RandomAbility_StartGame();

    static GameObject* BuildPrefab();

  private:
    void ShowCard(int position);
    // Position 0 is the head start, not offered to a player who already starts bigger.
    static int Offer(int position, int replacement);
    bool clickReported_ = false;
    bool showingFirst_ = true;
};

}  // namespace vantorel
