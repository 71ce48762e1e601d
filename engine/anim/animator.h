#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/human_bone.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace vantorel {

// Plays an AnimatorController on the humanoid rig under its object: the bones are the
// descendant nodes named after HumanBone values (found on first use, or by Rebind()), ordinary
// transforms the game may hang models on. Parameters are set by name or by StringToHash id.
// Steps in game time after LateUpdate (AnimationSystem); a disabled animator holds its pose.
class Animator : public Component {
  public:
    ~Animator() override;

    // The id of a parameter or state name (32-bit FNV-1a, stable across runs and machines).
    static int StringToHash(std::string_view name);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
    float speed = 1.0f;  // × game time

    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool HasParameter(int id) const;

    // Jumps to a state (no cross-fade) / fades into it over `duration` seconds.
    void Play(std::string_view state);
    void CrossFade(std::string_view state, float duration);

    int currentState() const { return state_; }
    std::string_view currentStateName() const;
    bool IsInState(std::string_view name) const { return currentStateName() == name; }
    PoseClip currentClip() const;
    // Seconds in the current state / clip length (keeps growing past 1 while a loop repeats).
    float normalizedTime() const;
    bool isInTransition() const { return fade_ < fadeDuration_; }
    const Pose& pose() const { return pose_; }

    // Finds the rig's bones again (after the rig below was rebuilt).
    void Rebind();
    Transform* GetBoneTransform(HumanBone bone) const;

    // Advances by `dt` seconds of game time and writes the pose to the bones.
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AnimationSystem;
    struct Param {
        int hash;
        bool value;
        bool trigger;
    };
    struct Bone {
        Ref<Transform> transform;
        Quaternion restRotation{1, 0, 0, 0};
        Vector3 restPosition{0.0f};
        // The bone whose node was this bone's parent when the rig was bound (-1: none). A bone
        // still under it is marked changed with it; the others are marked on their own.
        int parentBone = -1;
        // What Apply wrote last, to leave a bone that holds still alone.
        bool written = false;
        Vector3 writtenEuler{0.0f};
        Quaternion writtenRotation{1, 0, 0, 0};
        Vector3 writtenPosition{0.0f};
    };
    Param* FindParam(int id);
    const Param* FindParam(int id) const;
    void Missing(int id) const;
    void Enter(int state, float duration);
    void ResolveConditions();
    bool Evaluate();
    void Apply();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Param> params_;
    // Per transition condition, the index into params_ it reads (see ResolveConditions).
    std::vector<int> conditionParams_;
    std::vector<int> conditionStart_;
    struct ConditionBits {
        uint64_t mask = 0;  // the flags a transition reads (bit = index into params_)
        uint64_t want = 0;  // the values it needs them to have
        bool never = false;
    };
    std::vector<ConditionBits> conditionBits_;
    bool bitsUsable_ = false;  // at most 64 flags
    size_t resolvedTransitions_ = 0;
    int state_ = -1;
    float time_ = 0.0f;
    float fade_ = 0.0f;
    float fadeDuration_ = 0.0f;
    Pose fromPose_;
    Pose pose_;
    Pose scratch_;
    std::array<Bone, kHumanBoneCount> bones_;
    bool bound_ = false;
    mutable std::vector<int> warned_;
    int systemIndex_ = -1;
};

}  // namespace vantorel
