#include "game/opponents/opponent_prefabs.h"

#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "game/combat/fighter_prefab.h"
#include "game/opponents/corona.h"
#include "game/opponents/leader.h"

namespace vantorel {

namespace {

GameObject* BuildOpponent(FighterKind kind) {
    Leader* bot = kind == FighterKind::Fighter ? FighterPrefab::Build<Leader>(kind)
                                               : FighterPrefab::Build<Corona>(kind);
    if (!bot) return nullptr;
    // A zombie hurts by touch: its body is a trigger, met by the player's body and by thrown
    // weapons alike, and it never blocks anything.
    if (kind != FighterKind::Fighter)
        if (Collider* body = bot->myCollider) body->isTrigger = true;
    bot->followingAccel = OpponentPrefabs::kFollowingAccel;
    if (GameObject* hat = bot->obj_Hat) hat->SetActive(false);
    return bot->gameObject();
}

const Prefab* Ensure(const char* path, FighterKind kind) {
    if (!Resources::Exists(path)) Resources::Register(path, [kind] { return BuildOpponent(kind); });
    return Resources::Load(path);
}

}  // namespace

void OpponentPrefabs::RegisterAll() {
    Bot();
    Zombie();
    ZombieDog();
}

const Prefab* OpponentPrefabs::Bot() {
    return Ensure(kLeader, FighterKind::Fighter);
}

const Prefab* OpponentPrefabs::Zombie() {
    return Ensure(kZombie, FighterKind::Zombie);
}

const Prefab* OpponentPrefabs::ZombieDog() {
    return Ensure(kZombieDog, FighterKind::Dog);
}

}  // namespace vantorel
