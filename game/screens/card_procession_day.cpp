#include "game/screens/card_procession_day.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/ui_kit.h"

namespace vantorel {

namespace {
constexpr int kDayZ = 365;  // the special day's number as the day cards count
}

std::string Card_ProcessionDay::DayLabel(int dayNumber) {
    return dayNumber == kDayZ ? std::string("Day Z") : "Day " + std::to_string(dayNumber);
}

void Card_ProcessionDay::SetUp(int dayNumber, bool win, bool lose, bool current) {
    if (Text* t = txt_Day) t->text = DayLabel(dayNumber);
    if (GameObject* o = obj_Win) o->SetActive(win);
    if (GameObject* o = obj_Lose) o->SetActive(lose);
    if (GameObject* o = obj_Current) o->SetActive(current);
    if (Image* back = img_Back) {
        // Played days stand out in warm cream; days still to come stay a muted blue-grey.
        const bool played = win || lose;
        back->gradientTop = UiKit::Hex(played ? 0xFFF6DE : 0xDDE6F2);
        back->gradientBottom = UiKit::Hex(played ? 0xF6D9A6 : 0xB9C6D8);
    }
}

}  // namespace vantorel
