#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/pose_clips.h"

namespace vantorel {

// The state machine an Animator runs: named states that each play a pose clip, parameters
// (booleans and triggers, known by the hash of their name), and transitions between states.
// Shared by every animator that uses it; build it once, then do not change it while in use.
class AnimatorController {
  public:
    enum class ParameterType { Bool, Trigger };
    struct Parameter {
        std::string name;
        int hash = 0;
        ParameterType type = ParameterType::Bool;
        bool defaultValue = false;
    };
    struct Condition {
        int parameter = 0;  // hash
        bool value = true;  // the bool must equal this; a trigger must be set
    };
    struct Transition {
        int from = -1;  // state index; -1 = from any state
        int to = 0;
        std::vector<Condition> conditions;
        float duration = 0.15f;  // cross-fade, seconds
        // When ≥ 0 the transition waits until the source state's normalised time reaches this
        // (1 = the end of its clip). A transition without conditions needs one.
        float exitTime = -1.0f;
        bool canTransitionToSelf = false;
    };
    struct State {
        std::string name;
        int hash = 0;
        PoseClip clip = PoseClip::Rest;
        float speed = 1.0f;
    };

    int AddParameter(std::string name, ParameterType type = ParameterType::Bool, bool defaultValue = false);
    // Returns the state's index; the first state added is the default one.
    int AddState(std::string name, PoseClip clip, float speed = 1.0f);
    void AddTransition(Transition t);
    // Convenience: by state names ("" = any state) and conditions as (parameter name, value).
    void AddTransition(std::string_view from, std::string_view to,
                       std::initializer_list<std::pair<std::string_view, bool>> conditions,
                       float duration = 0.15f, float exitTime = -1.0f);
    void SetDefaultState(int index) { defaultState_ = index; }

    int FindState(std::string_view name) const;
    int FindStateByHash(int hash) const;
    const Parameter* FindParameter(int hash) const;
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }

  private:
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    int defaultState_ = 0;
};

}  // namespace vantorel
