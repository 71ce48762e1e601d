#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"

namespace vantorel {

AnimationSystem::~AnimationSystem() {
    for (Animator* a : animators_) a->systemIndex_ = -1;
}

AnimationSystem* AnimationSystem::Find() {
    Engine* e = Engine::instance();
    return e ? e->GetSystem<AnimationSystem>() : nullptr;
}

void AnimationSystem::Add(Animator* a) {
    if (a->systemIndex_ >= 0) return;
    a->systemIndex_ = 1;
    animators_.push_back(a);
}

void AnimationSystem::Remove(Animator* a) {
    if (a->systemIndex_ < 0) return;
    a->systemIndex_ = -1;
    std::erase(animators_, a);
}

void AnimationSystem::AfterLateUpdate(float dt) {
    // Indices: an animator's step may not add or remove animators, but stay safe if it does.
    for (size_t i = 0; i < animators_.size(); ++i) animators_[i]->Step(dt);
}

}  // namespace vantorel
