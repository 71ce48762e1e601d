#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace vantorel {

class Leader;

// The tutorial's driver, in place of the Survival one: its opponents only stand and die. Once per
// physics step it points the player at the nearest living opponent, holds every opponent in its
// standing pose (or, outside the match, its out-of-game pose), lets the dead ones fall and vanish
// after their death timer (never reborn, whatever is waiting), and when none is left it marks the
// tutorial completed at the local time now, grants the head start of the first real match, saves
// and ends the match as a win (the results then lead on to Survival).
class TutManager : public Component {
  public:
    Ref<Leader> AI;  // the bot being processed in the current step

    void FixedUpdate() override;

  private:
    void AimThePlayer();
    // Returns whether the bot's new state is applied (ReloadAnimation) this step.
    bool Step(Leader& bot);
};

}  // namespace vantorel
