#pragma once

namespace vantorel {

struct Prefab;

// The opponents' prefabs, registered with Resources on first use:
//   "Char_Leader"      an arena bot: the fighter rig with a Leader (navigation agent, capsule body
//                      tagged "Leader")
//   "Char_Zombie"      a Vazodo Rero zombie (Corona) on the zombie rig, with its hat (shown for
//                      the hat mini-boss)
//   "Char_Zombie_Dog"  a zombie dog (Corona) on the dog rig
// A zombie's capsule body is a trigger: it hurts the player by touch.
class OpponentPrefabs {
  public:
    static constexpr const char* kLeader = "Char_Leader";
    static constexpr const char* kZombie = "Char_Zombie";
    static constexpr const char* kZombieDog = "Char_Zombie_Dog";
    // Agent acceleration of a running bot, units/s².
    static constexpr float kFollowingAccel = 20.0f;

    static void RegisterAll();
    static const Prefab* Bot();
    static const Prefab* Zombie();
    static const Prefab* ZombieDog();
};

}  // namespace vantorel
