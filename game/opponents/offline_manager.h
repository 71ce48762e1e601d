#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace vantorel {

class Corona;
class GameManager;
class GUIManager;

// The Vazodo Rero driver. Once per physics step it finds the player's nearest living zombie (the
// player's target), keeps the count of zombies still to beat and shows it, hands name tags to
// the last fifteen, declares the day won when none is left, and writes every zombie's behaviour
// state — walk its route, run at the player, bite, die, or celebrate once the day is over —
// before letting the zombie apply it (Corona::ReloadAnimation). The damage comes from the
// zombies' touch, not from here.
class OfflineManager : public Component {
  public:
    Ref<Corona> zombie;  // the zombie being processed in the current step

    // Closer than this to the player a zombie bites (units).
    static constexpr float kBiteDistance = 2.5f;
    // Closer than this a zombie notices the player and runs at it; once the player has scored
    // this day, every zombie runs at it wherever it is (units).
    static constexpr float kAlertDistance = 15.0f;
    // The count of zombies left at which the last ones get name tags and chase faster, and the
    // tags they take (slots 1 … 15; 16 is the boss's).
    static constexpr int kLastFew = 15;

    void FixedUpdate() override;

  private:
    // The player's nearest living zombie, into its charMinDistance and minDistance.
    void FindPlayerTarget(GUIManager& gui);
    void Recount(GameManager& gm, GUIManager& gui);
    void TagTheLastFew(GUIManager& gui);
};

}  // namespace vantorel
