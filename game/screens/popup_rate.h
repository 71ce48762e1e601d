#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/screens/popup_base.h"

namespace vantorel {

class Card_Star;
class GameObject;

// Asks for a star rating after a good result, once per rating field: showing it marks the
// question as asked (starRate, or starRate_Zombie in Vazodo Rero, becomes 0). Four or five stars
// send the player to the game's store page. The results popup sets OnClosed to go on afterwards.
class Popup_Rate : public PopupBase {
  public:
    static constexpr const char* kClassName = "Popup_Rate";

    int idStarRate = -1;  // the chosen star (0 = one star … 4 = five); -1 while none is chosen
    Ref<GameObject> obj_BtnSureOn, obj_BtnSureOff;  // the confirm button, live and greyed
    std::vector<Ref<Card_Star>> listStar;

    void Show() override;
    void BtnStar(Card_Star& card);
    // Stores the rating (a press before any star is chosen does nothing), opens the store page
    // for four or five stars, saves and closes.
    void BtnOk();
    void BtnClose();

    static GameObject* BuildPrefab();

  private:
    void OpenStorePage();
};

}  // namespace vantorel
