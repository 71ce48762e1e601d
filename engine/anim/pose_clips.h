#pragma once

#include <string_view>

#include "engine/anim/human_bone.h"

namespace vantorel {

// The procedural animations of the rig. Each is a function of time; looping ones repeat every
// length() seconds, the others play once and hold their last pose.
enum class PoseClip {
    Rest,
    Idle,
    Run,
    AttackThrow,
    StrongThrow,
    Dance,
    Dead,
    Win,
    ZombieWalk,
    Bite,
    DogRun,
    Count
};

class PoseClips {
  public:
    // Seconds per cycle (looping) or to the held end pose.
    static float length(PoseClip clip);
    static bool loops(PoseClip clip);
    // The pose at `time` seconds into the clip (wrapped for looping clips, held at the end otherwise).
    static void Sample(PoseClip clip, float time, Pose& out);
    static std::string_view Name(PoseClip clip);
    static bool Parse(std::string_view name, PoseClip& out);
};

}  // namespace vantorel
