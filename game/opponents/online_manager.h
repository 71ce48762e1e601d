#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace vantorel {

class CharacterBase;
class Leader;

// The Survival driver: once per physics step it counts every bot's timers down, keeps the count
// of opponents still in the match (and declares the win when none is left), and decides each
// bot's charState and behaviour state — roaming, idling, closing in, throwing, dodging, dying and
// being reborn — then lets the bot apply it (Leader::ReloadAnimation). Outside Survival, and
// while no match runs, every bot is held in its out-of-game pose.
class OnlineManager : public Component {
  public:
    Ref<Leader> AI;  // the bot being processed in the current step

    // Recovery after a throw (seconds) before the bot may wait for its next one.
    static constexpr float kAfterAttack = 0.26f;
    static constexpr float kAfterUlti = 0.36f;

    void FixedUpdate() override;

    // Whether `bot` may start a throw now: a target within its reach, its weapon in the hand and
    // no throw under way.
    static bool CanAttack(const Leader& bot);
    // Whether the bots play: Survival, while the match runs or, after the player's death, while
    // two opponents or more are left.
    static bool IsLive();

  private:
    // Whether a fighter counts among the opponents left: alive, or dead and coming back.
    static bool Counts(const CharacterBase& fighter);
    // Whether a fallen bot has yet to play its death (Survival only).
    static bool DeathUnplayed(const Leader& bot);
    void Recount();
    void OutGameRule(Leader& bot);
    // Each returns false when the step ends for this bot without ReloadAnimation.
    bool DeadRule(Leader& bot);
    bool FreeRule(Leader& bot);
    bool AttackRules(Leader& bot);
    bool Throw(Leader& bot);
    bool Wait(Leader& bot);
};

}  // namespace vantorel
