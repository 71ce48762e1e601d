#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace vantorel {

// A list of handlers that a widget calls (a button's onClick, a field's onEndEdit). Handlers may
// add or remove handlers while it runs; the change applies from the next call.
template <class... Args>
class UIEvent {
  public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Handler h) { return Add(nullptr, std::move(h)); }
    // A handler that is skipped (and dropped) once `owner` has been destroyed, so that a handler
    // capturing its owner cannot outlive it.
    int AddListener(Component* owner, Handler h) { return Add(owner, std::move(h)); }
    void RemoveListener(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { entries_.clear(); }
    size_t listenerCount() const { return entries_.size(); }

    void Invoke(Args... args) {
        std::vector<Entry> snapshot = entries_;
        bool dead = false;
        for (Entry& e : snapshot) {
            if (e.owned && !e.owner) {
                dead = true;
                continue;
            }
            if (e.handler) e.handler(args...);
        }
        if (dead) std::erase_if(entries_, [](const Entry& e) { return e.owned && !e.owner; });
    }

  private:
    struct Entry {
        int id;
        bool owned;
        Ref<Component> owner;
        Handler handler;
    };
    int Add(Component* owner, Handler h) {
        entries_.push_back({nextId_, owner != nullptr, Ref<Component>(owner), std::move(h)});
        return nextId_++;
    }
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace vantorel
