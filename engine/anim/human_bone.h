#pragma once

#include <array>
#include <string_view>

#include "engine/core/types.h"

namespace vantorel {

// The bones of the humanoid rig, by the node names the rig's models use. The arms hang down
// along the body in the rest pose and the legs stand straight; a four-legged rig (the dog) uses
// the same names with the arms as front legs.
enum class HumanBone : int {
    Hips,
    Spine,
    Spine2,
    Neck,
    Head,
    L_Shoulder,
    L_Arm,
    L_ForeArm,
    L_Hand,
    R_Shoulder,
    R_Arm,
    R_ForeArm,
    R_Hand,
    L_UpLeg,
    L_Leg,
    L_Foot,
    R_UpLeg,
    R_Leg,
    R_Foot,
    Count
};

constexpr int kHumanBoneCount = static_cast<int>(HumanBone::Count);

inline std::string_view HumanBoneName(HumanBone b) {
    static constexpr std::array<std::string_view, kHumanBoneCount> kNames = {
        "Hips",      "Spine",  "Spine2",     "Neck",  "Head",      "L_Shoulder", "L_Arm",
        "L_ForeArm", "L_Hand", "R_Shoulder", "R_Arm", "R_ForeArm", "R_Hand",     "L_UpLeg",
        "L_Leg",     "L_Foot", "R_UpLeg",    "R_Leg", "R_Foot"};
    return kNames[static_cast<size_t>(b)];
}

// A pose of the rig: per bone, Euler angles in degrees (Z, then X, then Y) applied on top of the
// bone's rest rotation; the hips also move by `hipsOffset` (metres, in the hips' parent space)
// and sink by `hipsDrop` (a fraction of their rest height: 1 puts them on the ground).
struct Pose {
    std::array<Vector3, kHumanBoneCount> euler{};
    Vector3 hipsOffset{0.0f};
    float hipsDrop = 0.0f;

    Vector3& operator[](HumanBone b) { return euler[static_cast<size_t>(b)]; }
    const Vector3& operator[](HumanBone b) const { return euler[static_cast<size_t>(b)]; }
    // (1 − t) × a + t × b, every value.
    static void Blend(const Pose& a, const Pose& b, float t, Pose& out);
};

}  // namespace vantorel
