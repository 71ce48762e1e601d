/*
 * Plays a controller's states on a character's bones. The setters, Play and CrossFade change only
 * flags and playback state; the rig moves when AnimationSystem calls Step, which binds the bones
 * on first use, takes at most one transition, advances the clip, blends it with the pose held when
 * the state was entered and passes the result to Apply. SetController has to come before flags are
 * set, because it rebuilds them from the controller's defaults. Transition conditions are resolved
 * into indices and bit masks over those flags, so each step tests them without searching.
 */
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/anim/animation_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"

namespace vantorel {

namespace {
// Depth first, and root itself is not tested. The first match wins, so a node of the same name in
// an earlier branch hides a later one.
Transform* FindDescendant(Transform* root, std::string_view name) {
    for (Transform* c : root->children()) {
        if (c->gameObject()->name == name) return c;
        if (Transform* t = FindDescendant(c, name)) return t;
    }
    return nullptr;
}
}  // namespace

// The system holds raw pointers, so an animator still listed must leave before it dies. If the
// system went first, its destructor has already set the index to -1.
Animator::~Animator() {
    if (systemIndex_ >= 0)
        if (AnimationSystem* s = AnimationSystem::Find()) s->Remove(this);
}

// 32-bit FNV-1a: xor the byte in, then multiply, wrapping modulo 2^32. Ids match only if the
// controller hashes its parameter names the same way.
int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Flags are copied per animator, so animators sharing a controller keep separate values. The
// resolved conditions are indices into params_ and must be dropped with it. State -1 makes the
// next Step enter the default state; the bound bones and last pose stay.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    params_.clear();
    resolvedTransitions_ = 0;
    conditionParams_.clear();
    conditionStart_.clear();
    conditionBits_.clear();
    state_ = -1;
    time_ = 0.0f;
    fade_ = fadeDuration_ = 0.0f;
    if (!controller_) return;
    for (const auto& p : controller_->parameters())
        params_.push_back({p.hash, p.defaultValue, p.type == AnimatorController::ParameterType::Trigger});
}

Animator::Param* Animator::FindParam(int id) {
    for (Param& p : params_)
        if (p.hash == id) return &p;
    return nullptr;
}

const Animator::Param* Animator::FindParam(int id) const {
    for (const Param& p : params_)
        if (p.hash == id) return &p;
    return nullptr;
}

// Also reached when the parameter exists but is of the other kind, as with SetBool on a trigger.
void Animator::Missing(int id) const {
    // Once per parameter and animator: a driver setting a flag every step would flood the log.
    if (std::find(warned_.begin(), warned_.end(), id) != warned_.end()) return;
    warned_.push_back(id);
    Log::Warning("Animator on '{}' has no parameter with id {}", gameObject()->name, id);
}

void Animator::SetBool(int id, bool value) {
    if (Param* p = FindParam(id); p && !p->trigger)
        p->value = value;
    else
        Missing(id);
}

bool Animator::GetBool(int id) const {
    if (const Param* p = FindParam(id)) return p->value;
    Missing(id);
    return false;
}

void Animator::SetTrigger(int id) {
    if (Param* p = FindParam(id); p && p->trigger)
        p->value = true;
    else
        Missing(id);
}

void Animator::ResetTrigger(int id) {
    if (Param* p = FindParam(id); p && p->trigger)
        p->value = false;
    else
        Missing(id);
}

bool Animator::HasParameter(int id) const {
    return FindParam(id) != nullptr;
}

// An unknown name leaves the current state running. Naming the current state restarts it from time
// 0.
void Animator::Play(std::string_view state) {
    int s = controller_ ? controller_->FindState(state) : -1;
    if (s < 0) {
        Log::Warning("Animator on '{}' has no state '{}'", gameObject()->name, state);
        return;
    }
    Enter(s, 0.0f);
}

void Animator::CrossFade(std::string_view state, float duration) {
    int s = controller_ ? controller_->FindState(state) : -1;
    if (s < 0) {
        Log::Warning("Animator on '{}' has no state '{}'", gameObject()->name, state);
        return;
    }
    Enter(s, duration);
}

std::string_view Animator::currentStateName() const {
    if (!controller_ || state_ < 0) return {};
    return controller_->states()[static_cast<size_t>(state_)].name;
}

PoseClip Animator::currentClip() const {
    if (!controller_ || state_ < 0) return PoseClip::Rest;
    return controller_->states()[static_cast<size_t>(state_)].clip;
}

// Not wrapped here: 3 s into a 2 s clip gives 1.5, so an exit time above 1 can wait for later
// rounds.
float Animator::normalizedTime() const {
    return time_ / PoseClips::length(currentClip());
}

