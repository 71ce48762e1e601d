#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/types.h"
#include "game/screens/form_base.h"

namespace vantorel {

class CanvasGroup;
class Card_Property;
class GUIManager;
class GameObject;
class Sprite;
class Text;
class Transform;
class TweenAlpha;
class TweenScale;

// The form of the Vazodo Rero scene: one day of the mode per scene load. It sets the day up,
// shows the day, the zombies left, the player's shields and the gold, offers the permanent
// upgrades before every day but the first, counts "3", "2", "1", "Go!" into the day and opens the
// pause popup. The zombies and their driver, and the end of the day (the results), live elsewhere.
class FormZombieCity : public FormBase {
  public:
    static constexpr int kDayZ = 364;  // the special day, shown as "Day Z"

    static inline bool haveBoss = false;   // a boss has appeared this day
    static inline bool is15Enemy = false;  // 15 zombies or fewer remain
    // The first day's report goes out once per run.
    static inline bool isFirstPlayZombieReported = false;

    Ref<CanvasGroup> CanvasGroupAll;  // the whole screen; invisible with the no-interface setting
    Ref<GameObject> obj_Ready;
    Ref<Text> txt_ReadyCount;
    Ref<TweenScale> twn_Scale_ReadyCount;
    Ref<GameObject> obj_Day;
    Ref<Text> txt_Day;
    Ref<GameObject> obj_RemainingZombie;
    Ref<Text> txt_RemainingZombie;
    std::vector<Ref<TweenAlpha>> twn_ListShield;  // one shield icon per slot
    Ref<Text> txt_Gold;
    std::vector<Ref<Card_Property>> cardProperty;  // one per upgrade, in Property order
    std::shared_ptr<Sprite> sprite_ButtonOn, sprite_ButtonOff;
    Color color_TextValueOn{0.24f, 0.16f, 0.1f, 1}, color_TextValueOff{0.55f, 0.5f, 0.45f, 1};
    Color color_TextCostOn{1, 1, 1, 1}, color_TextCostOff{0.85f, 0.85f, 0.85f, 1};
    Ref<GameObject> obj_Upgrade;  // the upgrade panel before a day
    Ref<GameObject> obj_Pause;
    Ref<GameObject> obj_FirstGame;  // may be absent

    void Show() override;
    // Cards, shields and gold; the player's speed and reach follow the bought levels.
    void ReloadUpgrade();
    void ReloadShield();
    // The gold counter: the save's gold (every day, and after gold is spent during the day).
    void Reload_Gold();
    void BtnUpdate(Card_Property& card);
    // Releases the countdown held by the upgrade panel (only while it is held).
    void BtnPlayGame();
    void BtnPause();

    // "Day 1" for day index 0; "Day Z" for the special day.
    static std::string DayText(int zombie_level);

    // The form on `canvas` (the scene's form canvas), with every widget.
    static FormZombieCity* Build(GUIManager& gui, Transform* canvas);

  private:
    Routine Ready();
    void CountStep(const char* text, bool firstSound);
};

}  // namespace vantorel
