/*
 * Builds and looks up the data of a state machine; running it is left to the Animator. Parameters
 * are known by the hash of their name and states by their index, so states must be added before
 * the transitions that refer to them.
 */
#include "engine/anim/animator_controller.h"

#include <cassert>

#include "engine/anim/animator.h"

namespace vantorel {

int AnimatorController::AddParameter(std::string name, ParameterType type, bool defaultValue) {
    Parameter p;
    // Hashed before the name is moved away on the next line. The returned hash is the id that the
    // Animator's setters take.
    p.hash = Animator::StringToHash(name);
    p.name = std::move(name);
    p.type = type;
    p.defaultValue = defaultValue;
    parameters_.push_back(std::move(p));
    return parameters_.back().hash;
}

int AnimatorController::AddState(std::string name, PoseClip clip, float speed) {
    State s;
    s.hash = Animator::StringToHash(name);
    s.name = std::move(name);
    s.clip = clip;
    s.speed = speed;
    states_.push_back(std::move(s));
    return static_cast<int>(states_.size() - 1);
}

// The range checks are asserts, so they are absent from builds with NDEBUG.
void AnimatorController::AddTransition(Transition t) {
    assert(t.to >= 0 && t.to < static_cast<int>(states_.size()) && "transition to an unknown state");
    assert(t.from >= -1 && t.from < static_cast<int>(states_.size()) && "transition from an unknown state");
    transitions_.push_back(std::move(t));
}

void AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                       std::initializer_list<std::pair<std::string_view, bool>> conditions,
                                       float duration, float exitTime) {
    Transition t;
    t.from = from.empty() ? -1 : FindState(from);
    t.to = FindState(to);
    // FindState also gives -1 for an unknown name, the value that stands for any state, so the
    // check looks at whether from was empty.
    assert((from.empty() || t.from >= 0) && t.to >= 0 && "transition names an unknown state");
    for (auto& [name, value] : conditions) t.conditions.push_back({Animator::StringToHash(name), value});
    t.duration = duration;
    t.exitTime = exitTime;
    AddTransition(std::move(t));
}

// Linear search; with duplicate names the state added first is found.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindStateByHash(int hash) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].hash == hash) return static_cast<int>(i);
    return -1;
}

// The pointer refers into the vector, so adding another parameter may invalidate it.
const AnimatorController::Parameter* AnimatorController::FindParameter(int hash) const {
    for (const Parameter& p : parameters_)
        if (p.hash == hash) return &p;
    return nullptr;
}

}  // namespace vantorel