// Takes the bones' present local rotation and position as rest, so it should run while the rig
// stands in its rest pose. Bones not found stay null and are skipped by Apply.
void Animator::Rebind() {
    bound_ = true;
    for (int i = 0; i < kHumanBoneCount; ++i) {
        Transform* t = FindDescendant(transform(), HumanBoneName(static_cast<HumanBone>(i)));
        Bone& b = bones_[static_cast<size_t>(i)];
        b = Bone{};
        b.transform = t;
        if (t) {
            b.restRotation = t->localRotation();
            b.restPosition = t->localPosition();
        }
    }
    // A second pass, since a parent bone can be recognised only once all bones are bound. Only a
    // direct parent counts; a plain node in between leaves the bone without one.
    for (Bone& b : bones_) {
        const Transform* t = b.transform.get();
        if (!t || !t->parent()) continue;
        for (int j = 0; j < kHumanBoneCount; ++j)
            if (bones_[static_cast<size_t>(j)].transform.get() == t->parent()) b.parentBone = j;
    }
}

Transform* Animator::GetBoneTransform(HumanBone bone) const {
    return bones_[static_cast<size_t>(bone)].transform.get();
}

void Animator::Enter(int state, float duration) {
    // Fades start from the pose last shown, even one halfway through another fade, so interrupting
    // a fade does not make the rig jump.
    fromPose_ = pose_;
    state_ = state;
    time_ = 0.0f;
    fade_ = 0.0f;
    fadeDuration_ = std::max(0.0f, duration);
}

// Which of params_ each transition condition reads, in the controller's order (-1: none), so the
// transitions checked every step find their flags without searching. params_ is fixed between
// SetController calls; a transition added to the controller later is picked up here.
void Animator::ResolveConditions() {
    const auto& transitions = controller_->transitions();
    conditionParams_.clear();
    conditionStart_.clear();
    conditionBits_.clear();
    // Up to 64 flags, a transition's conditions are one mask of the flags it reads and the values
    // it wants (a trigger wants to be set); one flag asked for both ways, or one the animator
    // does not have, never holds.
    bitsUsable_ = params_.size() <= 64;
    for (const auto& t : transitions) {
        conditionStart_.push_back(static_cast<int>(conditionParams_.size()));
        ConditionBits bits;
        for (const auto& c : t.conditions) {
            const Param* p = FindParam(c.parameter);
            const int at = p ? static_cast<int>(p - params_.data()) : -1;
            conditionParams_.push_back(at);
            if (!bitsUsable_) continue;
            if (at < 0) {
                bits.never = true;
                continue;
            }
            // With flags A, B and trigger C at bits 0 to 2, "B false and C" gives mask 110 and
            // want 100. Flags 101 then hold, since (101 ^ 100) & 110 is 0; A is ignored.
            const uint64_t bit = uint64_t{1} << at;
            const bool want = p->trigger || c.value;
            if ((bits.mask & bit) && ((bits.want & bit) != 0) != want) bits.never = true;
            bits.mask |= bit;
            if (want) bits.want |= bit;
        }
        conditionBits_.push_back(bits);
    }
    resolvedTransitions_ = transitions.size();
}

bool Animator::Evaluate() {
    const auto& transitions = controller_->transitions();
    // The count is the only sign of a changed controller, so transitions may be appended but not
    // edited in place.
    if (resolvedTransitions_ != transitions.size()) ResolveConditions();
    uint64_t flags = 0;
    if (bitsUsable_)
        for (size_t k = 0; k < params_.size(); ++k)
            if (params_[k].value) flags |= uint64_t{1} << k;
    auto holds = [&](size_t i) {
        const AnimatorController::Transition& t = transitions[i];
        // A transition with neither conditions nor an exit time (negative means none) would fire
        // at once, so it never holds.
        if (t.conditions.empty() && t.exitTime < 0.0f) return false;
        if (t.exitTime >= 0.0f && normalizedTime() < t.exitTime) return false;
        if (bitsUsable_) {
            const ConditionBits& b = conditionBits_[i];
            return !b.never && ((flags ^ b.want) & b.mask) == 0;
        }
        const int* param = conditionParams_.data() + conditionStart_[i];
        for (const auto& c : t.conditions) {
            const int at = *param++;
            if (at < 0) return false;
            const Param& p = params_[static_cast<size_t>(at)];
            if (p.trigger ? !p.value : p.value != c.value) return false;
        }
        return true;
    };
    // Uses up the triggers this transition read; other triggers stay set until a transition takes
    // them or ResetTrigger clears them.
    auto fire = [&](size_t i) {
        const AnimatorController::Transition& t = transitions[i];
        const int* param = conditionParams_.data() + conditionStart_[i];
        for (size_t k = 0; k < t.conditions.size(); ++k)
            if (param[k] >= 0 && params_[static_cast<size_t>(param[k])].trigger)
                params_[static_cast<size_t>(param[k])].value = false;
        Enter(t.to, t.duration);
    };
    // Transitions from any state (-1) go before the current state's own, each group in controller
    // order. Without the self check, a bool left true would restart its target state every step.
    for (size_t i = 0; i < transitions.size(); ++i) {
        const auto& t = transitions[i];
        if (t.from == -1 && (t.to != state_ || t.canTransitionToSelf) && holds(i)) {
            fire(i);
            return true;
        }
    }
    for (size_t i = 0; i < transitions.size(); ++i)
        if (transitions[i].from == state_ && holds(i)) {
            fire(i);
            return true;
        }
    return false;
}

