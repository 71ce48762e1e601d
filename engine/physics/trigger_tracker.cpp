/*
 * Compares the sorted pairs touching in this step with the sorted overlaps kept from the last one
 * and turns the differences into enter and exit calls. Step settles the new list first, then
 * delivers the waiting exits, this step's exits and last the enters. Handlers run by those calls
 * can lead back into Forget, so overlaps are only marked dead while `delivering_` is above zero,
 * and Compact erases them afterwards.
 */
#include "engine/physics/trigger_tracker.h"

#include <algorithm>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace vantorel {
namespace {

// Calls OnTriggerEnter/Exit(other) on the active components of `self`'s object and, when the
// collider sits below its body, of the body's object.
void Deliver(Collider* self, Collider* other, bool enter) {
    // Listed before the first call, so a handler that adds a component does not disturb the walk.
    std::vector<Component*> targets;
    auto collect = [&](GameObject* go) {
        for (const auto& c : go->components()) targets.push_back(c.get());
    };
    GameObject* go = self->gameObject();
    collect(go);
    if (Rigidbody* body = self->GetComponentInParent<Rigidbody>(); body && body->gameObject() != go)
        collect(body->gameObject());
    for (Component* c : targets) {
        // Asked right before each call, so a component switched off by an earlier handler hears
        // nothing.
        if (!c->isActiveAndEnabled()) continue;
        if (enter)
            c->OnTriggerEnter(*other);
        else
            c->OnTriggerExit(*other);
    }
}

// The first id decides and the second breaks ties: (3, 9) comes before (4, 1).
bool KeyLess(uint64_t a0, uint64_t b0, uint64_t a1, uint64_t b1) {
    return std::tie(a0, b0) < std::tie(a1, b1);
}

}  // namespace

void TriggerTracker::Step(std::vector<Touch>& touching) {
    std::sort(touching.begin(), touching.end(), [](const Touch& x, const Touch& y) {
        return KeyLess(x.a->instanceId(), x.b->instanceId(), y.a->instanceId(), y.b->instanceId());
    });
    next_.clear();
    exits_.clear();
    enters_.clear();
    size_t i = 0, j = 0;
    // Both lists have the same order, so one merge walk is enough. With old pairs (1, 2), (1, 5)
    // and touching pairs (1, 5), (2, 3), the first is an exit, (1, 5) is kept and (2, 3) is an
    // enter.
    while (i < overlaps_.size() || j < touching.size()) {
        bool takeOld, takeNew;
        if (j == touching.size()) {
            takeOld = true, takeNew = false;
        } else if (i == overlaps_.size()) {
            takeOld = false, takeNew = true;
        } else {
            const Overlap& o = overlaps_[i];
            uint64_t na = touching[j].a->instanceId(), nb = touching[j].b->instanceId();
            // The smaller key is taken; both flags are set only when the keys are equal.
            takeOld = !KeyLess(na, nb, o.idA, o.idB);
            takeNew = !KeyLess(o.idA, o.idB, na, nb);
        }
        if (takeOld && takeNew) {
            // Carried over with its entered flags, so a side that was already told is not told
            // again.
            next_.push_back(overlaps_[i]);
            // An overlap whose enter never went out (its partner left mid-delivery) gets it now.
            if (!overlaps_[i].enteredA || !overlaps_[i].enteredB) enters_.push_back(next_.size() - 1);
            ++i, ++j;
        } else if (takeOld) {
            exits_.push_back(overlaps_[i]);
            ++i;
        } else {
            const Touch& t = touching[j];
            next_.push_back(Overlap{t.a->instanceId(), t.b->instanceId(), t.a, t.b, t.when});
            enters_.push_back(next_.size() - 1);
            ++j;
        }
    }
    // The indices in `enters_` were counted in `next_`, so they fit `overlaps_` only after this
    // swap.
    overlaps_.swap(next_);
    // Stable, so equal times keep the id order: times 0.5, 0.2, 0.2 at indices 0, 1, 2 go out as
    // 1, 2, 0.
    std::stable_sort(enters_.begin(), enters_.end(),
                     [&](size_t x, size_t y) { return overlaps_[x].when < overlaps_[y].when; });

    // A count and not a flag: Forget and FlushExits raise and lower it too, and when a handler
    // calls them it must stay above zero until this step is done.
    ++delivering_;
    std::vector<PendingExit> pending;
    // Swapped out first, so an exit queued by a handler waits for the next step.
    pending.swap(pending_);
    std::sort(pending.begin(), pending.end(),
              [](const PendingExit& x, const PendingExit& y) { return KeyLess(x.idA, x.idB, y.idA, y.idB); });
    for (PendingExit& p : pending) {
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        if (!a || !b) continue;
        if (p.notifyA) Deliver(a, b, false);
        if (p.notifyB) Deliver(b, a, false);
    }
    for (const Overlap& o : exits_) {
        if (o.enteredA) Deliver(o.a, o.b, false);
        if (o.enteredB) Deliver(o.b, o.a, false);
    }
    for (size_t k : enters_) {
        // Indices stay valid: Forget only marks overlaps while events go out.
        if (!overlaps_[k].alive) continue;
        if (!overlaps_[k].enteredA) {
            // Set before the call: if the handler switches one of the pair off, Forget already
            // sees that this side is owed an exit.
            overlaps_[k].enteredA = true;
            Deliver(overlaps_[k].a, overlaps_[k].b, true);
        }
        // The first delivery may have ended the overlap; a side not yet told then gets neither
        // enter nor exit.
        if (!overlaps_[k].alive) continue;
        if (!overlaps_[k].enteredB) {
            overlaps_[k].enteredB = true;
            Deliver(overlaps_[k].b, overlaps_[k].a, true);
        }
    }
    --delivering_;
    Compact();
}

