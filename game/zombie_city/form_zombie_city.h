#pragma once

#include "engine/core/ref.h"
#include "game/screens/form_base.h"

namespace vantorel {

class GameObject;
class Text;

// The form of the Vazodo Rero scene. This is the part the zombies and their driver share with
// it: the day's flags and the remaining-zombie counter. The day's flow (set-up, countdown,
// upgrades, ability) comes with the mode's screen.
class FormZombieCity : public FormBase {
  public:
    // A boss has appeared this day; set by the zombie that becomes it.
    static inline bool haveBoss = false;
    // 15 or fewer zombies are left this day: the last ones carry name tags and chase faster.
    // Set by the zombie driver; both flags are cleared when the day begins.
    static inline bool is15Enemy = false;

    Ref<GameObject> obj_RemainingZombie;
    Ref<Text> txt_RemainingZombie;  // zombies left, written by the zombie driver
};

}  // namespace vantorel
