#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/engine_system.h"

namespace vantorel {

class Animator;

// Steps every enabled animator after LateUpdate, before the tweens (order 100; tweens use 200).
class AnimationSystem : public EngineSystem {
  public:
    ~AnimationSystem() override;
    int order() const override { return 100; }
    void AfterLateUpdate(float dt) override;

    static AnimationSystem* Find();
    void Add(Animator* a);
    void Remove(Animator* a);
    size_t count() const { return animators_.size(); }

  private:
    std::vector<Animator*> animators_;  // in the order they were enabled
};

}  // namespace vantorel
