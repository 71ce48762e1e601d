#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"

namespace vantorel {

class Collider;

// Keeps the trigger overlaps between physics steps and turns their changes into OnTriggerEnter
// and OnTriggerExit calls (the rules are in physics_world.h).
class TriggerTracker {
  public:
    struct Touch {
        Collider* a;  // the lower instance id
        Collider* b;
        float when;  // share of the step at which they met: 0 at its start, 1 at its end
    };

    // Takes the pairs touching in this step (each once, in any order) and delivers the events.
    void Step(std::vector<Touch>& touching);
    // The collider left the world: ends its overlaps. Exits go out in the next step, or at once
    // when the collider is being destroyed (it will not exist by then).
    void Forget(Collider* collider, bool destroying);
    // The collider is about to be destroyed: its partners hear the exits still waiting for it now,
    // while it still exists.
    void FlushExits(Collider* collider);
    size_t overlapCount() const;
    // Whether the pair (a has the lower id) was touching after the last step.
    bool WasTouching(const Collider* a, const Collider* b) const;

  private:
    struct Overlap {
        uint64_t idA, idB;
        Collider* a;
        Collider* b;
        float when = 0.0f;
        bool enteredA = false;  // the enter went out to a's side
        bool enteredB = false;
        bool alive = true;
    };
    struct PendingExit {
        uint64_t idA, idB;
        Ref<Collider> a, b;
        bool notifyA, notifyB;
    };

    void Compact();

    std::vector<Overlap> overlaps_;  // sorted by (idA, idB)
    std::vector<Overlap> next_;
    std::vector<Overlap> exits_;
    std::vector<size_t> enters_;
    std::vector<PendingExit> pending_;
    int delivering_ = 0;
};

}  // namespace vantorel