void Animator::Step(float dt) {
    if (!controller_ || controller_->states().empty()) return;
    if (!bound_) Rebind();
    dt *= speed;
    // The clamp needs the non-empty check above, or its upper bound would be -1.
    if (state_ < 0)
        Enter(std::clamp(controller_->defaultState(), 0, static_cast<int>(controller_->states().size()) - 1),
              0.0f);
    // Runs before time advances, so an exit time reached in this step is acted on in the next. It
    // may change state_, so the state is read only afterwards.
    Evaluate();
    const auto& st = controller_->states()[static_cast<size_t>(state_)];
    time_ += dt * st.speed;
    // Fades follow the animator's speed but not the state's. With a 0.2 s fade and steps of 0.05
    // s, the first step already blends at 0.25. A zero duration skips the blend and its division.
    fade_ += dt;
    PoseClips::Sample(st.clip, time_, scratch_);
    if (fade_ < fadeDuration_)
        Pose::Blend(fromPose_, scratch_, fade_ / fadeDuration_, pose_);
    else
        pose_ = scratch_;
    Apply();
}

void Animator::Apply() {
    // The bones are written unmarked and the rig is marked changed once, from the top bones
    // down: marking each bone as it is written would walk the rig below it again and again.
    std::array<bool, kHumanBoneCount> changed{};
    std::array<Transform*, kHumanBoneCount> nodes{};
    for (int i = 0; i < kHumanBoneCount; ++i) {
        Bone& b = bones_[static_cast<size_t>(i)];
        Transform* t = nodes[static_cast<size_t>(i)] = b.transform.get();
        if (!t) continue;
        const Vector3& e = pose_.euler[static_cast<size_t>(i)];
        const bool hips = i == static_cast<int>(HumanBone::Hips);
        // Only the hips move; other bones just turn. hipsDrop is a fraction of the rest height: at
        // rest y 1.0, a drop of 0.25 and no offset give 0.75.
        const Vector3 position =
            hips ? b.restPosition + pose_.hipsOffset - Vector3(0.0f, b.restPosition.y * pose_.hipsDrop, 0.0f)
                 : Vector3(0.0f);
        // A bone that holds still (the same angles, and nobody else turned or moved it) keeps
        // what it has: writing it again would give the very same values.
        if (b.written && e == b.writtenEuler && t->localRotation() == b.writtenRotation &&
            (!hips || (position == b.writtenPosition && t->localPosition() == position)))
            continue;
        t->SetLocalRotationUnmarked(b.restRotation * Quat::Euler(e));
        if (hips) t->SetLocalPositionUnmarked(position);
        b.written = true;
        b.writtenEuler = e;
        // Read back from the transform, so the next step's comparison is against what it really
        // stores.
        b.writtenRotation = t->localRotation();
        b.writtenPosition = position;
        changed[static_cast<size_t>(i)] = true;
    }
    for (int i = 0; i < kHumanBoneCount; ++i) {
        if (!changed[static_cast<size_t>(i)]) continue;
        // Covered when an ancestor bone, up a chain of bones still hanging as bound, is marked.
        bool covered = false;
        // Climbs past unchanged bones too: if hips and chest changed but the spine between them
        // did not, the chest is covered by the hips. A bone reparented since Rebind ends the climb
        // and is marked itself.
        for (int j = i;;) {
            const int p = bones_[static_cast<size_t>(j)].parentBone;
            const Transform* up = p < 0 ? nullptr : nodes[static_cast<size_t>(p)];
            if (!up || nodes[static_cast<size_t>(j)]->parent() != up) break;
            if (changed[static_cast<size_t>(p)]) {
                covered = true;
                break;
            }
            j = p;
        }
        if (!covered) nodes[static_cast<size_t>(i)]->MarkChanged();
    }
}

// The first animator enabled creates the system. OnDisable only looks it up, so shutting down
// never creates one.
void Animator::OnEnable() {
    if (Engine* e = Engine::instance()) e->GetOrAddSystem<AnimationSystem>().Add(this);
}

void Animator::OnDisable() {
    if (AnimationSystem* s = AnimationSystem::Find()) s->Remove(this);
}

}  // namespace vantorel
