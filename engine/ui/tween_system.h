#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/engine_system.h"

namespace vantorel {

class Tweener;

// Ticks every enabled tween once a frame, after LateUpdate and after animation (order 200).
class TweenSystem : public EngineSystem {
  public:
    int order() const override { return 200; }
    void AfterLateUpdate(float dt) override;

    // Created together with the other UI systems on first use (see UISystem::Get).
    static TweenSystem& Get();
    static TweenSystem* Find();

    void Add(Tweener* t);
    void Remove(Tweener* t);
    size_t count() const { return tweens_.size(); }

  private:
    std::vector<Tweener*> tweens_;
};

}  // namespace vantorel
