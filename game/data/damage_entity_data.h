#pragma once

#include <string>

namespace vantorel {

// The thrown-weapon template of a weapon: what a launch sends flying. A thrower's reach is
// speed × 0.1 × lifeTime at the base size (units), the distance the weapon flies outward.
struct DamageEntityData {
    int idWeapon = 0;                     // the weapon this template belongs to (its catalogue index)
    float lifeTime = 0.5f;                // base flight time, seconds (> 0)
    float spawnForwardOffset = 0.5f;      // start distance ahead of the thrower before size scaling, units
    float speed = 100.0f;                 // base speed; the flight moves speed × 0.1 units per second
    int speedRotate = 720;                // spin rate, degrees per second
    bool isRotate = true;                 // the model spins while it flies
    bool isRotate_Y = true;               // about its vertical axis; else about its forward axis
    bool isComeBack = false;              // comes back to its thrower after its flight time
    std::string mesh3D;                   // model id of the flying copy (takes the held model's colours)
    float radius_TriggerStop = 0.2f;      // sphere that stops it at walls, units at scale 1
    float radius_TriggerDestroy = 0.45f;  // sphere that hits fighters, units at scale 1
    std::string audioClip_GamePlay;       // hit sound in the arena modes (also the wall sound)
    std::string audioClip_ZombieCity;     // hit sound in Vazodo Rero
    std::string audioClip_Attack;         // throw sound

    bool operator==(const DamageEntityData&) const = default;
};

}  // namespace vantorel