void TriggerTracker::Forget(Collider* collider, bool destroying) {
    std::vector<std::pair<Collider*, Collider*>> now;  // (receiver, the collider that left)
    for (Overlap& o : overlaps_) {
        if (!o.alive || (o.a != collider && o.b != collider)) continue;
        o.alive = false;
        if (destroying) {
            // Only the partner hears of it: the destroyed side's components are going too.
            if (o.a == collider && o.enteredB) now.emplace_back(o.b, o.a);
            if (o.b == collider && o.enteredA) now.emplace_back(o.a, o.b);
        } else if (o.enteredA || o.enteredB) {
            pending_.push_back(PendingExit{o.idA, o.idB, o.a, o.b, o.enteredA, o.enteredB});
        }
    }
    // Partners are called only after the loop, because a handler may change the overlaps.
    if (!now.empty()) {
        ++delivering_;
        for (auto& [receiver, left] : now) Deliver(receiver, left, false);
        --delivering_;
    }
    Compact();
}

void TriggerTracker::FlushExits(Collider* collider) {
    std::vector<PendingExit> now;
    // Entries leave `pending_` before any handler runs, so the next Step does not deliver them
    // again.
    std::erase_if(pending_, [&](PendingExit& p) {
        if (p.a.get() != collider && p.b.get() != collider) return false;
        now.push_back(p);
        return true;
    });
    ++delivering_;
    for (PendingExit& p : now) {
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        if (!a || !b) continue;
        // The side being destroyed is not told; its components are going too.
        if (p.notifyA && a != collider) Deliver(a, b, false);
        if (p.notifyB && b != collider) Deliver(b, a, false);
    }
    --delivering_;
    Compact();
}

void TriggerTracker::Compact() {
    if (delivering_ > 0) return;
    // Erasing keeps the remaining order, which the merge and the binary search rely on.
    std::erase_if(overlaps_, [](const Overlap& o) { return !o.alive; });
}

bool TriggerTracker::WasTouching(const Collider* a, const Collider* b) const {
    uint64_t ia = a->instanceId(), ib = b->instanceId();
    auto it = std::lower_bound(overlaps_.begin(), overlaps_.end(), std::pair{ia, ib},
                               [](const Overlap& o, const std::pair<uint64_t, uint64_t>& k) {
                                   return KeyLess(o.idA, o.idB, k.first, k.second);
                               });
    // Dead entries can still be in the list while events go out, hence the last test.
    return it != overlaps_.end() && it->idA == ia && it->idB == ib && it->alive;
}

size_t TriggerTracker::overlapCount() const {
    return static_cast<size_t>(
        std::count_if(overlaps_.begin(), overlaps_.end(), [](auto& o) { return o.alive; }));
}

}  // namespace vantorel
