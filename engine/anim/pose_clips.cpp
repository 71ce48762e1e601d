/*
 * Computes the rig's animations from formulas instead of stored key frames. PoseClips::Sample
 * clears the pose, looks the clip up in kClips, brings the time into the clip's range and hands
 * both to one sampler function, which writes just the bones it moves. Samplers use sine waves for
 * cyclic motion and short key lists for motion that happens once. The other PoseClips methods read
 * the same table, whose row order has to match PoseClip. Pose::Blend works on poses that are
 * already sampled.
 */
#include "engine/anim/pose_clips.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/core/mathf.h"

namespace vantorel {

namespace {

using B = HumanBone;

// The phase counts whole cycles, not radians: 0.25 gives 1, 0.5 gives 0 and 0.75 gives -1. A whole
// number added to the phase changes nothing, so a loop closes without a jump when its length holds
// a whole number of periods.
float Wave(float phase) {
    return std::sin(2.0f * Mathf::PI * phase);
}

// The slope is zero at both ends, so a value driven by keys comes to rest at each key. An input of
// 0.25 gives 0.0625 × 2.5, about 0.16.
float Smooth(float t) {
    t = Mathf::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

struct Key {
    float t, v;
};

// Eased interpolation through keys sorted by time; held before the first and after the last.
float Keys(float t, std::initializer_list<Key> keys) {
    // The list needs at least one key, because the first is read without a check.
    const Key* k = keys.begin();
    size_t n = keys.size();
    if (t <= k[0].t) return k[0].v;
    for (size_t i = 1; i < n; ++i)
        if (t <= k[i].t) {
            // For keys {0, 0} and {0.14, 155}, t = 0.07 gives u = 0.5 and a value of 77.5. The
            // lower bound on the divisor matters only for keys closer together than 1e-5 s.
            float u = (t - k[i - 1].t) / std::max(1e-5f, k[i].t - k[i - 1].t);
            return k[i - 1].v + (k[i].v - k[i - 1].v) * Smooth(u);
        }
    return k[n - 1].v;
}

// Arms a little away from the body and softly bent, as a fighter stands between moves.
void Relaxed(Pose& p) {
    // These assign whole vectors, so a sampler has to call Relaxed before it sets or adjusts its
    // own arm angles.
    p[B::L_Arm] = {0, 0, -8};
    p[B::R_Arm] = {0, 0, 8};
    p[B::L_ForeArm] = {-12, 0, 0};
    p[B::R_ForeArm] = {-12, 0, 0};
}

void Idle(float t, Pose& p) {
    float a = Wave(t / 2.0f);
    Relaxed(p);
    p[B::Spine] = {2 + 1.5f * a, 0, 0};
    p[B::Spine2] = {1.0f * a, 0, 0};
    p[B::Head] = {-1.5f * a, 2.0f * Wave(t / 4.0f), 0};
    // Adds to the -8 and 8 degrees that Relaxed has just set. The opposite signs keep the arms
    // mirrored: at a = 1 they stand at -10 and 10.
    p[B::L_Arm].z += -2.0f * a;
    p[B::R_Arm].z += 2.0f * a;
    // Runs from 0 at a = -1 down to -0.016 at a = 1, so the hips never rise above their rest
    // height.
    p.hipsOffset.y = -0.008f * (a + 1.0f);
}

void Run(float t, Pose& p) {
    float ph = t / 0.6f;
    float a = Wave(ph);
    // The quarter-cycle lead makes the left knee bend most, 20 + 70 = 90 degrees, at phase 0,
    // while the thigh passes through its middle position. Cutting off the negative half keeps the
    // knee at 20 for the other half of the cycle; the right leg does the same half a cycle later.
    float lift = std::max(0.0f, Wave(ph + 0.25f));
    float liftR = std::max(0.0f, Wave(ph + 0.75f));
    p[B::L_UpLeg] = {-48 * a, 0, 0};
    p[B::R_UpLeg] = {48 * a, 0, 0};
    p[B::L_Leg] = {20 + 70 * lift, 0, 0};
    p[B::R_Leg] = {20 + 70 * liftR, 0, 0};
    p[B::L_Foot] = {-10 * a, 0, 0};
    p[B::R_Foot] = {10 * a, 0, 0};
    // Each arm has the opposite sign to the leg on its own side, so it swings against it.
    p[B::L_Arm] = {42 * a, 0, -10};
    p[B::R_Arm] = {-42 * a, 0, 10};
    p[B::L_ForeArm] = {-75, 0, 0};
    p[B::R_ForeArm] = {-75, 0, 0};
    p[B::Spine] = {12, 0, 0};
    p[B::Spine2] = {0, 10 * a, 0};
    p[B::Head] = {-10, -6 * a, 0};
    p[B::Hips] = {0, -7 * a, 0};
    // The absolute cosine peaks twice per cycle, once for each step: the hips are at +0.02 when
    // the thighs pass each other and at -0.03 when they are farthest apart.
    p.hipsOffset.y = 0.05f * std::fabs(std::cos(Mathf::PI * 2.0f * ph)) - 0.03f;
}

// Wind up, throw with the right hand (the weapon leaves about 0.23 s in), follow through.
void AttackThrow(float t, Pose& p) {
    Relaxed(p);
    // The release falls inside the fast swing from 155 to -75. At 0.23 s, u is 0.75, Smooth gives
    // about 0.84 and the arm is near -39 degrees. Moving these keys shifts the arm's position at
    // the moment of release.
    p[B::R_Arm] = {Keys(t, {{0, 0}, {0.14f, 155}, {0.26f, -75}, {0.42f, -40}, {0.6f, 0}}), 0,
                   Keys(t, {{0, 8}, {0.14f, 20}, {0.26f, 5}, {0.6f, 8}})};
    p[B::R_ForeArm] = {Keys(t, {{0, -12}, {0.14f, -70}, {0.26f, -5}, {0.6f, -12}}), 0, 0};
    p[B::L_Arm] = {Keys(t, {{0, 0}, {0.14f, -45}, {0.3f, 25}, {0.6f, 0}}), 0, -15};
    p[B::Spine2] = {Keys(t, {{0, 0}, {0.14f, -8}, {0.26f, 18}, {0.6f, 0}}),
                    Keys(t, {{0, 0}, {0.14f, -30}, {0.26f, 25}, {0.6f, 0}}), 0};
    p[B::Spine] = {Keys(t, {{0, 2}, {0.26f, 10}, {0.6f, 2}}), 0, 0};
    // The legs and hips have no keys, so the stance is the same from the first moment of the clip
    // to the last.
    p[B::L_UpLeg] = {-18, 0, -4};
    p[B::R_UpLeg] = {12, 0, 4};
    p[B::L_Leg] = {14, 0, 0};
    p[B::R_Leg] = {10, 0, 0};
    p.hipsOffset.y = -0.04f;
}

// Arms thrown wide and a full turn on the spot before the big throw.
void StrongThrow(float t, Pose& p) {
    // Holds 0 until 0.1 s. The end value of 360 faces the same way as 0, so the body can keep it
    // for the rest of the clip.
    float spin = Keys(t, {{0.1f, 0}, {0.55f, 360}});
    p[B::Hips] = {0, spin, 0};
    p[B::L_Arm] = {Keys(t, {{0, 0}, {0.15f, -10}, {0.6f, -10}, {0.9f, 0}}), 0,
                   Keys(t, {{0, -8}, {0.15f, -85}, {0.6f, -85}, {0.9f, -8}})};
    // The right arm stays spread until 0.55 s, when the spin ends, and then swings to -80 by 0.65
    // s; the left arm stays out until 0.6 s.
    p[B::R_Arm] = {Keys(t, {{0, 0}, {0.15f, -10}, {0.55f, -10}, {0.65f, -80}, {0.9f, 0}}), 0,
                   Keys(t, {{0, 8}, {0.15f, 85}, {0.55f, 85}, {0.65f, 20}, {0.9f, 8}})};
    p[B::L_ForeArm] = {-10, 0, 0};
    p[B::R_ForeArm] = {-10, 0, 0};
    p[B::Spine] = {Keys(t, {{0, 0}, {0.15f, -6}, {0.65f, 14}, {0.9f, 2}}), 0, 0};
    p[B::L_UpLeg] = {-10, 0, -10};
    p[B::R_UpLeg] = {-10, 0, 10};
    p[B::L_Leg] = {22, 0, 0};
    p[B::R_Leg] = {22, 0, 0};
    p.hipsOffset.y = Keys(t, {{0, 0}, {0.15f, -0.08f}, {0.55f, -0.08f}, {0.9f, 0}});
}

void Dance(float t, Pose& p) {
    // Periods of 1 s and 0.5 s fit two and four times into the clip's 2 s, so both waves close at
    // the wrap.
    float a = Wave(t / 1.0f);
    float b = Wave(t / 0.5f);
    // Both arms add 22 × a with the same sign, so they sway to one side together instead of
    // mirroring each other.
    p[B::L_Arm] = {-10, 0, -140 + 22 * a};
    p[B::R_Arm] = {-10, 0, 140 + 22 * a};
    p[B::L_ForeArm] = {-25 + 15 * b, 0, 0};
    p[B::R_ForeArm] = {-25 - 15 * b, 0, 0};
    p[B::Hips] = {0, 12 * a, 9 * a};
    // The spine and the head roll against the hips' 9 × a, which keeps the upper body from tipping
    // over with them.
    p[B::Spine] = {0, 0, -7 * a};
    p[B::Head] = {5 * b, 0, -9 * a};
    // One wave is split into its positive and negative halves, so the legs take turns and one is
    // at its base angle while the other lifts.
    p[B::L_UpLeg] = {-10 * std::max(0.0f, a), 0, -6};
    p[B::R_UpLeg] = {-10 * std::max(0.0f, -a), 0, 6};
    p[B::L_Leg] = {15 + 12 * std::max(0.0f, a), 0, 0};
    p[B::R_Leg] = {15 + 12 * std::max(0.0f, -a), 0, 0};
    p.hipsOffset = {0.06f * a, -0.05f + 0.03f * b, 0};
}

// Knocked onto the back; holds lying flat.
void Dead(float t, Pose& p) {
    p[B::Hips] = {Keys(t, {{0, 0}, {0.45f, -88}}), 0, 0};
    // A drop of 0.8 leaves the hips at a fifth of their rest height instead of on the ground. All
    // key lists here end by 0.6 s, the clip's length, so the held pose is the finished one.
    p.hipsDrop = Keys(t, {{0, 0}, {0.45f, 0.8f}});
    p[B::Spine] = {Keys(t, {{0, 0}, {0.2f, 25}, {0.45f, 0}}), 0, 0};
    p[B::Head] = {Keys(t, {{0, 0}, {0.3f, 30}, {0.5f, -5}}), 0, Keys(t, {{0.3f, 0}, {0.6f, 20}})};
    p[B::L_Arm] = {Keys(t, {{0, 0}, {0.45f, -20}}), 0, Keys(t, {{0, -8}, {0.45f, -80}})};
    p[B::R_Arm] = {Keys(t, {{0, 0}, {0.45f, -20}}), 0, Keys(t, {{0, 8}, {0.45f, 75}})};
    p[B::L_ForeArm] = {Keys(t, {{0, 0}, {0.45f, -30}}), 0, 0};
    p[B::R_ForeArm] = {Keys(t, {{0, 0}, {0.45f, -15}}), 0, 0};
    p[B::L_UpLeg] = {Keys(t, {{0, 0}, {0.45f, -20}}), 0, -8};
    p[B::R_UpLeg] = {Keys(t, {{0, 0}, {0.45f, -5}}), 0, 10};
    p[B::L_Leg] = {Keys(t, {{0, 0}, {0.45f, 35}}), 0, 0};
    p[B::R_Leg] = {Keys(t, {{0, 0}, {0.45f, 10}}), 0, 0};
}

// Jumps with both arms up in a V.
void Win(float t, Pose& p) {
    float ph = t / 0.8f;
    float a = Wave(ph);
    float jump = std::max(0.0f, a);
    p[B::L_Arm] = {-15, 0, -150 + 10 * a};
    p[B::R_Arm] = {-15, 0, 150 - 10 * a};
    p[B::L_ForeArm] = {-20 - 25 * jump, 0, 0};
    p[B::R_ForeArm] = {-20 - 25 * jump, 0, 0};
    p[B::Head] = {-12, 0, 0};
    p[B::Spine] = {-5, 0, 0};
    // The negative half of the wave that drives the jump. The hips go from +0.22 at the top to
    // -0.1 in the deepest crouch, where the knees bend to 60 degrees.
    float crouch = std::max(0.0f, -a);
    p[B::L_UpLeg] = {-30 * crouch, 0, -4};
    p[B::R_UpLeg] = {-30 * crouch, 0, 4};
    p[B::L_Leg] = {55 * crouch + 5, 0, 0};
    p[B::R_Leg] = {55 * crouch + 5, 0, 0};
    p[B::L_Foot] = {-20 * crouch + 20 * jump, 0, 0};
    p[B::R_Foot] = {-20 * crouch + 20 * jump, 0, 0};
    p.hipsOffset.y = 0.22f * jump - 0.1f * crouch;
}

void ZombieWalk(float t, Pose& p) {
    float ph = t / 1.4f;
    float a = Wave(ph);
    p[B::L_Arm] = {-85 + 6 * a, 0, 6};
    p[B::R_Arm] = {-85 - 6 * a, 0, -6};
    p[B::L_ForeArm] = {-10, 0, 0};
    p[B::R_ForeArm] = {-10, 0, 0};
    p[B::L_Hand] = {20, 0, 0};
    p[B::R_Hand] = {20, 0, 0};
    p[B::L_UpLeg] = {-22 * a, 0, -3};
    p[B::R_UpLeg] = {22 * a, 0, 3};
    p[B::L_Leg] = {12 + 18 * std::max(0.0f, Wave(ph + 0.25f)), 0, 0};
    p[B::R_Leg] = {12 + 18 * std::max(0.0f, Wave(ph + 0.75f)), 0, 0};
    p[B::Spine] = {16, 0, 4 * a};
    p[B::Head] = {10, 0, 16};
    p[B::Hips] = {0, 8 * a, 5 * a};
    p.hipsOffset.y = -0.04f + 0.02f * std::fabs(a);
}

void Bite(float t, Pose& p) {
    float ph = t / 0.7f;
    // Lunges during the first half of the 0.7 s cycle and stays at the base pose during the
    // second.
    float pulse = std::max(0.0f, Wave(ph));
    p[B::L_Arm] = {-100 + 10 * pulse, 0, 12};
    p[B::R_Arm] = {-100 + 10 * pulse, 0, -12};
    p[B::L_ForeArm] = {-20 - 25 * pulse, 0, 0};
    p[B::R_ForeArm] = {-20 - 25 * pulse, 0, 0};
    p[B::Spine] = {15 + 22 * pulse, 0, 0};
    p[B::Spine2] = {6 * pulse, 0, 0};
    p[B::Head] = {20 * pulse - 5, 0, 8};
    p[B::L_UpLeg] = {-15, 0, -4};
    p[B::R_UpLeg] = {10, 0, 4};
    p[B::L_Leg] = {20, 0, 0};
    p[B::R_Leg] = {15, 0, 0};
    p.hipsOffset = {0, -0.05f, 0.05f * pulse};
}

// A four-legged gallop: front legs (arms) and hind legs (up legs) swing in pairs a little apart.
void DogRun(float t, Pose& p) {
    float ph = t / 0.45f;
    p[B::L_Arm] = {-40 * Wave(ph), 0, 0};
    p[B::R_Arm] = {-40 * Wave(ph + 0.1f), 0, 0};
    p[B::L_ForeArm] = {35 * std::max(0.0f, Wave(ph + 0.25f)), 0, 0};
    p[B::R_ForeArm] = {35 * std::max(0.0f, Wave(ph + 0.35f)), 0, 0};
    p[B::L_UpLeg] = {40 * Wave(ph + 0.5f), 0, 0};
    p[B::R_UpLeg] = {40 * Wave(ph + 0.6f), 0, 0};
    p[B::L_Leg] = {-30 * std::max(0.0f, Wave(ph + 0.75f)), 0, 0};
    p[B::R_Leg] = {-30 * std::max(0.0f, Wave(ph + 0.85f)), 0, 0};
    p[B::Spine] = {6 * Wave(ph), 0, 0};
    p[B::Head] = {-8 * Wave(ph + 0.2f), 0, 0};
    p.hipsOffset.y = 0.04f * std::fabs(Wave(ph));
}

// A sampler can count on a time already brought into 0..length and on a pose that has just been
// reset.
struct ClipInfo {
    std::string_view name;
    float length;
    bool loops;
    void (*sample)(float, Pose&);
};

// Writes nothing, so the cleared pose from Sample stands as the rest pose.
void RestPose(float, Pose&) {}

// Rows are indexed by the PoseClip value, so they must follow the enum's order.
constexpr ClipInfo kClips[] = {
    {"rest", 1.0f, true, RestPose},
    {"idle", 2.0f, true, Idle},
    {"run", 0.6f, true, Run},
    {"attack_throw", 0.6f, false, AttackThrow},
    {"strong_throw", 0.9f, false, StrongThrow},
    {"dance", 2.0f, true, Dance},
    {"dead", 0.6f, false, Dead},
    {"win", 0.8f, true, Win},
    {"zombie_walk", 1.4f, true, ZombieWalk},
    {"bite", 0.7f, true, Bite},
    {"dog_run", 0.45f, true, DogRun},
};
// Catches a missing or extra row but not two swapped ones, which would compile and play the wrong
// clip.
static_assert(std::size(kClips) == static_cast<size_t>(PoseClip::Count));

// The index is not checked: PoseClip::Count must not be passed.
const ClipInfo& Info(PoseClip c) {
    return kClips[static_cast<size_t>(c)];
}

}  // namespace

// Angles are mixed as plain numbers, not along the shorter arc: halfway from 350 to 10 is 180. The
// factor is not clamped, so values outside 0..1 extrapolate.
void Pose::Blend(const Pose& a, const Pose& b, float t, Pose& out) {
    for (size_t i = 0; i < out.euler.size(); ++i) out.euler[i] = a.euler[i] + (b.euler[i] - a.euler[i]) * t;
    out.hipsOffset = a.hipsOffset + (b.hipsOffset - a.hipsOffset) * t;
    out.hipsDrop = a.hipsDrop + (b.hipsDrop - a.hipsDrop) * t;
}

float PoseClips::length(PoseClip clip) {
    return Info(clip).length;
}

bool PoseClips::loops(PoseClip clip) {
    return Info(clip).loops;
}

void PoseClips::Sample(PoseClip clip, float time, Pose& out) {
    // Samplers leave the bones they don't move untouched, so without this reset the angles of an
    // earlier clip would remain in the pose.
    out = Pose();
    const ClipInfo& c = Info(clip);
    // At 1.5 s the 0.6 s run clip is sampled at 0.3, while the dead clip stays at 0.6. Negative
    // times give a one-shot clip its first pose.
    float t = c.loops ? Mathf::Repeat(time, c.length) : std::min(std::max(time, 0.0f), c.length);
    c.sample(t, out);
}

std::string_view PoseClips::Name(PoseClip clip) {
    return Info(clip).name;
}

// The match is exact, including case. When no name fits, `out` keeps its old value.
bool PoseClips::Parse(std::string_view name, PoseClip& out) {
    for (size_t i = 0; i < std::size(kClips); ++i)
        if (kClips[i].name == name) {
            out = static_cast<PoseClip>(i);
            return true;
        }
    return false;
}

}  // namespace vantorel
