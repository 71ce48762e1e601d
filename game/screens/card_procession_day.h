#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace vantorel {

class GameObject;
class Image;
class Text;

// One day of a Vazodo Rero stage on the results screen: its label, and a mark for a day won or
// the day lost. The boss day (the last card of a stage) shows the boss's skull.
class Card_ProcessionDay : public Component {
  public:
    int idCard = 0;               // position in the stage, from 0
    Ref<Text> txt_Day;            // "Day 7", or "Day Z" for day 365
    Ref<GameObject> obj_Win;      // the day was won
    Ref<GameObject> obj_Lose;     // the day was lost
    Ref<GameObject> obj_Current;  // ring around the day just played
    Ref<Image> img_Back;          // the card's face, brighter once the day is done

    // "Day " followed by `dayNumber` (1-based), or "Day Z" for the special day 365.
    static std::string DayLabel(int dayNumber);
    // Labels the card and shows its marks; `current` rings the day just played.
    void SetUp(int dayNumber, bool win, bool lose, bool current);
};

}  // namespace vantorel
